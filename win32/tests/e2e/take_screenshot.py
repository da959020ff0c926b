# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes a screenshot of the Windows program's window with P = 100 (Write) and the value
100000, typed through the X server, in the Wine session scripts/screenshot-windows.sh sets up.

    take_screenshot.py PROGRAM.exe READER.exe OUTPUT.png
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import win32_e2e_test as e2e  # noqa: E402  (the end-to-end test's reader and waits)


def main(program, reader, output):
    e2e.READER = reader
    e2e.Window.reader = e2e.Reader()
    process = subprocess.Popen(["wine", program], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        e2e.wait_for(lambda: e2e.Window().read(), "the program's window")
        user = e2e.Win32EndToEndTest()
        user.window = e2e.Window()
        for entry, text in ((e2e.EDIT1, "100"), (e2e.EDIT6, "100000")):
            user.click(entry)
            user.keys("ctrl+a")
            user.type(text)
        user.expect("the converted boxes", EDIT5="64 80 00 00", EDIT8="A0 86 01 00")
        # The focus leaves the entries, so no text cursor shows.
        user.click(e2e.WRITE)
        xid = subprocess.run(["xdotool", "search", "--name", "^KOVA"], capture_output=True,
                             text=True, check=True).stdout.split()[0]
        subprocess.run(["import", "-window", xid, output], check=True)
        e2e.Window.reader.ask("close")
        process.wait(timeout=e2e.WAIT)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
        e2e.Window.reader.close()
    print(f"wrote {output}")


if __name__ == "__main__":
    main(*sys.argv[1:4])
