#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Unpacks a release's web app, kova-pb-dp-VERSION-webapp.zip, into a folder that holds the site
# itself (index.html at its top), as a web server or GitHub Pages serves it; the folder is
# emptied first. Usage:
#   scripts/webapp-site.sh DIST OUT_DIR
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 DIST OUT_DIR" >&2; exit 2; }
cd "$(dirname "$0")/.."
version=$(scripts/project-version.sh)
zip_file="$1/kova-pb-dp-$version-webapp.zip"
[ -f "$zip_file" ] || { echo "$zip_file not found" >&2; exit 1; }
rm -rf "$2"
mkdir -p "$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip_file" -d "$work"
cp -pR "$work/kova-pb-dp-$version-webapp/." "$2/"  # with the release's times, as unpacked
[ -f "$2/index.html" ] && [ -f "$2/sw.js" ] || { echo "$zip_file holds no site" >&2; exit 1; }
echo "$2: the web app $version, $(find "$2" -type f | wc -l) files"
