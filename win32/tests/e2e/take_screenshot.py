# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes screenshots of the Windows program, typed through the X server in the Wine session
scripts/screenshot-windows.sh sets up: the converter window with P = 100 (Write) and the value
100000, and, given a second file name, the decoder window opened from the system menu with
86 A0 00 01 typed in Siemens order.

    take_screenshot.py PROGRAM.exe READER.exe OUTPUT.png [DECODER_OUTPUT.png]
"""

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
import win32_e2e_test as e2e  # noqa: E402  (the end-to-end test's reader, waits and actions)


def converter_screenshot(output):
    user = e2e.Win32EndToEndTest()
    user.window = e2e.Window()
    for entry, text in ((e2e.EDIT1, "100"), (e2e.EDIT6, "100000")):
        user.click(entry)
        user.keys("ctrl+a")
        user.type(text)
    user.expect("the converted boxes", EDIT5="64 80 00 00", EDIT8="A0 86 01 00")
    # The focus leaves the entries, so no text cursor shows.
    user.click(e2e.WRITE)
    subprocess.run(["import", "-window", e2e.Program.xid, output], check=True)
    print(f"wrote {output}")


def decoder_screenshot(output):
    user = e2e.Win32DecoderEndToEndTest()
    user.converter = e2e.Window("converter")
    user.window = e2e.Window("decoder")
    user.choose_menu_item()
    user.click(e2e.SIEMENS)
    user.retype("86 A0 00 01")
    user.expect("the decoded value", SIGNED="100000", UNSIGNED="100000", HEX="$000186A0",
                OTHER="A0 86 01 00")
    # The focus leaves the entry, so no text cursor shows.
    user.click(e2e.SIEMENS)
    subprocess.run(["import", "-window", e2e.x_windows(e2e.DECODER_CAPTION)[0], output],
                   check=True)
    print(f"wrote {output}")


def main(program, reader, output, decoder_output=None):
    e2e.PROGRAM, e2e.READER = program, reader
    e2e.Program.start()
    try:
        converter_screenshot(output)
        if decoder_output:
            decoder_screenshot(decoder_output)
    finally:
        e2e.Program.stop()


if __name__ == "__main__":
    main(*sys.argv[1:5])
