#!/bin/sh
# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
# Runs one widget test as a native Wayland client: a private headless Weston with a socket of its
# own in a private runtime folder, the test with QT_QPA_PLATFORM=wayland, then Weston stopped by
# its process id. Usage: run_under_weston.sh TEST-PROGRAM [ARGUMENTS...]
# Exit status 77 (skipped) when Weston or Qt's Wayland plugin is missing, except in CI, where the
# test command has installed them.
set -u

skip() {
    echo "$1 (scripts/install-deps.sh test installs it)"
    [ "${CI:-}" = true ] && exit 1
    echo "SKIPPED"
    exit 77
}
command -v weston >/dev/null || skip "weston missing"
ls /usr/lib/*/qt6/plugins/platforms/libqwayland*.so >/dev/null 2>&1 \
    || skip "Qt's Wayland platform plugin missing (qt6-wayland)"

runtime="$(mktemp -d)"  # mode 0700, as Wayland requires of XDG_RUNTIME_DIR
socket="kova-test-$$"
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --no-config \
    --shell=desktop-shell.so --socket="$socket" --idle-time=0 --log="$runtime/weston.log" &
weston_pid=$!
stop_weston() {
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap stop_weston EXIT
trap 'exit 1' INT TERM

# Weston creates the socket once it listens; 20 s is generous for a loaded machine.
tries=0
until [ -S "$runtime/$socket" ]; do
    if ! kill -0 "$weston_pid" 2>/dev/null || [ "$tries" -ge 2000 ]; then
        echo "Weston did not start:"
        cat "$runtime/weston.log"
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.01
done

# Qt 6.4's Wayland input method support dereferences the seat's text input, so a seatless
# compositor crashes it at the first key event: no input method here.
# A sanitizer build reports leaks; those of Qt's Wayland client are listed in lsan.supp (full
# stacks on allocation, so that the list can name Qt's functions).
# The test's output is written as it comes, so that a test stopped by its time-out shows how far
# it got; a copy is kept to look for the race below.
run_test() {
    {
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
        LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0" \
        XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE=none \
            "$@" 2>&1
        echo $? >"$runtime/status"
    } | tee "$runtime/test.log"
    return "$(cat "$runtime/status")"
}

# Qt 6.4's Wayland client can destroy a window's frame callback on the main thread while its
# frame-event thread dispatches the same callback (a race known upstream); libwayland then
# aborts on the callback's reference count. A window closing just as a frame completes hits it,
# rarely, and more often on a loaded machine. A test that ends that way, and only that way, runs
# once more; any other failure, or the same one twice, fails.
frame_callback_race="wl_proxy_unref: Assertion \`proxy->refcount > 0' failed"
run_test "$@" && exit 0
status=$?
if grep -qF "$frame_callback_race" "$runtime/test.log"; then
    echo "--- Qt's Wayland frame-callback race (libwayland: $frame_callback_race): running the test once more"
    run_test "$@"
    exit
fi
exit "$status"
