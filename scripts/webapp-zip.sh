#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Packs the web app's site (web/app/site/ of a build) as kova-pb-dp-VERSION-webapp.zip, one
# folder kova-pb-dp-VERSION-webapp/ holding the site as a web server serves it, bit for bit
# reproducible as the Windows zips are: fixed modes, every time SOURCE_DATE_EPOCH, entries in
# sorted order (C locale), no extra attributes, DOS times in UTC. Refuses a site of another
# version. Usage:
#   SOURCE_DATE_EPOCH=SECONDS scripts/webapp-zip.sh SITE_DIR OUT_DIR VERSION
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: SOURCE_DATE_EPOCH=SECONDS $0 SITE_DIR OUT_DIR VERSION" >&2; exit 2; }
site=$1
out=$(cd "$2" && pwd)
version=$3
[[ "${SOURCE_DATE_EPOCH:-}" =~ ^[0-9]+$ ]] || { echo "$0: SOURCE_DATE_EPOCH must be set" >&2; exit 2; }
site_version=$(grep -o '<meta name="version" content="[^"]*">' "$site/index.html" | sed 's/.*content="\([^"]*\)".*/\1/')
if [ "$site_version" != "$version" ]; then
    echo "$site is version '$site_version', the release $version: rebuild it." >&2
    exit 1
fi

name="kova-pb-dp-$version-webapp"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp -R "$site" "$stage/$name"
find "$stage/$name" -type d -exec chmod 0755 {} +
find "$stage/$name" -type f -exec chmod 0644 {} +
find "$stage/$name" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$out/$name.zip"
(cd "$stage" && find "$name" \( -type d -printf '%p/\n' \) -o \( -type f -printf '%p\n' \) |
    LC_ALL=C sort | TZ=UTC0 zip -q -X -9 "$out/$name.zip" -@)
echo "$out/$name.zip"
