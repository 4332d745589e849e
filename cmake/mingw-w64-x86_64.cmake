# Cross-building the game for 64-bit Windows on Linux with mingw-w64's posix-thread compilers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TESSOLVANE_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TESSOLVANE_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TESSOLVANE_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TESSOLVANE_MINGW_PREFIX}-windres)

# Headers and libraries come from the cross sysroot only, never from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${TESSOLVANE_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One executable that runs on a bare Windows: the C and C++ runtimes and winpthreads linked in,
# so it needs no DLL but the system's own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# A release carries no symbols: they would double the executable's size for nobody. Each function
# and datum in a section of its own, so the linker leaves out what the game never calls of the
# runtimes linked in.
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s -Wl,--gc-sections")
