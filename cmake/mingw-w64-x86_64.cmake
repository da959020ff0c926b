# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads), run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_kova_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_kova_mingw}-gcc-posix)  # GoogleTest enables C
set(CMAKE_CXX_COMPILER ${_kova_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_kova_mingw}-windres)

# Libraries, headers and packages come from the MinGW tree only, never from the host;
# programs (code generators, tools) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${_kova_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static runtime (libgcc, libstdc++, winpthread): the .exe runs under Wine without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# CTest and gtest_discover_tests run the test programs through Wine.
find_program(KOVA_WINE NAMES wine REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${KOVA_WINE})
