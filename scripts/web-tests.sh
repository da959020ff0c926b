#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# The web edition's tests alone (the workflow web): builds the web page, kova-pb-dp.html, with
# the conversion core compiled to WebAssembly by Emscripten, and the web app's site (web/app/),
# and runs their tests: the core's and the windows' behaviour's GoogleTest suites compiled to
# wasm32 and run under Node, the page's and the web app's end-to-end tests in the three browser
# engines, kept off the network: headless Chromium, WebKit (WebKitGTK on a
# private X display) and headless Firefox ESR, and the check of its style and script against the
# browser baseline. One engine: ctest --preset web -L firefox (or chromium, webkit).
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in em++ node npm /usr/bin/chromium /usr/bin/chromedriver /usr/bin/WebKitWebDriver Xvfb \
    /usr/bin/firefox-esr; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done
if ! /usr/bin/python3 -c "import selenium" 2>/dev/null; then
    echo "Selenium for /usr/bin/python3 not found (scripts/install-deps.sh test installs it)." >&2
    exit 1
fi
if ! /usr/bin/python3 -c "import gi; gi.require_version('WebKit2', '4.1')" 2>/dev/null; then
    echo "WebKitGTK for /usr/bin/python3 not found (scripts/install-deps.sh test installs it)." >&2
    exit 1
fi
cmake --workflow --preset web
echo "Page: build/web/web/kova-pb-dp.html, $(stat -c %s build/web/web/kova-pb-dp.html) bytes"
echo "Web app: build/web/web/app/site/, $(find build/web/web/app/site -type f | wc -l) files, $(find build/web/web/app/site -type f -printf '%s\n' | awk '{ n += $1 } END { print n }') bytes"
