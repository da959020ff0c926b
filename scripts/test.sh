#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# The test command: installs what is missing, then runs the workflow "all" (CMakePresets.json),
# which configures and builds every tree (the Linux program's, also under ASan + UBSan, the
# fuzzer's, the Windows programs' for x64 and x86, the web page's) and runs every check as a
# CTest test, all in one CTest run on all processors: the unit, widget, stress, fuzz and
# end-to-end tests of each edition (the Windows programs under Wine, the page in Chromium,
# WebKit and Firefox), the release built, checked, built again elsewhere, signed, and its
# packages checked, and the lint (format, clang-tidy, workflows, browser compatibility, Python,
# licences, lintian). docs/testing.md lists them with their labels and times.
#
# With uncommitted changes a developer's run leaves the release's checks out (the workflow
# all-but-release): the release is a commit's. CI's checkout is always clean; there they run.
# The one step that cannot be a test: installing the packages that CMake and the tests need. On a
# machine that lacks them, the few that the Qt edition's trees need come first, and those trees
# build (the workflow all then finds them built) while the many others install.
set -euo pipefail
cd "$(dirname "$0")/.."

early_build=
if ! scripts/install-deps.sh --missing test >/dev/null; then
    scripts/install-deps.sh qt-trees
    mkdir -p build
    # A process group of its own (job control), ended with this script if the install fails.
    set -m
    (cmake --preset qt && cmake --build --preset qt) >build/qt-trees.log 2>&1 &
    early_build=$!
    set +m
    trap '[ -z "$early_build" ] || kill -- "-$early_build" 2>/dev/null || true' EXIT
fi
scripts/install-deps.sh test
if [ -n "$early_build" ]; then
    if ! wait "$early_build"; then
        early_build=
        cat build/qt-trees.log
        echo "Building the Qt edition's trees failed (above)." >&2
        exit 1
    fi
    early_build=
fi

workflow=all
if [ -n "$(git status --porcelain=v1 2>/dev/null)" ] && [ "${CI:-}" != true ]; then
    echo "The work tree has uncommitted changes: the release's checks are left out; commit to run them."
    workflow=all-but-release
fi
cmake --workflow --preset "$workflow"
echo "All tests passed in $((SECONDS / 60)) min $((SECONDS % 60)) s"
