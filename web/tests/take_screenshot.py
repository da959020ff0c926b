# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes a picture of the page's window with P = 100 (Write) and the value 100000, typed as a
person would, in a browser kept off the network (headless Chromium unless --engine names another,
engines.py): on a desktop, the window's panel; with --phone, a phone's whole screen in portrait,
the entries tapped and typed by its keyboard where the engine's driver has a finger (else clicked
and typed). With --decoder, the decoder window's panel on a desktop, opened by its link, with the
bytes 86 A0 00 01 typed in Siemens order.

Usage: take_screenshot.py PAGE OUTPUT.png [--phone | --decoder] [--engine ENGINE]"""

import argparse
import pathlib

import engines
import screens
from selenium_browser import element_centre

PHONE = screens.Screen("phone", 390, 844, 2, True)
ENTRIES = (("Edit1", "100"), ("Edit6", "100000"))
DECODER_BYTES = "86 A0 00 01"
DECODER_SCRIPT = """
return ["Edit2", "Edit3", "Edit4", "Edit5", "Label2"].map((name) => {
    const e = document.getElementById("TForm2-" + name);
    return e.value ?? e.textContent;
});
"""
PANEL_SCRIPT = """
const r = document.querySelector(".form").getBoundingClientRect();
return [r.left, r.top, r.width, r.height];
"""


def type_on_desktop(browser):
    for entry, text in ENTRIES:
        browser.retype(entry, text)


def type_on_phone(browser):
    for entry, text in ENTRIES:
        browser.tap(*element_centre(browser, entry))
        browser.run("document.activeElement.select()")
        browser.insert_text(text)  # what the on-screen keyboard sends


def type_into_decoder(browser):
    """Opens the decoder by its link, chooses Siemens order and types the bytes."""
    browser.click("DecoderLink")
    browser.click("TForm2-RadioGroup1Siemens")
    browser.retype("TForm2-Edit1", DECODER_BYTES)
    shown = browser.run(DECODER_SCRIPT)
    if shown != ["100000", "100000", "$000186A0", "A0 86 01 00", ""]:
        raise SystemExit(f"the decoder shows {shown}, not the decoding of {DECODER_BYTES}")


def type_into_converter(browser, by_touch):
    (type_on_phone if by_touch else type_on_desktop)(browser)
    shown = browser.run(
        "return ['Edit5', 'Edit8'].map((id) => document.getElementById(id).value)")
    if shown != ["64 80 00 00", "A0 86 01 00"]:
        raise SystemExit(f"the boxes show {shown}, not the conversions of 100 and 100000")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("output", type=pathlib.Path)
    shown = parser.add_mutually_exclusive_group()
    shown.add_argument("--phone", action="store_true")
    shown.add_argument("--decoder", action="store_true")
    parser.add_argument("--engine", choices=engines.ENGINES, default="chromium")
    args = parser.parse_args()
    browser = engines.start(args.engine)
    try:
        by_touch = args.phone and "touch" in browser.capabilities
        if args.phone:
            browser.show_screen(PHONE)
        browser.get(args.page.resolve().as_uri())
        if args.decoder:
            type_into_decoder(browser)
        else:
            type_into_converter(browser, by_touch)
        browser.run("document.activeElement.blur()")
        browser.next_frames()
        # The whole screen on a phone, the window's panel on a desktop.
        args.output.write_bytes(browser.screenshot(None if args.phone else browser.run(PANEL_SCRIPT)))
    finally:
        browser.close()
    print(f"wrote {args.output}")


if __name__ == "__main__":
    main()
