#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds the web page and prints its figures: size, navigation to the first possible conversion
# (median of many loads) and key press to updated boxes, and for the decoder window a click on
# its link to the window drawn and key press to updated boxes, by the page's own clock in
# headless Chromium. Not a test: the figures vary with the machine's load. Usage:
#   scripts/web-bench.sh [--loads N] [--keys N]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
exec /usr/bin/python3 -B web/bench/page_bench.py build/web/web/kova-pb-dp.html \
    build/web/layout/tform1_layout.json build/web/layout/tform2_layout.json "$@"
