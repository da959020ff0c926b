#!/usr/bin/env bash
# Writes docs/screenshot-web.png: the web page's window with P = 100 (Write) and the value 100000,
# in headless Chromium. Builds nothing; usage:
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
exec /usr/bin/python3 -B web/tests/take_screenshot.py "$page" docs/screenshot-web.png
