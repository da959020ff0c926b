#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Checks a release folder written by scripts/release.sh (default dist/):
#   - SHA256SUMS lists every other file, exactly once, and `sha256sum -c` passes;
#   - every file the release is made of is there: source, page, web app, Debian package, SBOM,
#     and a zip and an MSI for each Windows architecture (at least x64);
#   - the SBOM validates against the CycloneDX 1.6 schema, offline, and names every file with
#     the SHA-256 that SHA256SUMS gives it;
#   - the version is the project's in every name and inside every file: the .exe's version
#     resource (in each zip), the MSI's ProductVersion, the .deb's control Version, the page's
#     version meta element, the web app's folder, page and service worker, the source
#     archive's folder and CMakeLists.txt, the SBOM;
#   - every file holds the project's licence and the third-party notices of exactly what the
#     linker put into it, as its records in the release's build folder show
#     (tools/licences/check_release.py).
# Usage: scripts/check-release.sh [DIST]
set -euo pipefail
cd "$(dirname "$0")/.."
dist=$(cd "${1:-dist}" && pwd)

failures=0
pass() { printf '  ok    %s\n' "$*"; }
fail() {
    printf '  FAIL  %s\n' "$*"
    failures=$((failures + 1))
}
expect_equal() {  # expect_equal DESCRIPTION WANTED GOT
    if [ "$2" = "$3" ]; then pass "$1: $3"; else fail "$1: '$3', wanted '$2'"; fi
}

version=$(scripts/project-version.sh)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Checksums"
if (cd "$dist" && sha256sum --quiet -c SHA256SUMS); then pass "sha256sum -c SHA256SUMS"; else fail "sha256sum -c SHA256SUMS"; fi
listed=$(awk '{ sub(/^\*/, "", $2); print $2 }' "$dist/SHA256SUMS" | sort)
present=$(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | sort)
if [ "$present" = "$listed" ]; then
    pass "SHA256SUMS lists every other file, once ($(wc -l <<<"$present") files)"
else
    fail "SHA256SUMS lists other files than the folder holds:"
    diff <(echo "$listed") <(echo "$present") | sed 's/^/        /' || true
fi

echo "Files"
wanted=("kova-pb-dp-$version-source.tar.gz" "kova-pb-dp-$version.html" "kova-pb-dp-$version-webapp.zip"
    "kova-pb-dp_${version}_amd64.deb" "kova-pb-dp-$version.cdx.json" "kova-pb-dp-$version-win64.zip"
    "kova-pb-dp-$version-x64.msi")
if [ -f cmake/mingw-w64-i686.cmake ]; then
    wanted+=("kova-pb-dp-$version-win32.zip" "kova-pb-dp-$version-x86.msi")
fi
for file in "${wanted[@]}"; do
    if [ -s "$dist/$file" ]; then pass "$file"; else fail "$file is missing"; fi
done
for file in $present; do
    case " ${wanted[*]} " in
        *" $file "*) ;;
        *) fail "$file is not a file of the release" ;;
    esac
done

echo "SBOM"
sbom="$dist/kova-pb-dp-$version.cdx.json"
if [ -f "$sbom" ]; then
    tools/release/install.sh
    if node tools/release/validate-sbom.js "$sbom" "$dist/SHA256SUMS"; then
        pass "validates against CycloneDX 1.6 and names every file with its SHA-256"
    else
        fail "the SBOM"
    fi
    expect_equal "the SBOM's version" "$version" "$(node -e 'console.log(require(process.argv[1]).metadata.component.version)' "$sbom")"
fi

echo "Version inside every file"
version_value() { strings -n 1 -e l "$1" | grep -A1 -x "$2" | sed -n 2p; }
for zip_file in "$dist"/*.zip; do
    [ -f "$zip_file" ] || continue
    case $zip_file in *-webapp.zip) continue ;; esac  # below
    name=$(basename "$zip_file" .zip)
    unzip -q -o "$zip_file" -d "$work/$name"
    exe="$work/$name/$name/kova-pb-dp.exe"
    if [ -f "$exe" ]; then
        expect_equal "$name: the .exe's ProductVersion" "$version" "$(version_value "$exe" ProductVersion)"
        expect_equal "$name: the .exe's FileVersion" "$version" "$(version_value "$exe" FileVersion)"
    else
        fail "$name: no $name/kova-pb-dp.exe inside"
    fi
done
for msi in "$dist"/*.msi; do
    [ -f "$msi" ] || continue
    expect_equal "$(basename "$msi"): ProductVersion" "$version" \
        "$(msiinfo export "$msi" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductVersion" { print $2 }')"
done
deb="$dist/kova-pb-dp_${version}_amd64.deb"
[ -f "$deb" ] && expect_equal "the .deb's control Version" "$version" "$(dpkg-deb -f "$deb" Version)"
page="$dist/kova-pb-dp-$version.html"
[ -f "$page" ] && expect_equal "the page's version meta element" "$version" \
    "$(grep -o '<meta name="version" content="[^"]*">' "$page" | sed 's/.*content="\([^"]*\)".*/\1/')"
webapp="$dist/kova-pb-dp-$version-webapp.zip"
if [ -f "$webapp" ]; then
    site="kova-pb-dp-$version-webapp"
    unzip -q -o "$webapp" -d "$work/webapp"
    expect_equal "the web app's folder" "$site/" "$(zipinfo -1 "$webapp" | head -1)"
    expect_equal "the web app page's version meta element" "$version" \
        "$(grep -o '<meta name="version" content="[^"]*">' "$work/webapp/$site/index.html" | sed 's/.*content="\([^"]*\)".*/\1/')"
    expect_equal "the web app's service worker's release" "$version" \
        "$(sed -n 's/^    "version": "\(.*\)"$/\1/p' "$work/webapp/$site/sw.js")"
fi
source="$dist/kova-pb-dp-$version-source.tar.gz"
if [ -f "$source" ]; then
    expect_equal "the source archive's folder" "kova-pb-dp-$version/" "$(tar -tzf "$source" | head -1)"
    expect_equal "the source archive's CMakeLists.txt" "$version" "$(tar -xzOf "$source" "kova-pb-dp-$version/CMakeLists.txt" |
        scripts/project-version.sh -)"
fi

echo "Licences and third-party notices in every file"
if ! /usr/bin/python3 -B tools/licences/check_release.py "$dist" build/release; then
    fail "the licences and notices (above)"
fi

if [ $failures -ne 0 ]; then
    echo "check-release: $failures check(s) failed." >&2
    exit 1
fi
echo "check-release: every check passed."
