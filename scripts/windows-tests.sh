#!/usr/bin/env bash
# Cross-builds the conversion core and its tests for 64-bit Windows (MinGW-w64) and runs them
# under Wine, so that faults only Windows has (32-bit long, text-mode streams, its C runtime)
# fail here. Wine gets a throw-away prefix, no display and no standard input.
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in x86_64-w64-mingw32-g++-posix wine wineserver; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

cmake --preset windows-cross >/dev/null
cmake --build --preset windows-cross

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

# A persistent server saves a server start in each of the many short test runs; it needs the
# prefix folder to exist. Creating the prefix takes several seconds, longer than
# gtest_discover_tests waits for the test list, so it is done before the tests.
started=$(date +%s)
mkdir "$WINEPREFIX"
wineserver -p
if ! wine wineboot --init </dev/null >"$work/wineboot.log" 2>&1; then
    cat "$work/wineboot.log"
    exit 1
fi
echo "Wine prefix ready in $(($(date +%s) - started)) s"

ctest --preset windows-cross </dev/null
