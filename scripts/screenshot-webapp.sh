#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Writes docs/screenshot-webapp-desktop.png, the installed web app in its own window on a desktop
# (Chromium's app window, title bar included, 640 x 560), and docs/screenshot-webapp-phone.png,
# the installed app as a phone shows it (390 x 844 CSS pixels at twice the pixels, typed by
# touch), each with P = 100 (Write) and the value 100000 and opened offline from its service
# worker after one visit (web/tests/take_app_screenshots.py). Builds nothing; usage:
#   scripts/screenshot-webapp.sh [SITE]   (default build/web/web/app/site)
set -euo pipefail
cd "$(dirname "$0")/.."
site="${1:-build/web/web/app/site}"

if [ ! -f "$site/sw.js" ]; then
    echo "$site not found. Build it first:" >&2
    echo "  cmake --preset web && cmake --build --preset web" >&2
    exit 1
fi
mkdir -p docs
tools/web/install.sh  # puppeteer-core, which drives Chromium's own windows here
/usr/bin/python3 -B web/tests/take_app_screenshots.py "$site" docs/screenshot-webapp-phone.png \
    docs/screenshot-webapp-desktop.png
