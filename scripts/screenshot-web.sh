#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Writes docs/screenshot-web.png, the web page's window with P = 100 (Write) and the value 100000
# in headless Chromium on a desktop, docs/screenshot-web-phone.png, the same typed by touch on a
# phone's screen (390 x 844 CSS pixels at twice the pixels), and docs/screenshot-decoder-web.png,
# the decoder window with 86 A0 00 01 typed in Siemens order on a desktop; then the first two in
# WebKit (docs/screenshot-web-webkit*.png: one pixel per CSS pixel, typed with a mouse and keys,
# the only input its driver has) and in Firefox (docs/screenshot-web-firefox*.png). Builds
# nothing; usage:
#   scripts/screenshot-web.sh [PAGE]   (default build/web/web/kova-pb-dp.html)
set -euo pipefail
cd "$(dirname "$0")/.."
page="${1:-build/web/web/kova-pb-dp.html}"

if [ ! -f "$page" ]; then
    echo "$page not found. Build it first:" >&2
    echo "  cmake --preset web && cmake --build --preset web" >&2
    exit 1
fi
mkdir -p docs
# Debian's own Python, for which python3-selenium is installed; -B: no bytecode caches written
# into the source tree.
/usr/bin/python3 -B web/tests/take_screenshot.py "$page" docs/screenshot-web.png
/usr/bin/python3 -B web/tests/take_screenshot.py "$page" docs/screenshot-web-phone.png --phone
/usr/bin/python3 -B web/tests/take_screenshot.py "$page" docs/screenshot-decoder-web.png --decoder
tools/web/install.sh  # puppeteer-core, which drives Firefox
for engine in webkit firefox; do
    /usr/bin/python3 -B web/tests/take_screenshot.py --engine $engine "$page" \
        "docs/screenshot-web-$engine.png"
    /usr/bin/python3 -B web/tests/take_screenshot.py --engine $engine "$page" \
        "docs/screenshot-web-$engine-phone.png" --phone
done
