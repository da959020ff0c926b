#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Writes docs/screenshot.png: the program's window with P = 100 (Write) and the value 100000,
# taken on a throw-away Xvfb display, and docs/screenshot-dark.png: the same on a dark GNOME
# desktop, with a context menu open to show the desktop's style, and docs/screenshot-decoder.png:
# the decoder window opened from it, with 86 A0 00 01 typed in Siemens order. Builds nothing; usage:
#   scripts/screenshot.sh [PROGRAM]   (default build/release/qt/kova-pb-dp)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/qt/kova-pb-dp}"

if [ ! -x "$program" ]; then
    echo "$program not found. Build it first:" >&2
    echo "  cmake --preset release && cmake --build --preset release" >&2
    exit 1
fi
mkdir -p docs
# Debian's own Python (python3-pyatspi installs the accessibility bindings for it only);
# -B: no bytecode caches written into the source tree.
export PYTHONPATH=testing:layout
/usr/bin/python3 -B qt/tests/e2e/take_screenshot.py "$program" docs/screenshot.png
/usr/bin/python3 -B qt/tests/e2e/take_screenshot.py --dark-desktop "$program" docs/screenshot-dark.png
/usr/bin/python3 -B qt/tests/e2e/take_decoder_screenshot.py "$program" docs/screenshot-decoder.png
