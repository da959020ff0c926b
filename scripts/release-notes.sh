#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Prints a version's release notes: its entry in CHANGELOG.md, without the heading.
# Usage: scripts/release-notes.sh VERSION
set -euo pipefail
cd "$(dirname "$0")/.."
version=${1:?usage: scripts/release-notes.sh VERSION}
notes=$(awk -v heading="## [$version]" '
    index($0, heading) == 1 { found = 1; next }
    found && /^## \[/ { exit }
    found && /^\[[^]]+\]: / { exit }
    found { print }' CHANGELOG.md | sed -e '/./,$!d')
if [ -z "$notes" ]; then
    echo "CHANGELOG.md has no entry for $version: add one (## [$version] - YYYY-MM-DD)." >&2
    exit 1
fi
printf '%s\n' "$notes"
