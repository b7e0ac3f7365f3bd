# Cross build for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# It builds the core, holidef (without its pdf command, which needs Qt) and the core's tests as
# .exe files. GoogleTest is built from Debian's sources (package googletest) with the same
# compiler. The programs are linked statically, so they run without the compiler's DLLs; ctest
# runs them under Wine when wine is found.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HOLIDAY_MINGW_PREFIX x86_64-w64-mingw32)
# The "posix" variant: its libstdc++ has std::thread and std::mutex (winpthreads).
set(CMAKE_C_COMPILER ${HOLIDAY_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HOLIDAY_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${HOLIDAY_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HOLIDAY_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config looks only among the Windows libraries, never at the build machine's .pc files.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# What the Windows build leaves out: Qt (the windows, holidef pdf) and the benchmarks. libical is
# looked for and, not being there, left out as well.
set(HOLIDAY_BUILD_UI OFF CACHE BOOL "" FORCE)
set(HOLIDAY_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(HOLIDAY_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")

find_program(HOLIDAY_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(HOLIDAY_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HOLIDAY_WINE})
endif()
