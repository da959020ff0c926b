#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Cross-builds the conversion core and its tests for 64-bit Windows (MinGW-w64) and runs them
# under Wine, so that faults only Windows has (32-bit long, text-mode streams, its C runtime)
# fail here: the test kova_core_tests_x64 of the Windows program's tree (windows-release preset:
# the release build that ships), the whole suite in one Wine process in a throw-away prefix
# with no display and no standard input. `ctest --preset windows-cross` runs the same tests one
# Wine process each in a debug build of the core alone.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release --target kova_core_tests
exec ctest --preset windows-release -R '^kova_core_tests_x64$'
