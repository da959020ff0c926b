#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Renders de.wendel.KovaPbDp.svg into the PNG sizes of the hicolor icon theme, next to this script
# under hicolor/<N>x<N>/apps/. The PNGs are committed, so building and packaging need no SVG
# renderer; run this again after changing the SVG and commit the results.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "rsvg-convert not found: apt-get install librsvg2-bin" >&2
    exit 1
fi

icon=de.wendel.KovaPbDp
for size in 16 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "hicolor/${size}x${size}/apps/$icon.png" "$icon.svg"
    echo "hicolor/${size}x${size}/apps/$icon.png"
done
