# Cross-builds Windows x86-64 programs with mingw-w64 (Debian: g++-mingw-w64-x86-64).
# Programs are linked statically, so they run with no DLL beside them, and built test
# programs run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
# The POSIX thread model: GoogleTest needs std::mutex, which the win32 one lacks.
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine's own diagnostics would mix into what the programs write. Debian's Wine 8 has no
# preloader to keep the fixed addresses it maps at start free, and the kernel may start a
# process's heap anywhere up to 1 GB past its program, which Wine loads just below one of
# them: about one start in 2,000 ends at once, status 1, "failed to map the shared user
# data". With the layout not randomised (setarch -R, inherited by every process started
# from it) none did in 6,000, where the system lets a process ask for that.
execute_process(COMMAND setarch -R true RESULT_VARIABLE heapsort_fixed_layout
                OUTPUT_QUIET ERROR_QUIET)
if(heapsort_fixed_layout EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all setarch -R wine)
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEDEBUG=-all wine)
endif()
