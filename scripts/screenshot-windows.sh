#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Writes docs/screenshot-windows.png, the Windows program's window under Wine with P = 100
# (Write) and the value 100000, and docs/screenshot-decoder-windows.png, its decoder window
# opened from the system menu with 86 A0 00 01 typed in Siemens order, on a throw-away Xvfb
# display and Wine prefix. Builds nothing:
#   scripts/screenshot-windows.sh [PROGRAM.exe [READER.exe]]
# (defaults from build/windows-release; build them with
#   cmake --preset windows-release && cmake --build --preset windows-release)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/windows-release/win32/kova-pb-dp.exe}"
reader="${2:-build/windows-release/win32/tests/kova_window_reader.exe}"
for file in "$program" "$reader"; do
    if [ ! -f "$file" ]; then
        echo "$file not found. Build it first:" >&2
        echo "  cmake --preset windows-release && cmake --build --preset windows-release" >&2
        exit 1
    fi
done
mkdir -p docs
. scripts/wine-session.sh
wine_session_start
/usr/bin/python3 -B win32/tests/e2e/take_screenshot.py "$program" "$reader" \
    docs/screenshot-windows.png docs/screenshot-decoder-windows.png </dev/null
