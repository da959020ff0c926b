#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs and are missing. Usage:
#   scripts/install-deps.sh build     what building and running the program needs
#   scripts/install-deps.sh qt-tests  that, plus what the Linux program's own tests need (its
#                                     core, behaviour, widget, contrast, stress and end-to-end
#                                     tests); the names hold on Debian 12 and later and Ubuntu
#                                     24.04, and it is what the Debian 13 tests' system gets
#   scripts/install-deps.sh qt        that, plus the rest of the Qt edition's workflow (cmake
#                                     --workflow --preset qt: benchmarks, fuzzing, the licence
#                                     tools' test, and on Debian 12 the lint), on the same
#                                     systems: what CI's Qt jobs install in their containers
#   scripts/install-deps.sh release   build, plus what scripts/release.sh needs
#   scripts/install-deps.sh test      all of these, plus everything the test command uses
set -euo pipefail

build_packages=(
    cmake ninja-build g++ pkg-config
    python3  # reads the stored layout into the model the Windows and web windows are built from
    qt6-base-dev libgl-dev
    fonts-liberation  # metric-compatible stand-in for the window's "MS Sans Serif"
    qt6-wayland  # runs natively in Wayland sessions (GNOME's default); without it, through XWayland
)
qt_test_packages=(
    libgtest-dev
    xvfb xauth xdotool dbus at-spi2-core python3-pyatspi imagemagick xclip  # end-to-end test
    weston  # widget tests as Wayland clients of a headless compositor
    qt6-gtk-platformtheme  # end-to-end test on a dark GNOME desktop (Qt follows GTK's theme)
)
# The rest of the Qt edition's workflow, by names that hold on the same systems.
qt_workflow_packages=(
    "${qt_test_packages[@]}"
    libbenchmark-dev
    libxcb1-dev  # qt/bench start-up benchmark: watches the X display for the window
    clang libclang-rt-dev  # the fuzz tree: the system's own clang, with libFuzzer and the sanitizers
    python3-debian  # tools/licences' test: reads Debian's machine-readable copyright files
)
# The lint of the sources, which testing/lint/CMakeLists.txt registers on Debian 12 only: its
# verdict changes with the tools' versions (clang-format's style, clang-tidy's checks, pyflakes'
# and reuse's rules), which are Debian 12's there (clang-format and clang-tidy 14, as
# scripts/lint.sh's run-clang-tidy-14 says); the workflow check's validator is npm's.
lint_packages=(clang-format clang-tidy pyflakes3 reuse nodejs)  # pyflakes3: the command lint.sh runs
test_packages=(
    "${qt_workflow_packages[@]}"
    "${lint_packages[@]}"
    desktop-file-utils dpkg-dev file appstream  # scripts/check-package.sh
    mmdebstrap  # the Debian 13 system the Linux program is also built and tested in
    g++-mingw-w64-x86-64-posix wine64 wine googletest  # Windows cross build, tests under Wine
    g++-mingw-w64-i686-posix wine32:i386  # the 32-bit (x86) Windows program, run under 32-bit Wine
    emscripten nodejs  # web page: the core compiled to WebAssembly, its tests run under Node
    chromium chromium-driver python3-selenium  # web page: end-to-end tests in headless Chromium
    webkit2gtk-driver gir1.2-webkit2-4.1 python3-gi  # ... in WebKit (WebKitGTK), driven by Selenium
    firefox-esr  # ... and in Firefox, driven by puppeteer-core (tools/web, from npm)
    icoutils  # win32/: the program icon (icotool) and the check of the .exe's resources (wrestool)
    wixl msitools zip unzip  # Windows packages: zip and MSI, checked under Wine
    faketime  # Windows packages: wixl stamps the MSI with the clock; it runs at SOURCE_DATE_EPOCH
    openssl  # the signing test's throwaway certificate authority
    lintian  # Debian's checker, on the release's .deb
    diffoscope-minimal  # scripts/release-diff.sh: where two builds of a release file differ
)

release_packages=(
    git  # the release is made from a commit, its source archive with git archive
    g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix icoutils  # the Windows programs
    wixl msitools zip unzip faketime  # the Windows packages, reproducible; signatures taken from a release's zips
    osslsigncode  # Authenticode signatures, when a certificate is given
    emscripten nodejs  # the web page; the SBOM is written with Node
    librsvg2-bin  # the web app's icons, rendered from the program's SVG icon (rsvg-convert)
    dpkg-dev file  # the Debian package (CPack, dpkg-shlibdeps)
    reuse  # every file with its licence: the source archive checked, and reuse lint
    python3-debian  # tools/licences: Debian's machine-readable copyright files, read
)
# Debian's nodejs comes without npm, which installs the SBOM tools and the workflow check's
# validator; some Node installs bring one.
if ! command -v npm >/dev/null 2>&1; then
    release_packages+=(npm)
    lint_packages+=(npm)
fi
# Debian 12, where the lint runs (the test command's system, and CI's Debian 12 jobs).
if (. /etc/os-release && [ "${ID:-}" = debian ] && [ "${VERSION_ID:-}" = 12 ]); then
    qt_workflow_packages+=("${lint_packages[@]}")
fi

case "${1:-build}" in
    build) wanted=("${build_packages[@]}") ;;
    qt-tests) wanted=("${build_packages[@]}" "${qt_test_packages[@]}") ;;
    qt) wanted=("${build_packages[@]}" "${qt_workflow_packages[@]}") ;;
    release) wanted=("${build_packages[@]}" "${release_packages[@]}") ;;
    test) wanted=("${build_packages[@]}" "${release_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 [build|qt-tests|qt|release|test]" >&2; exit 2 ;;
esac

# wine32 is an i386 package: Debian installs it once dpkg knows that architecture.
needs_i386=no
if [[ " ${wanted[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    needs_i386=yes
fi

missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
if [ "$needs_i386" = yes ]; then
    "${as_root[@]}" dpkg --add-architecture i386
fi
"${as_root[@]}" apt-get update -q
# One apt call for everything: measured on a fresh Debian 12 (a debootstrap chroot on a busy
# machine), two calls, the Qt trees' few packages first so that those trees could build
# meanwhile, took 6 min 37 s against one call's 5 min 10 s, more than those builds take.
# dpkg's unsafe I/O: no sync after every file it unpacks (as Debian's container images do),
# which took that one call from 8 min 1 s to 5 min 10 s; a power cut during the install can then
# leave a package to be installed again.
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o DPkg::Options::=--force-unsafe-io "${missing[@]}"
