#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Cross-builds the conversion core and its tests for 64-bit Windows (MinGW-w64) and runs them
# under Wine, so that faults only Windows has (32-bit long, text-mode streams, its C runtime)
# fail here. Wine gets a throw-away prefix, no display and no standard input.
# The tests are built in the Windows program's tree (windows-release preset: the release build
# that ships, whose GoogleTest the program's window tests use too) and the whole suite runs in
# one Wine process. `ctest --preset windows-cross` runs the same tests one Wine process each in a
# debug build of the core alone.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in x86_64-w64-mingw32-g++-posix wine wineserver; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

cmake --preset windows-release >/dev/null
cmake --build --preset windows-release --target kova_core_tests

# Debian's wine through scripts/wine-bin/wine (the 64-bit loader where the 32-bit one cannot run).
export PATH="$PWD/scripts/wine-bin:$PATH"
work=$(mktemp -d)
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
# No Mono or Gecko install prompts, and no menu entries written into the user's home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

started=$(date +%s)
mkdir "$WINEPREFIX"
if ! wine wineboot --init </dev/null >"$work/wineboot.log" 2>&1; then
    cat "$work/wineboot.log"
    exit 1
fi
echo "Wine prefix ready in $(($(date +%s) - started)) s"

# GoogleTest's own summary and exit code: any failing test fails the stage.
wine build/windows-release/core/tests/kova_core_tests.exe --gtest_brief=1 </dev/null
