#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds the Windows packages of the program, for x64 and x86, byte for byte reproducible:
#   kova-pb-dp-<version>-win64.zip   x64: the portable program, kova-pb-dp.exe, README.txt,
#                                    LICENSE.txt and THIRD-PARTY-NOTICES.txt
#   kova-pb-dp-<version>-x64.msi     x64: the installer (packaging/windows/kova-pb-dp.wxs, wixl)
#   kova-pb-dp-<version>-win32.zip   x86: the portable program (runs on 32- and 64-bit Windows)
#   kova-pb-dp-<version>-x86.msi     x86: the installer ("Program Files (x86)" on 64-bit Windows)
# The installer takes the product's name and publisher from the program's version resource.
#
# Usage: scripts/windows-packages.sh [x64|x86] [EXE]
#   (nothing)  both architectures, each from its preset's program, brought up to date first:
#              build/windows-release/win32/kova-pb-dp.exe (x64) and
#              build/windows-release-x86/win32/kova-pb-dp.exe (x86)
#   x64|x86    that architecture only, from its preset's program
#   EXE        packs this program (a signed one, say) for its architecture, which is read from
#              its file header; an architecture given with it must match
# Environment:
#   KOVA_PACKAGE_ARCH     x64 or x86: as the argument (both may be given if they agree)
#   KOVA_PACKAGE_DIR      the output folder (default build/windows-packages); each run replaces
#                         only the files of the architectures it packs
#   KOVA_PACKAGE_VERSION  the version (default: the project's, project(... VERSION ...) in
#                         CMakeLists.txt, which the program's own version must then match)
#   KOVA_PACKAGE_NOTICES  the program's third-party notices (default: THIRD-PARTY-NOTICES.txt
#                         beside the program, where its build writes them)
#   SOURCE_DATE_EPOCH     the time every file and package carries (default: the last commit's)
# The same program, version and SOURCE_DATE_EPOCH give the same bytes, whatever the folder,
# TZ, umask or locale: fixed modes and times, sorted zip entries, and for the MSI a ProductCode
# named after the architecture's UpgradeCode and the version, a PackageCode derived from the
# package's inputs, and wixl run at the epoch (it writes the clock into the summary).
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C.UTF-8

arches=()
exe=""
for argument in ${KOVA_PACKAGE_ARCH:+"$KOVA_PACKAGE_ARCH"} "$@"; do
    case "$argument" in
        x64 | x86) arches+=("$argument") ;;
        *)
            if [ -n "$exe" ]; then
                echo "usage: $0 [x64|x86] [EXE]" >&2
                exit 2
            fi
            exe=$argument
            ;;
    esac
done
if [ "${#arches[@]}" -gt 1 ] && [ "${arches[0]}" != "${arches[1]}" ]; then
    echo "usage: $0 [x64|x86] [EXE]   (one architecture: ${arches[*]})" >&2
    exit 2
fi
if [ -n "$exe" ] && [ ! -f "$exe" ]; then
    echo "usage: $0 [x64|x86] [EXE]   (${exe:-?}: no such file)" >&2
    exit 2
fi

for tool in wixl msibuild msiinfo faketime zip strings wrestool x86_64-w64-mingw32-objdump python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

# What differs between the architectures. The x64 codes are those of the first release; an
# UpgradeCode never changes, so that every later version of the same architecture replaces it.
declare -A preset=([x64]=windows-release [x86]=windows-release-x86)
declare -A zip_suffix=([x64]=win64 [x86]=win32)
declare -A upgrade_code=([x64]=7C046611-1479-4F8D-87B4-C51FB65D6C8D
    [x86]=09E1716D-0173-4836-9C12-6B465066D32A)
declare -A component_guid=([x64]=5D0C5E3A-2B4E-4C61-9F0E-4E7B3B1C2A90
    [x86]=9B84CB60-76D6-4C33-8E8C-F9E756F31FF8)
declare -A notices_guid=([x64]=689FE421-6E46-4471-BAC8-8B9856C92B27
    [x86]=5219E311-200F-454B-AA7A-4735787DBB65)
declare -A program_files=([x64]=ProgramFiles64Folder [x86]=ProgramFilesFolder)
declare -A win64=([x64]=yes [x86]=no)
# The Summary Information's platform and language (Windows Installer's "Template").
declare -A template=([x64]="x64;1033" [x86]="Intel;1033")
# The README's title and the Windows each program runs on (both need Windows 7 SP1 at least).
declare -A bits=([x64]=64-bit [x86]=32-bit)
declare -A windows=([x64]="64-bit Windows 7 SP1 or later"
    [x86]="Windows 7 SP1 or later, 32- or 64-bit")
# Both may be installed side by side on 64-bit Windows: the x86 entry and shortcut say so.
declare -A name_suffix=([x64]="" [x86]=" (32-bit)")

exe_arch() {  # x64 or x86 from a program's PE header
    case "$(x86_64-w64-mingw32-objdump -f "$1" 2>/dev/null | sed -n 's/.*file format //p')" in
        pei-x86-64) echo x64 ;;
        pei-i386) echo x86 ;;
        *) echo unknown ;;
    esac
}

if [ -n "$exe" ]; then
    found=$(exe_arch "$exe")
    if [ "$found" = unknown ] || { [ "${#arches[@]}" -gt 0 ] && [ "${arches[0]}" != "$found" ]; }; then
        echo "$exe is not a Windows program for ${arches[0]:-x64 or x86} (it is $found)." >&2
        exit 1
    fi
    arches=("$found")
elif [ "${#arches[@]}" -eq 0 ]; then
    arches=(x64 x86)
fi

version="${KOVA_PACKAGE_VERSION:-$(scripts/project-version.sh)}"
if [[ ! "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]]; then
    echo "Cannot use version '$version': Windows Installer takes major.minor.patch." >&2
    exit 1
fi

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || [ -z "$SOURCE_DATE_EPOCH" ]; then
        echo "Not in a git checkout: set SOURCE_DATE_EPOCH (the packages' time, in Unix seconds)." >&2
        exit 1
    fi
fi
if [[ ! "$SOURCE_DATE_EPOCH" =~ ^[0-9]+$ ]]; then
    echo "SOURCE_DATE_EPOCH '$SOURCE_DATE_EPOCH' is not a number of seconds." >&2
    exit 1
fi
export SOURCE_DATE_EPOCH
epoch_text=$(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')

out="${KOVA_PACKAGE_DIR:-build/windows-packages}"
mkdir -p "$out"
out=$(cd "$out" && pwd)
stage=$(mktemp -d "$out/stage.XXXXXX")
trap 'rm -rf "$stage"' EXIT
wxs="$PWD/packaging/windows/kova-pb-dp.wxs"

# A StringFileInfo value of a program's version resource (UTF-16 text after its key).
version_value() { strings -n 1 -e l "$1" | grep -A1 -x "$2" | sed -n 2p; }

package() {  # package ARCH EXE
    local arch=$1 program=$2
    local product_name manufacturer program_version name work msi product_code package_code notices
    notices=${KOVA_PACKAGE_NOTICES:-$(dirname "$program")/THIRD-PARTY-NOTICES.txt}
    if [ ! -s "$notices" ]; then
        echo "$program has no third-party notices ($notices): build it in a release build." >&2
        return 1
    fi
    product_name=$(version_value "$program" ProductName)
    manufacturer=$(version_value "$program" CompanyName)
    if [ -z "$product_name" ] || [ -z "$manufacturer" ]; then
        echo "$program has no ProductName or CompanyName in its version resource." >&2
        return 1
    fi
    program_version=$(version_value "$program" ProductVersion)
    if [ -z "${KOVA_PACKAGE_VERSION:-}" ] && [ "$program_version" != "$version" ]; then
        echo "$program is version '$program_version', the project $version: rebuild it." >&2
        return 1
    fi
    product_name+=${name_suffix[$arch]}

    # The portable zip: one folder, so that unpacking never scatters files. Fixed modes, the
    # epoch's time, entries in sorted order, no extra attributes, DOS times in UTC.
    name="kova-pb-dp-$version-${zip_suffix[$arch]}"
    work="$stage/$arch"
    mkdir -p "$work/$name"
    cp "$program" "$work/$name/kova-pb-dp.exe"
    # Windows line ends, so that every Windows editor shows the lines.
    sed -e "s/@VERSION@/$version/g" -e "s/@ARCH@/$arch/g" -e "s/@BITS@/${bits[$arch]}/g" \
        -e "s/@WINDOWS@/${windows[$arch]}/g" -e 's/$/\r/' packaging/windows/README.txt.in \
        >"$work/$name/README.txt"
    sed -e 's/\r$//' -e 's/$/\r/' LICENSE >"$work/$name/LICENSE.txt"
    sed -e 's/\r$//' -e 's/$/\r/' "$notices" >"$work/$name/THIRD-PARTY-NOTICES.txt"
    chmod 0755 "$work/$name"
    chmod 0644 "$work/$name"/*
    touch -d "@$SOURCE_DATE_EPOCH" "$work/$name" "$work/$name"/*
    rm -f "$out/$name.zip"
    (cd "$work" && printf '%s\n' "$name/" "$name/LICENSE.txt" "$name/README.txt" \
        "$name/THIRD-PARTY-NOTICES.txt" "$name/kova-pb-dp.exe" | sort |
        TZ=UTC0 zip -q -X -9 "$out/$name.zip" -@)

    # The installer. Its shortcut and uninstall entry show the program's own icon, taken out of
    # the program (an .ico is far smaller in the package than a second copy of the .exe).
    wrestool -x --type=14 "$program" >"$work/kova-pb-dp.ico"
    if [ ! -s "$work/kova-pb-dp.ico" ]; then
        echo "$program has no icon." >&2
        return 1
    fi
    # The embedded cabinet carries the files' times.
    touch -d "@$SOURCE_DATE_EPOCH" "$work/kova-pb-dp.ico"
    msi="$out/kova-pb-dp-$version-$arch.msi"
    rm -f "$msi"
    product_code=$(python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "${upgrade_code[$arch]}" "$version")
    # wixl takes source paths relative to the working folder only. It stamps the summary's
    # times with the clock: it runs with the clock stopped at the epoch, in UTC.
    (cd "$work/$name" && TZ=UTC0 faketime -f "$epoch_text" wixl -a "$arch" -D Version="$version" \
        -D ProductName="$product_name" -D Manufacturer="$manufacturer" \
        -D ExePath=kova-pb-dp.exe -D IconPath=../kova-pb-dp.ico -D ProductCode="$product_code" \
        -D UpgradeCode="${upgrade_code[$arch]}" -D ComponentGuid="${component_guid[$arch]}" \
        -D NoticesGuid="${notices_guid[$arch]}" \
        -D ProgramFilesFolder="${program_files[$arch]}" -D Win64="${win64[$arch]}" \
        -o "$msi" "$wxs")
    # wixl writes a random PackageCode: replace it by one named after everything that goes into
    # the package, keeping the summary's title and author.
    package_code=$(cat "$wxs" "$work/$name/kova-pb-dp.exe" "$work/kova-pb-dp.ico" \
        "$work/$name/LICENSE.txt" "$work/$name/THIRD-PARTY-NOTICES.txt" <(
        printf '%s\n' "$arch" "$version" "$product_name" "$manufacturer" "$product_code" \
            "$SOURCE_DATE_EPOCH") | sha256sum | cut -d' ' -f1)
    package_code=$(python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "${upgrade_code[$arch]}" "$package_code")
    local summary title author
    summary=$(msiinfo suminfo "$msi")
    title=$(sed -n 's/^Title: //p' <<<"$summary")
    author=$(sed -n 's/^Author: //p' <<<"$summary")
    TZ=UTC0 faketime -f "$epoch_text" msibuild "$msi" -s "$title" "$author" "${template[$arch]}" \
        "{$package_code}"

    echo "Windows packages of $version for $arch in $out:"
    ls -l "$out/$name.zip" "$msi" | awk '{ print "  " $5 " bytes  " $NF }' | sed "s|$out/||"
}

for arch in "${arches[@]}"; do
    program=${exe:-build/${preset[$arch]}/win32/kova-pb-dp.exe}
    if [ -z "$exe" ]; then
        # Configured once; after that the build step notices changed CMake files itself.
        if [ ! -f "build/${preset[$arch]}/CMakeCache.txt" ]; then
            cmake --preset "${preset[$arch]}" >/dev/null
        fi
        cmake --build --preset "${preset[$arch]}" --target kova-pb-dp kova_win32_notices >/dev/null
    fi
    if [ "$(exe_arch "$program")" != "$arch" ]; then
        echo "$program is not an $arch Windows program." >&2
        exit 1
    fi
    package "$arch" "$program"
done
