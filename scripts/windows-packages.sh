#!/usr/bin/env bash
# Builds the Windows packages of the program into build/windows-packages/:
#   kova-pb-dp-<version>-win64.zip   the portable program: kova-pb-dp.exe and README.txt
#   kova-pb-dp-<version>-x64.msi     the installer (packaging/windows/kova-pb-dp.wxs, msitools' wixl)
# The installer takes the product's name and publisher from the program's version resource.
# Usage: scripts/windows-packages.sh [EXE]
#   EXE  the program to pack (default build/windows-release/win32/kova-pb-dp.exe, brought up to
#        date with the windows-release preset first)
# The version is the project's (project(... VERSION ...) in CMakeLists.txt). KOVA_PACKAGE_VERSION
# overrides it and KOVA_PACKAGE_DIR the output folder (the package check builds a later version
# to try the upgrade).
set -euo pipefail
cd "$(dirname "$0")/.."

default_exe=build/windows-release/win32/kova-pb-dp.exe
exe="${1:-$default_exe}"
out="${KOVA_PACKAGE_DIR:-build/windows-packages}"

for tool in wixl zip strings wrestool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

if [ "$exe" = "$default_exe" ]; then
    # Configured once; after that the build step notices changed CMake files itself.
    if [ ! -f build/windows-release/CMakeCache.txt ]; then
        cmake --preset windows-release >/dev/null
    fi
    cmake --build --preset windows-release --target kova-pb-dp
fi
if [ ! -f "$exe" ]; then
    echo "No program at $exe" >&2
    exit 1
fi

project_version() {
    perl -0777 -ne 'print $1 if /project\(\s*kova-pb-dp\s+VERSION\s+([0-9]+(?:\.[0-9]+){0,3})/' CMakeLists.txt
}
version="${KOVA_PACKAGE_VERSION:-$(project_version)}"
if [[ ! "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "Cannot use version '$version': Windows Installer takes major.minor.patch." >&2
    exit 1
fi

# The product's name and publisher are the program's own, from its version resource (a
# StringFileInfo value follows its key as UTF-16 text).
version_value() { strings -n 1 -e l "$exe" | grep -A1 -x "$1" | sed -n 2p; }
product_name=$(version_value ProductName)
manufacturer=$(version_value CompanyName)
if [ -z "$product_name" ] || [ -z "$manufacturer" ]; then
    echo "$exe has no ProductName or CompanyName in its version resource." >&2
    exit 1
fi
program_version=$(version_value ProductVersion)
if [ -z "${KOVA_PACKAGE_VERSION:-}" ] && [ "$program_version" != "$version" ]; then
    echo "$exe is version '$program_version', the project $version: rebuild it." >&2
    exit 1
fi

# Files in the zip carry the time of the last commit, so the same sources give the same zip.
stamp="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}"

mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d "$out/stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT

# The portable zip: one folder, so that unpacking never scatters files.
name="kova-pb-dp-$version-win64"
mkdir "$stage/$name"
cp "$exe" "$stage/$name/kova-pb-dp.exe"
# Windows line ends, so that every Windows editor shows the lines.
sed -e "s/@VERSION@/$version/g" -e 's/$/\r/' packaging/windows/README.txt.in \
    >"$stage/$name/README.txt"
touch -d "@$stamp" "$stage/$name" "$stage/$name"/*
rm -f "$out/$name.zip"
(cd "$stage" && zip -q -X -9 -r "$out/$name.zip" "$name")

# The installer. Its shortcut and uninstall entry show the program's own icon, taken out of the
# program (an .ico is far smaller in the package than a second copy of the .exe).
wrestool -x --type=14 "$exe" >"$stage/kova-pb-dp.ico"
if [ ! -s "$stage/kova-pb-dp.ico" ]; then
    echo "$exe has no icon." >&2
    exit 1
fi
msi="$out/kova-pb-dp-$version-x64.msi"
rm -f "$msi"
# wixl takes source paths relative to the working folder only.
wxs="$PWD/packaging/windows/kova-pb-dp.wxs"
(cd "$stage/$name" && wixl -a x64 -D Version="$version" -D ProductName="$product_name" \
    -D Manufacturer="$manufacturer" -D ExePath=kova-pb-dp.exe -D IconPath=../kova-pb-dp.ico \
    -o "$msi" "$wxs")

echo "Windows packages of $version in $out:"
ls -l "$out/$name.zip" "$msi" | awk '{ print "  " $5 " bytes  " $NF }' | sed "s|$out/||"
