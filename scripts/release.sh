#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Builds every file of a release into dist/ (emptied first), bit for bit reproducible:
#   kova-pb-dp-VERSION-win64.zip, kova-pb-dp-VERSION-x64.msi    the Windows program, 64-bit
#   kova-pb-dp-VERSION-win32.zip, kova-pb-dp-VERSION-x86.msi    the Windows program, 32-bit
#   kova-pb-dp_VERSION_amd64.deb                                the Debian package
#   kova-pb-dp-VERSION.html                                     the web page
#   kova-pb-dp-VERSION-webapp.zip                               the web app: its site, for a web server
#   kova-pb-dp-VERSION-source.tar.gz                            the release commit's source
#   kova-pb-dp-VERSION.cdx.json                                 the SBOM (CycloneDX)
#   SHA256SUMS                                                  the SHA-256 of all of them
# VERSION is the project's (project(... VERSION ...) in CMakeLists.txt).
#
# Every time in the files is SOURCE_DATE_EPOCH, by default the release commit's time; builds run
# with TZ=UTC0, the C.UTF-8 locale and umask 022, in build/release/ (wiped when the epoch changes), so
# two checkouts of one commit give the same bytes wherever, whenever and by whom they are built.
# A work tree with uncommitted changes is refused: its files would pass for the commit's.
# KOVA_RELEASE_ALLOW_DIRTY=1 builds it anyway, marked loudly, with NOT-A-RELEASE.txt in dist/.
#
# Signing: with KOVA_SIGN_PKCS12 (a PKCS#12 file) and KOVA_SIGN_PASSWORD_FILE (a file holding its
# password) each .exe is Authenticode-signed (SHA-256) before it is packed, and each .msi after;
# KOVA_SIGN_TIMESTAMP_URL adds an RFC 3161 timestamp. The password is read from its file by
# osslsigncode and never appears on a command line or in the output.
# KOVA_SIGNATURES_FROM=DIR (a signed release's folder) attaches that release's signatures where
# signing would sign: a rebuild of a signed release then gives its files byte for byte
# (KOVA_SIGNATURES_CAFILE names the root certificate to check the attached signatures against).
# KOVA_RELEASE_DIST names another output folder (default dist). KOVA_RELEASE_TAG (vX.Y.Z) makes
# sure the checkout is that tag's commit and CHANGELOG.md has the version's entry.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh release

# The environment of every build step: nothing of the builder's clock, zone, language or umask.
umask 022
export TZ=UTC0 LC_ALL=C.UTF-8 LANG=C.UTF-8 LANGUAGE=

say() { printf '\n==> %s\n' "$*"; }
die() { printf 'release: %s\n' "$*" >&2; exit 1; }

version=$(scripts/project-version.sh)
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || die "no major.minor.patch version in CMakeLists.txt"
git rev-parse --verify -q HEAD >/dev/null || die "not a git checkout with a commit: the release is made from a commit"

# The source of the release: the commit, or with uncommitted changes allowed, a snapshot of the
# tracked files as they are (git stash create writes it without touching the work tree).
commit=$(git rev-parse HEAD)
changes=$(git status --porcelain=v1 --untracked-files=normal)
if [ -n "$changes" ]; then
    if [ "${KOVA_RELEASE_ALLOW_DIRTY:-}" != 1 ]; then
        printf '%s\n' "$changes" >&2
        die "the work tree has uncommitted changes (above); commit them first, so that the release is the commit's source (KOVA_RELEASE_ALLOW_DIRTY=1 builds a marked test release)"
    fi
    snapshot=$(git stash create)
    source_tree=${snapshot:-$commit}
    cat >&2 <<EOF

!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!
!!  NOT A RELEASE: built from a work tree with uncommitted changes, not from commit
!!  $commit. Never publish these files as $version.
!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!
EOF
else
    source_tree=$commit
fi

# A tagged release (the CI service passes the tag) must be the tagged commit, of the tag's version.
if [ -n "${KOVA_RELEASE_TAG:-}" ]; then
    [ "$KOVA_RELEASE_TAG" = "v$version" ] || die "the tag $KOVA_RELEASE_TAG does not name version $version (CMakeLists.txt)"
    [ "$(git rev-parse -q --verify "$KOVA_RELEASE_TAG^{commit}" || true)" = "$commit" ] ||
        die "the tag $KOVA_RELEASE_TAG is not the checked-out commit $commit"
    bash scripts/release-notes.sh "$version" >/dev/null
fi

export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct "$commit")}"
[[ "$SOURCE_DATE_EPOCH" =~ ^[0-9]+$ ]] || die "SOURCE_DATE_EPOCH must be a number of seconds"

signing=no
signatures_from=
if [ -n "${KOVA_SIGNATURES_FROM:-}" ]; then
    [ -f "$KOVA_SIGNATURES_FROM/SHA256SUMS" ] || die "KOVA_SIGNATURES_FROM does not name a release folder"
    signatures_from=$(cd "$KOVA_SIGNATURES_FROM" && pwd)
    signing=yes
elif [ -n "${KOVA_SIGN_PKCS12:-}" ] || [ -n "${KOVA_SIGN_PASSWORD_FILE:-}" ]; then
    [ -f "${KOVA_SIGN_PKCS12:-}" ] || die "KOVA_SIGN_PKCS12 does not name a file"
    [ -f "${KOVA_SIGN_PASSWORD_FILE:-}" ] || die "KOVA_SIGN_PASSWORD_FILE does not name a file"
    signing=yes
fi

dist="${KOVA_RELEASE_DIST:-dist}"
build=build/release
# Files built under another epoch carry its times (Qt's resource compiler stamps them): start over.
if [ "$(cat "$build/epoch" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
    rm -rf "$build"
fi
mkdir -p "$build"
echo "$SOURCE_DATE_EPOCH" >"$build/epoch"
# Only a release folder is emptied: a mistyped KOVA_RELEASE_DIST must not take other files with it.
if [ -n "${KOVA_RELEASE_DIST:-}" ] && [ -d "$dist" ] && [ -n "$(ls -A "$dist")" ] && [ ! -f "$dist/SHA256SUMS" ]; then
    die "$dist holds files but is no release folder (no SHA256SUMS): empty or remove it yourself"
fi
rm -rf "$dist"
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)

say "Release $version of $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH, $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"

# Authenticode: SHA-256, the signing time fixed to the epoch (so signing the same file twice
# gives the same bytes), the password read from its file by osslsigncode. SIGNED names the file
# in a signed release whose signature this one is: with KOVA_SIGNATURES_FROM, that signature is
# attached instead.
sign() {  # sign IN OUT SIGNED
    if [ -n "$signatures_from" ]; then
        attach_signature "$@"
        return
    fi
    local args=(sign -pkcs12 "$KOVA_SIGN_PKCS12" -readpass "$KOVA_SIGN_PASSWORD_FILE" -h sha256
        -n "KOVA PROFIBUS-DP parameter converter" -i "$(project_homepage)" -time "$SOURCE_DATE_EPOCH")
    if [ -n "${KOVA_SIGN_TIMESTAMP_URL:-}" ]; then
        args+=(-ts "$KOVA_SIGN_TIMESTAMP_URL")
    fi
    osslsigncode "${args[@]}" -in "$1" -out "$2" >"$build/sign.log" 2>&1 || {
        cat "$build/sign.log" >&2
        die "signing $1 failed"
    }
}
attach_signature() {  # attach_signature IN OUT SIGNED
    local signed=$3 signature="$build/signature.der" trust=()
    [ -f "$signed" ] || die "$signed: not in the signed release"
    if [ -n "${KOVA_SIGNATURES_CAFILE:-}" ]; then
        trust=(-CAfile "$KOVA_SIGNATURES_CAFILE")
    fi
    rm -f "$signature" "$2"
    osslsigncode extract-signature -in "$signed" -out "$signature" >"$build/sign.log" 2>&1 || {
        cat "$build/sign.log" >&2
        die "no signature to take from $signed"
    }
    # osslsigncode also verifies the chain of what it attached, against the roots it is given;
    # the file it wrote is the rebuild with the signature, whether or not the root is known here.
    if ! osslsigncode attach-signature "${trust[@]}" -sigin "$signature" -in "$1" -out "$2" \
        >>"$build/sign.log" 2>&1; then
        [ -s "$2" ] || { cat "$build/sign.log" >&2; die "attaching the signature of $signed to $1 failed"; }
        echo "  (the signature of $(basename "$signed") was attached; its chain is not verified here: osslsigncode verify -CAfile ROOT.pem does that)"
    fi
}
project_homepage() {
    perl -0777 -ne 'print $1 if /HOMEPAGE_URL\s+"([^"]+)"/' CMakeLists.txt
}

configure() {  # configure DIR [CMAKE ARGUMENTS...]: a release build of the program alone
    local dir=$1
    shift
    local args=(-S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
        -DKOVA_BUILD_TESTS=OFF -DKOVA_BUILD_BENCHMARKS=OFF "$@")
    # Configured once with these arguments; the build itself notices changed CMake files.
    if [ -f "$dir/CMakeCache.txt" ] && [ "$(cat "$dir.arguments" 2>/dev/null)" = "${args[*]}" ]; then
        return
    fi
    rm -rf "$dir"
    cmake "${args[@]}" >"$dir.configure.log" 2>&1 || {
        cat "$dir.configure.log" >&2
        die "configuring $dir failed"
    }
    echo "${args[*]}" >"$dir.arguments"
}
build_target() {  # build_target DIR TARGET...
    cmake --build "$1" --target "${@:2}" >"$1.build.log" 2>&1 || {
        cat "$1.build.log" >&2
        die "building ${*:2} in $1 failed"
    }
}

say "Source: kova-pb-dp-$version-source.tar.gz"
# git archive stamps every entry with the commit's time; gzip -n leaves out name and time.
git archive --format=tar --prefix="kova-pb-dp-$version/" "$source_tree" | gzip -9 -n \
    >"$dist/kova-pb-dp-$version-source.tar.gz"

say "Windows programs and packages"
sbom_exes=()
sbom_notices=()
for arch in x64 x86; do
    case $arch in
        x64) toolchain=cmake/mingw-w64-x86_64.cmake ;;
        x86) toolchain=cmake/mingw-w64-i686.cmake ;;
    esac
    if [ ! -f "$toolchain" ]; then
        echo "  no $toolchain: no $arch build"
        continue
    fi
    dir="$build/windows-$arch"
    configure "$dir" --toolchain "$toolchain" -DKOVA_BUILD_QT=OFF
    # The program and its third-party notices, made from the linker's map of it.
    build_target "$dir" kova-pb-dp kova_win32_notices
    exe="$dir/win32/kova-pb-dp.exe"
    if [ $signing = yes ]; then
        signed_exe=
        if [ -n "$signatures_from" ]; then
            # The signed program as the signed release's zip holds it.
            zip_name="kova-pb-dp-$version-$( [ $arch = x64 ] && echo win64 || echo win32)"
            rm -rf "$build/signed-$arch"
            unzip -q "$signatures_from/$zip_name.zip" "$zip_name/kova-pb-dp.exe" -d "$build/signed-$arch" ||
                die "no $zip_name/kova-pb-dp.exe in $signatures_from/$zip_name.zip"
            signed_exe="$build/signed-$arch/$zip_name/kova-pb-dp.exe"
        fi
        sign "$exe" "$dir/kova-pb-dp-signed.exe" "$signed_exe"
        exe="$dir/kova-pb-dp-signed.exe"
    fi
    KOVA_PACKAGE_DIR="$dist" KOVA_PACKAGE_ARCH=$arch KOVA_PACKAGE_NOTICES="$dir/win32/THIRD-PARTY-NOTICES.txt" \
        scripts/windows-packages.sh "$exe" >"$dir.packages.log" 2>&1 || {
        cat "$dir.packages.log" >&2
        die "packing the $arch program failed"
    }
    sbom_exes+=(--exe "$arch=$exe")
    sbom_notices+=(--notices "$arch=$dir/win32/kova-pb-dp.notices.json")
done
if [ $signing = yes ]; then
    for msi in "$dist"/*.msi; do
        sign "$msi" "$msi.signed" "$signatures_from/$(basename "$msi")"
        mv "$msi.signed" "$msi"
    done
fi

say "Debian package"
dir="$build/debian"
configure "$dir"
# The program, its copyright file (from the linker's map), its manual page and changelog.
build_target "$dir" kova-pb-dp kova_qt_notices kova_debian_docs
sbom_notices+=(--notices "deb=$dir/qt/kova-pb-dp.notices.json")
(cd "$dir" && cpack -G DEB -B "$PWD/deb") >"$dir.cpack.log" 2>&1 || {
    cat "$dir.cpack.log" >&2
    die "cpack failed"
}
cp "$dir/deb/kova-pb-dp_${version}_$(dpkg --print-architecture).deb" "$dist/"

say "Web page and web app"
dir="$build/web"
NODE_PATH=/usr/share/nodejs configure "$dir" \
    --toolchain /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake -DKOVA_BUILD_QT=OFF
NODE_PATH=/usr/share/nodejs build_target "$dir" kova_web_page kova_web_site
cp "$dir/web/kova-pb-dp.html" "$dist/kova-pb-dp-$version.html"
scripts/webapp-zip.sh "$dir/web/app/site" "$dist" "$version" >/dev/null
# The web app's page holds the same core as the page, so the page's notices are its notices too.
sbom_notices+=(--notices "page=$dir/web/kova-pb-dp.notices.json")
sbom_site=(--site "$dir/web/app/site")

if [ "$source_tree" != "$commit" ]; then
    {
        echo "NOT A RELEASE. These files were built from a work tree with uncommitted changes"
        echo "on top of commit $commit; the source archive holds the changed tracked files"
        echo "(snapshot $source_tree). Changes:"
        printf '%s\n' "$changes"
    } >"$dist/NOT-A-RELEASE.txt"
fi

say "SBOM: kova-pb-dp-$version.cdx.json"
tools/release/install.sh
node tools/release/write-sbom.js --dist "$dist" --version "$version" --commit "$source_tree" \
    --epoch "$SOURCE_DATE_EPOCH" --signed $signing --output "$dist/kova-pb-dp-$version.cdx.json" \
    "${sbom_exes[@]}" "${sbom_notices[@]}" "${sbom_site[@]}"

# The checksums come last, over every other file, in the C locale's order.
(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | sort | xargs -d '\n' sha256sum >SHA256SUMS)

say "dist/ ($(basename "$dist")):"
(cd "$dist" && ls -l --time-style=+ | awk 'NR > 1 { printf "  %9d  %s\n", $5, $NF }')
if [ -n "$signatures_from" ]; then
    echo "Signed with the signatures of $signatures_from: compare SHA256SUMS with that release's."
elif [ $signing = yes ]; then
    echo "Signed: every .exe (inside the zips and MSIs) and every .msi carries an Authenticode signature."
else
    echo "UNSIGNED: no KOVA_SIGN_PKCS12 and KOVA_SIGN_PASSWORD_FILE given; the .exe and .msi files carry no signature."
fi
if [ "$source_tree" != "$commit" ]; then
    echo "NOT A RELEASE: built with uncommitted changes (dist/NOT-A-RELEASE.txt)." >&2
fi
