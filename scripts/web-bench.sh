#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds the web page and the web app and prints their figures: the page's size, navigation to
# the first possible conversion (median of many loads) in headless Chromium, WebKit and headless
# Firefox, and key press to updated boxes in Chromium, and for the decoder window a click on its
# link to the window drawn and key press to updated boxes in Chromium, by the page's own clock;
# then the web app's size and, in each engine, its navigation to the first possible conversion
# offline from its service worker against the same page served with no worker. Not a test: the
# figures vary with the machine's load. Usage:
#   scripts/web-bench.sh [--loads N] [--keys N] [--engines ENGINE...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
tools/web/install.sh  # puppeteer-core, which drives Firefox
/usr/bin/python3 -B web/bench/page_bench.py build/web/web/kova-pb-dp.html \
    build/web/layout/tform1_layout.json build/web/layout/tform2_layout.json "$@"
exec /usr/bin/python3 -B web/bench/webapp_bench.py build/web/web/app/site "$@"
