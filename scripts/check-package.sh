#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds the Debian package of the program with CPack and checks what it ships:
#   - the file name kova-pb-dp_<version>_<arch>.deb and the control fields (Depends has the Qt
#     libraries found by dpkg-shlibdeps and fonts-liberation);
#   - the contents: the program, the desktop entry, the AppStream metainfo and every icon;
#   - the desktop entry and the metainfo pass desktop-file-validate and appstreamcli;
#   - unpacked into a scratch root with dpkg -x, the program finds all its libraries on the
#     system, carries no RPATH, starts (offscreen platform) and keeps running until stopped, and
#     under Xvfb its window has the WM_CLASS that the desktop entry's StartupWMClass names.
#
# Usage: scripts/check-package.sh [BUILD_DIR | PACKAGE.deb]     (default: build/package)
# A folder without a CMake cache is first configured as a release build of the program alone;
# the package stays in BUILD_DIR/deb/. A .deb (such as the release's, in dist/) is checked as it
# is. Exits non-zero when any check fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/package}"
app_id=de.wendel.KovaPbDp
program=kova-pb-dp
icon_sizes=(16 24 32 48 64 128 256)

for tool in cmake cpack dpkg dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli file \
    readelf ldd timeout Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "check-package: $tool not found (scripts/install-deps.sh test installs it)." >&2
        exit 1
    fi
done

started=$(date +%s)
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

passed=0
failed=()
pass() { passed=$((passed + 1)); printf '  ok    %s\n' "$1"; }
fail() { failed+=("$1"); printf '  FAIL  %s\n' "$1"; [ $# -lt 2 ] || printf '%s\n' "$2" | sed 's/^/        | /'; }
check() {  # check DESCRIPTION COMMAND...: passes when the command succeeds, shows its output if not
    local description=$1 output
    shift
    if output=$("$@" 2>&1); then pass "$description"; else fail "$description" "$output"; fi
}

if [[ "$build" == *.deb ]]; then
    deb=$build
    [ -f "$deb" ] || { echo "check-package: no $deb" >&2; exit 1; }
    version=$(scripts/project-version.sh)
    arch=$(dpkg --print-architecture)
    expected_name="${program}_${version}_${arch}.deb"
    [ "$(basename "$deb")" = "$expected_name" ] ||
        { echo "check-package: $deb is not named $expected_name" >&2; exit 1; }
else
    echo "==> Building $build"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DKOVA_BUILD_TESTS=OFF -DKOVA_BUILD_BENCHMARKS=OFF >"$work/configure.log" 2>&1 \
            || { cat "$work/configure.log"; echo "check-package: configuring $build failed." >&2; exit 1; }
    fi
    cmake --build "$build" --parallel 2 >"$work/build.log" 2>&1 \
        || { cat "$work/build.log"; echo "check-package: building $build failed." >&2; exit 1; }
    if [ ! -f "$build/CPackConfig.cmake" ]; then
        echo "check-package: $build has no CPackConfig.cmake (configured with KOVA_BUILD_QT=OFF?)." >&2
        exit 1
    fi

    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    arch=$(dpkg --print-architecture)
    out="$(cd "$build" && pwd)/deb"
    deb="$out/${program}_${version}_${arch}.deb"

    echo "==> cpack -G DEB"
    rm -rf "$out"
    if ! (cd "$build" && cpack -G DEB -B "$out") >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log"
        echo "check-package: cpack failed." >&2
        exit 1
    fi
    if [ ! -f "$deb" ]; then
        cat "$work/cpack.log"
        echo "check-package: cpack made no $deb; it made: $(cd "$out" && ls -- *.deb 2>/dev/null)" >&2
        exit 1
    fi
fi

echo "==> Checking $deb"

# Control fields.
field() { dpkg-deb --field "$deb" "$1"; }
field_is() { [ "$(field "$1")" = "$2" ] || { echo "$1: '$(field "$1")', expected '$2'"; return 1; }; }
field_set() { [ -n "$(field "$1")" ] || { echo "$1 is empty"; return 1; }; }
depends_on() { field Depends | tr ',' '\n' | sed 's/^ *//' | grep -Eq "^$1( |$)" \
    || { echo "Depends: $(field Depends)"; return 1; }; }
check "Package: $program" field_is Package "$program"
check "Version: $version" field_is Version "$version"
check "Architecture: $arch" field_is Architecture "$arch"
for name in Maintainer Section Homepage Description; do
    check "$name is set ($(field "$name" | head -1))" field_set "$name"
done
check "Depends on libqt6widgets6 (from dpkg-shlibdeps)" depends_on libqt6widgets6
check "Depends on fonts-liberation" depends_on fonts-liberation
check "Recommends qt6-wayland" field_is Recommends qt6-wayland

# Contents.
dpkg-deb --contents "$deb" >"$work/contents"
in_package() {
    grep -Eq "^$2 .* \./$1\$" "$work/contents" || { echo "no ./$1 with mode $2 in:"; cat "$work/contents"; return 1; }
}
shipped=(
    "usr/bin/$program -rwxr-xr-x"
    "usr/share/applications/$app_id.desktop -rw-r--r--"
    "usr/share/metainfo/$app_id.metainfo.xml -rw-r--r--"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg -rw-r--r--"
)
for size in "${icon_sizes[@]}"; do
    shipped+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png -rw-r--r--")
done
for entry in "${shipped[@]}"; do
    read -r path mode <<<"$entry"
    check "contains /$path ($mode)" in_package "$path" "$mode"
done

# Unpacked into a scratch root.
root="$work/root"
dpkg-deb --extract "$deb" "$root"
desktop="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
binary="$root/usr/bin/$program"

desktop_key() { sed -n "s/^$1=//p" "$desktop" | head -1; }
key_is() { [ "$(desktop_key "$1")" = "$2" ] || { echo "$1=$(desktop_key "$1"), expected $2"; return 1; }; }
check "desktop-file-validate $app_id.desktop" desktop-file-validate "$desktop"
check "desktop entry: Exec=$program (the packaged program)" key_is Exec "$program"
check "desktop entry: Icon=$app_id (the packaged icons)" key_is Icon "$app_id"
check "desktop entry: Terminal=false" key_is Terminal false
wm_class=$(desktop_key StartupWMClass)
check "desktop entry: StartupWMClass is set ($wm_class)" test -n "$wm_class"

check "appstreamcli validate $app_id.metainfo.xml" appstreamcli validate --no-net "$metainfo"
lists_release() { grep -q "<release version=\"$1\"" "$metainfo" || { grep '<release ' "$metainfo"; return 1; }; }
check "metainfo lists release $version" lists_release "$version"

png_is() { local kind; kind=$(file -b "$1"); [[ "$kind" == "PNG image data, $2 x $2,"* ]] || { echo "$kind"; return 1; }; }
for size in "${icon_sizes[@]}"; do
    check "icon ${size}x${size} is a ${size} x ${size} PNG" \
        png_is "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" "$size"
done
check "scalable icon is SVG" grep -q "<svg " "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg"

no_search_path() { ! readelf --dynamic "$1" | grep -E 'RPATH|RUNPATH'; }
libraries_found() {
    local libs
    libs=$(env -u LD_LIBRARY_PATH ldd "$1" 2>&1) || { echo "$libs"; return 1; }
    ! grep 'not found' <<<"$libs"
}
check "program has no RPATH/RUNPATH" no_search_path "$binary"
check "program finds all its libraries on the system (ldd)" libraries_found "$binary"

# The program is a window: it runs until closed. Still running after 3 s means it started.
starts() {
    local rc=0
    env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen timeout 3 "$binary" >"$work/run.log" 2>&1 || rc=$?
    [ "$rc" -eq 124 ] || { echo "exit code $rc within 3 s (124 = still running):"; cat "$work/run.log"; return 1; }
}
check "program starts (offscreen) and is still running after 3 s" starts

# On a desktop the dock groups the window under the entry whose StartupWMClass matches the
# window's WM_CLASS class (xdotool matches it as a case-insensitive regular expression).
has_wm_class() {
    # shellcheck disable=SC2016  # the inner script expands its own arguments
    /usr/bin/python3 -B testing/x_display.py run --screen 1024x768x24 -- bash -c '
        env -u LD_LIBRARY_PATH QT_QPA_PLATFORM=xcb "$1" >"$3" 2>&1 &
        pid=$!
        found=$(timeout 10 xdotool search --sync --class "^$2\$" 2>/dev/null | head -1) || true
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
        [ -n "$found" ] || { echo "no window with WM_CLASS class $2 within 10 s"; cat "$3"; exit 1; }
    ' _ "$binary" "$wm_class" "$work/x11.log"
}
check "window's WM_CLASS is $wm_class (under Xvfb)" has_wm_class

echo
echo "Package: $deb"
echo "Checked in $(($(date +%s) - started)) s"
if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED checks:"
    printf '  - %s\n' "${failed[@]}"
fi
echo "package: $passed passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
