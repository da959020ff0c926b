#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh build
cmake --preset release -DKOVA_BUILD_TESTS=OFF -DKOVA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset release

program=build/release/qt/kova-pb-dp
if [ ! -x "$program" ]; then
    echo "Built the conversion core; the window is not there yet."
    exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)."
    echo "Built: $program"
    echo "Start it from a desktop session, or without a screen: xvfb-run -a $program"
    exit 1
fi
exec "$program"
