#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Fails on any difference from .clang-format and on any clang-tidy finding (.clang-tidy) in our
# own sources. Takes a configured and built build folder (default build/dev) for its
# compile_commands.json and generated headers. The Windows front end (win32/) is checked against
# the MinGW-w64 cross build's database (build/windows-release, built by scripts/win32-tests.sh),
# when it is there. The CI service's workflow files are checked against their schema. The web
# page's and the web app's style and scripts are checked against the browsers they are made for
# (web/.browserslistrc).
# Every file states its licence (reuse lint), and the release's Debian package passes Debian's
# checker. The Python scripts and tests have no unused import, undefined name or dead f-string
# (pyflakes).
# Usage: scripts/lint.sh [BUILD] [PART...]   PART: format, native (clang-tidy of the Linux
# build), windows (clang-tidy of win32/), workflows, web, python, reuse, lintian (the .deb in
# dist/, which scripts/release.sh writes); all of them when none is named.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
shift || true
# clang-tidy's parallel jobs: the processors CTest gave this check, or all of them.
jobs=${KOVA_TEST_PROCESSORS:-$(nproc)}

check_format() {
    local sources
    mapfile -t sources < <(git ls-files '*.cpp' '*.h')
    clang-format --dry-run --Werror "${sources[@]}"
    echo "clang-format: ${#sources[@]} files formatted as .clang-format says"
}

check_python() {
    local scripts
    mapfile -t scripts < <(git ls-files '*.py')
    pyflakes3 "${scripts[@]}"
    echo "pyflakes: no findings in ${#scripts[@]} Python files"
}

# Every translation unit of ours in the compile database; moc/uic output is Qt's, not ours.
tidy_native() {
    run-clang-tidy-14 -quiet -p "$build" -j "$jobs" "$PWD/(core|window_behaviour|qt|win32|testing)/(?!.*_autogen).*\\.cpp\$" \
        >"$build/clang-tidy.log" 2>&1 || {
        grep -E 'warning:|error:' -A3 "$build/clang-tidy.log" || cat "$build/clang-tidy.log"
        exit 1
    }
    echo "clang-tidy: no findings ($(grep -c '"file"' "$build/compile_commands.json") units in the database)"
}

# win32/: clang reads the cross build's database as a MinGW-w64 target, with MinGW's C++ headers.
tidy_windows() {
    local windows_build=build/windows-release mingw_cxx mingw_args dir
    if [ ! -f "$windows_build/compile_commands.json" ]; then
        echo "clang-tidy: $windows_build not built; win32/ checked by clang-format only"
        return
    fi
    mingw_cxx=$(x86_64-w64-mingw32-g++-posix -print-file-name=include/c++)
    mingw_args=(-extra-arg=--target=x86_64-w64-mingw32)
    for dir in "$mingw_cxx" "$mingw_cxx/x86_64-w64-mingw32" "$mingw_cxx/backward"; do
        mingw_args+=("-extra-arg=-isystem$dir")
    done
    run-clang-tidy-14 -quiet -p "$windows_build" -j "$jobs" "${mingw_args[@]}" \
        "$PWD/win32/.*\\.cpp\$" >"$windows_build/clang-tidy.log" 2>&1 || {
        grep -E 'warning:|error:' -A3 "$windows_build/clang-tidy.log" || cat "$windows_build/clang-tidy.log"
        exit 1
    }
    echo "clang-tidy: no findings in win32/ (MinGW-w64 database $windows_build)"
}

# The CI service's workflows, against the schema of GitHub's workflow files.
check_workflows() {
    local workflow
    tools/release/install.sh
    for workflow in .github/workflows/*.yml; do
        tools/release/node_modules/.bin/action-validator "$workflow"  # prints the errors, fails on any
    done
    echo "action-validator: $(ls .github/workflows/*.yml | wc -l) workflows valid"
}

# Every file of the repository with its copyright and licence (REUSE: SPDX headers, .reuse/dep5).
check_reuse() {
    reuse lint --quiet || { reuse lint | tail -n 30; exit 1; }
    echo "reuse lint: every file states its copyright and licence"
}

# Debian's checker on the release's package, every tag shown (pedantic, informational and
# experimental ones too) and every tag a failure; docs/linux.md says why none is overridden.
check_lintian() {
    local debs
    mapfile -t debs < <(ls dist/*.deb 2>/dev/null)
    if [ ${#debs[@]} -eq 0 ]; then
        echo "lintian: no .deb in dist/ (scripts/release.sh writes it)" >&2
        exit 1
    fi
    # As root lintian says so on stderr; that is all it says there when it passes.
    lintian --pedantic --display-info --display-experimental --fail-on error,warning,info,pedantic,experimental \
        "${debs[@]}" 2> >(grep -v 'running with root privileges' >&2)
    echo "lintian: no tags on ${debs[*]##*/}"
}

# The page's style and script against the browser baseline, with the caniuse and browser
# compatibility data that tools/web/package-lock.json pins, read offline: stylelint with
# stylelint-no-unsupported-browser-features (doiuse) for the style, ESLint with
# eslint-plugin-compat for the script, and the compiled core's own script when it is built.
check_web() {
    local scripts=(web/page/*.js web/app/app.js) core=build/web/web/kova_web_core.js
    local worker=build/web/web/app/site/sw.js
    tools/web/install.sh
    if [ -f "$core" ]; then
        scripts+=("$core")
    else
        echo "compat: $core not built; the page's own script checked without it"
    fi
    # The service worker as built: its template (web/app/service_worker.js) waits for the release.
    if [ -f "$worker" ]; then
        scripts+=("$worker")
    else
        echo "compat: $worker not built; the web app's service worker not checked"
    fi
    export BROWSERSLIST_IGNORE_OLD_DATA=1  # the pinned data is the check's, not the newest
    # The baseline for every file checked, the built ones outside web/ too.
    export BROWSERSLIST_CONFIG=web/.browserslistrc
    tools/web/node_modules/.bin/stylelint --config tools/web/stylelint.config.mjs web/page/*.css web/app/*.css
    tools/web/node_modules/.bin/eslint --config tools/web/eslint.config.mjs "${scripts[@]}"
    echo "compat: the page's style and ${#scripts[@]} scripts use nothing the browser baseline lacks ($(grep -v '^#' web/.browserslistrc | grep -c .) browserslist queries)"
}

for part in ${*:-format native windows workflows web python reuse lintian}; do
    case $part in
        format) check_format ;;
        native) tidy_native ;;
        windows) tidy_windows ;;
        workflows) check_workflows ;;
        web) check_web ;;
        python) check_python ;;
        reuse) check_reuse ;;
        lintian) check_lintian ;;
        *) echo "lint: no part '$part' (format, native, windows, workflows, web, python, reuse, lintian)" >&2; exit 2 ;;
    esac
done
