#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Keystroke to display in the Windows program's real windows (the converter window and the decoder
# window), and opening the decoder window from its system-menu item against a bare window,
# in-process, under Wine on a private X display (win32/bench/keystroke_benchmark.cpp). Builds the
# windows-release preset's program and benchmark, runs it in a throw-away Wine prefix and prints
# its figures.
# Usage: win32/bench/keystroke_benchmark.sh [KEYSTROKES [OPENS]]   (default 2000 and 41)
# Not a test: the figures follow the machine's load.
set -euo pipefail
cd "$(dirname "$0")/../.."
keystrokes="${1:-2000}"
opens="${2:-41}"
build=build/windows-release

for tool in wine wineserver Xvfb x86_64-w64-mingw32-g++-posix; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

cmake --preset windows-release >/dev/null
cmake --build --preset windows-release --target kova-pb-dp kova_win32_keystroke_benchmark >/dev/null

. scripts/wine-session.sh
if ! wine_session_start >"$wine_session_dir/start.log" 2>&1; then
    echo "Wine could not start a session: $(grep -v '^[[:space:]]*$' "$wine_session_dir/start.log" | tail -n 1)" >&2
    exit 1
fi
wine "$build/win32/bench/kova_win32_keystroke_benchmark.exe" "$build/win32/kova-pb-dp.exe" \
    "$keystrokes" "$opens" </dev/null
