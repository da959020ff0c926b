# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows (x64) with Debian's MinGW-w64 (posix threads), run under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_kova_mingw x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
