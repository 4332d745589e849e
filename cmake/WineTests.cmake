# The tests cross-built for Windows: GoogleTest built from Debian's sources with the same
# compiler, and each test program run as one CTest test under Wine on an X server of its own.

set(TESSOLVANE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH
    "GoogleTest's sources, built here for the Windows test programs")
if(NOT EXISTS ${TESSOLVANE_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest's sources are not in ${TESSOLVANE_GOOGLETEST_SOURCE} "
                        "(Debian's package googletest puts them there)")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# SYSTEM: its headers are the compiler's system headers to our tests, so their warnings stay its
# own; EXCLUDE_FROM_ALL: only what the tests link is built.
add_subdirectory(${TESSOLVANE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL SYSTEM)
foreach(library gtest gtest_main)
    # Its own flags ask for -Wshadow -Wconversion, which its sources do not all meet on mingw-w64.
    target_compile_options(${library} PRIVATE -w)
endforeach()

# What the test folders ask to know whether their programs run under Wine.
set(TESSOLVANE_WINE_TESTS ON)

# A Wine start takes a second and a half, so a program's cases run as one test; its output names
# the failing cases. A program that hangs is ended at the limit and fails.
set(TESSOLVANE_WINE_TEST_TIMEOUT 300 CACHE STRING "Seconds one Windows test program may take")

# DESKTOP: the X desktop of tests/e2e/play.py the program runs on, x11 (no window manager) unless
# given. The programs run in a Wine prefix of their own, whose windows Wine keeps from any window
# manager and activates itself, as Windows does: what they check of activation and focus is the
# layer's, not a window manager's timing (the real-window tests play the game with one).
function(tessolvane_add_wine_test name target)
    cmake_parse_arguments(PARSE_ARGV 2 wine "" "DESKTOP" "")
    if(NOT wine_DESKTOP)
        set(wine_DESKTOP x11)
    endif()
    add_test(NAME ${name}
        COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/e2e/play.py --desktop ${wine_DESKTOP} --run
                ${PROJECT_SOURCE_DIR}/tests/wine/wine.sh $<TARGET_FILE:${target}> --gtest_color=no
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_property(TEST ${name} PROPERTY ENVIRONMENT
                 TESSOLVANE_WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix TESSOLVANE_WINE_UNMANAGED=1)
    # One Wine prefix for all: its server must not be shared by programs on two displays.
    set_tests_properties(${name} PROPERTIES
        LABELS win32
        RESOURCE_LOCK wine
        TIMEOUT ${TESSOLVANE_WINE_TEST_TIMEOUT})
endfunction()
