# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""A private X display: Xvfb on a display number it picks itself (-displayfd), no TCP, and no
reset when its last client leaves (a reset drops a connection arriving at that moment). Every
test that needs an X display gets it from here, from Python or from the shell:

  x_display.py start FOLDER [--screen WxHxD]   starts one that outlives this command; writes
                                               FOLDER/display (":N") and FOLDER/xvfb.pid
  x_display.py stop FOLDER                     stops the one started into FOLDER, by its pid
  x_display.py run [--screen WxHxD] -- COMMAND...   runs COMMAND with DISPLAY set to a new one,
                                               which ends with it; exits with COMMAND's status
"""

import argparse
import os
import select
import signal
import subprocess
import sys
import time

DEFAULT_SCREEN = "1600x1200x24"
START_TIMEOUT = 20.0  # seconds; generous for a loaded machine
STOP_TIMEOUT = 5.0


def command(screen, display_fd):
    return ["Xvfb", "-displayfd", str(display_fd), "-screen", "0", screen, "-nolisten", "tcp",
            "-noreset"]


def start(screen=DEFAULT_SCREEN, spawn=None, **popen_arguments):
    """Starts Xvfb and returns (its process, the display name ":N"). spawn(argv, pass_fds)
    starts it where the caller keeps its processes (default: subprocess.Popen with
    popen_arguments)."""
    if spawn is None:
        def spawn(argv, pass_fds):
            return subprocess.Popen(argv, pass_fds=pass_fds, **popen_arguments)
    read_end, write_end = os.pipe()
    try:
        process = spawn(command(screen, write_end), pass_fds=(write_end,))
        os.close(write_end)
        write_end = None
        number = _read_display_number(read_end, process)
    finally:
        if write_end is not None:
            os.close(write_end)
        os.close(read_end)
    return process, ":" + number


def _read_display_number(fd, process):
    data = b""
    deadline = time.monotonic() + START_TIMEOUT
    while not data.endswith(b"\n"):
        if process.poll() is not None:
            raise RuntimeError(f"Xvfb ended early with status {process.returncode}")
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            process.kill()
            raise TimeoutError("timed out waiting for Xvfb's display number")
        ready, _, _ = select.select([fd], [], [], min(remaining, 0.1))
        if ready:
            chunk = os.read(fd, 64)
            if not chunk:
                raise RuntimeError("Xvfb closed its display pipe without a number")
            data += chunk
    return data.decode().strip()


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(STOP_TIMEOUT)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def _start_into(folder, screen):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "xvfb.log"), "wb") as log:
        # A session of its own: it outlives this command and the test that started it.
        process, display = start(screen, stdin=subprocess.DEVNULL, stdout=log,
                                 stderr=subprocess.STDOUT, start_new_session=True)
    with open(os.path.join(folder, "xvfb.pid"), "w") as pid_file:
        pid_file.write(f"{process.pid}\n")
    with open(os.path.join(folder, "display"), "w") as display_file:
        display_file.write(display + "\n")
    print(f"X display {display} (Xvfb {process.pid}, {screen})")


def stop_pid(pid):
    """Ends a process that is not this one's child, by its pid: SIGTERM, then SIGKILL should it
    outlive STOP_TIMEOUT."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    deadline = time.monotonic() + STOP_TIMEOUT
    while time.monotonic() < deadline:
        try:
            # Reaped by its parent, or a zombie of a parent already gone: either way ended.
            with open(f"/proc/{pid}/stat") as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return
        except OSError:
            return
        time.sleep(0.02)
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def _stop_in(folder):
    try:
        with open(os.path.join(folder, "xvfb.pid")) as pid_file:
            pid = int(pid_file.read())
    except FileNotFoundError:
        return
    stop_pid(pid)


def _run(screen, argv):
    process, display = start(screen, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    try:
        return subprocess.call(argv, env=dict(os.environ, DISPLAY=display))
    finally:
        stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parts = parser.add_subparsers(dest="action", required=True)
    for name in ("start", "run"):
        part = parts.add_parser(name)
        part.add_argument("--screen", default=DEFAULT_SCREEN)
        if name == "start":
            part.add_argument("folder")
        else:
            part.add_argument("argv", nargs=argparse.REMAINDER)
    parts.add_parser("stop").add_argument("folder")
    arguments = parser.parse_args()
    if arguments.action == "start":
        _start_into(arguments.folder, arguments.screen)
    elif arguments.action == "stop":
        _stop_in(arguments.folder)
    else:
        argv = arguments.argv[1:] if arguments.argv[:1] == ["--"] else arguments.argv
        if not argv:
            parser.error("run needs a command")
        return _run(arguments.screen, argv)
    return 0


if __name__ == "__main__":
    sys.exit(main())
