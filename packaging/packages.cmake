# Packages made by CPack from an installed build: a .deb and a .tar.gz on Linux, a .zip
# with heapsort.exe for Windows. `cpack` in a build folder makes them; the package
# presets also test them (HEAPSORT_PACKAGE_TESTS).
set(CPACK_PACKAGE_NAME heapsort)
set(CPACK_PACKAGE_VENDOR "the heapsort developers")
set(CPACK_PACKAGE_CONTACT "heapsort developers <heapsort@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sort numbers typed at the console with a min-heap")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "heapsort reads real numbers from standard input until a 0, lists them as"
    "entered, sorts up to 1000 of them largest first by inserting each into a"
    "min-heap and taking them out again, and lists them again. Its texts are"
    "Polish without diacritics.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION math)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # dependencies found by dpkg-shlibdeps
  # The .deb alone carries lintian's overrides (packaging/package-kinds.cmake).
  set(CPACK_HEAPSORT_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/packaging/lintian)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/package-kinds.cmake)
endif()
include(CPack)

# The packages' own tests: each is unpacked and the program run from it.
option(HEAPSORT_PACKAGE_TESTS "Test the packages that cpack has made" OFF)
if(HEAPSORT_PACKAGE_TESTS)
  enable_testing()
  set(check ${PROJECT_SOURCE_DIR}/packaging/check-package.sh)
  if(WIN32)
    set(kinds zip)
  else()
    set(kinds deb tgz lintian)
  endif()
  foreach(kind ${kinds})
    # the Windows package's program runs as the build's own tests run: under Wine, off Windows
    add_test(NAME package.${kind}
      COMMAND bash ${check} ${kind} ${CMAKE_BINARY_DIR} ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_tests_properties(package.${kind} PROPERTIES LABELS package SKIP_RETURN_CODE 77)
  endforeach()
endif()
