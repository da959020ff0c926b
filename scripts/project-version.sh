#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Prints the project's one version, project(kova-pb-dp VERSION ...) in a CMakeLists.txt
# (default: the checkout's; - reads it from standard input).
# Usage: scripts/project-version.sh [CMAKELISTS | -]
set -euo pipefail
file=${1:-"$(dirname "$0")/../CMakeLists.txt"}
[ "$file" = - ] && file=/dev/stdin
perl -0777 -ne 'print $1 if /project\(\s*kova-pb-dp\s+VERSION\s+([0-9]+(?:\.[0-9]+){0,3})/' "$file"
