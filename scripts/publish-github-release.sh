#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Publishes a release folder as a GitHub release of its tag, with the GitHub CLI (Debian's gh):
# every file of the folder, and the version's CHANGELOG entry as the notes, followed by whether
# the Windows files are signed and how to check the files.
# Usage: scripts/publish-github-release.sh TAG [DIST]    (GH_TOKEN and GH_REPO set by the workflow)
set -euo pipefail
cd "$(dirname "$0")/.."
tag=${1:?usage: scripts/publish-github-release.sh TAG [DIST]}
dist=${2:-dist}
version=${tag#v}

if ! command -v gh >/dev/null 2>&1; then
    apt-get install -y -q --no-install-recommends gh >/dev/null
fi

notes=$(mktemp)
trap 'rm -f "$notes"' EXIT
{
    bash scripts/release-notes.sh "$version"
    echo
    if [ "$(node -e 'const bom = require(process.argv[1]);
        const signed = bom.metadata.component.properties.find((p) => p.name === "kova:authenticode-signed");
        console.log(signed ? signed.value : "no")' "$PWD/$dist/kova-pb-dp-$version.cdx.json")" = yes ]; then
        echo "The Windows programs and installers carry an Authenticode signature."
    else
        echo "This release is unsigned: the Windows programs and installers carry no signature."
    fi
    echo
    echo "Check the files with \`sha256sum -c SHA256SUMS\`, or rebuild them byte for byte from the"
    echo "source with \`bash scripts/release.sh\` on Debian 12 (see docs/releases.md)."
} >"$notes"

gh release create "$tag" "$dist"/* --title "$version" --notes-file "$notes" --verify-tag
