# Read by CPack once for each kind of package it makes, CPACK_GENERATOR naming it.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALLED_DIRECTORIES
      "${CPACK_HEAPSORT_LINTIAN_OVERRIDES};usr/share/lintian/overrides")
endif()
