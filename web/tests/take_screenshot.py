# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes a picture of the page's window with P = 100 (Write) and the value 100000, typed as a
person would, in headless Chromium kept off the network: on a desktop, the window's panel; with
--phone, a phone's whole screen in portrait, the entries tapped and typed by its keyboard. With
--decoder, the decoder window's panel on a desktop, opened by its link, with the bytes
86 A0 00 01 typed in Siemens order.

Usage: take_screenshot.py PAGE OUTPUT.png [--phone | --decoder]"""

import argparse
import base64
import pathlib

from selenium.webdriver.common.keys import Keys

import screens
from chromium import Browser

PHONE = screens.Screen("phone", 390, 844, 2, True)
ENTRIES = (("Edit1", "100"), ("Edit6", "100000"))
DECODER_BYTES = "86 A0 00 01"


def type_on_desktop(browser):
    driver = browser.driver
    for entry, text in ENTRIES:
        browser.actions().click(driver.find_element("id", entry)).perform()
        browser.next_frames()
        browser.actions().key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
        browser.actions().send_keys(text).perform()


def type_on_phone(browser):
    for entry, text in ENTRIES:
        x, y = browser.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", entry)
        browser.tap(x, y)
        browser.driver.execute_script("document.activeElement.select()")
        browser.cdp("Input.insertText", {"text": text})  # what the on-screen keyboard sends


def type_into_decoder(browser):
    """Opens the decoder by its link, chooses Siemens order and types the bytes."""
    driver = browser.driver
    browser.actions().click(driver.find_element("id", "DecoderLink")).perform()
    browser.next_frames()
    browser.actions().click(driver.find_element("id", "TForm2-RadioGroup1Siemens")).perform()
    browser.actions().click(driver.find_element("id", "TForm2-Edit1")).send_keys(
        DECODER_BYTES).perform()
    shown = driver.execute_script(
        "return ['Edit2', 'Edit3', 'Edit4', 'Edit5', 'Label2'].map((name) => {"
        " const e = document.getElementById('TForm2-' + name); return e.value ?? e.textContent;"
        "})")
    if shown != ["100000", "100000", "$000186A0", "A0 86 01 00", ""]:
        raise SystemExit(f"the decoder shows {shown}, not the decoding of {DECODER_BYTES}")


def check_converter(driver):
    shown = driver.execute_script(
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
    args = parser.parse_args()
    with Browser() as browser:
        driver = browser.driver
        if args.phone:
            browser.emulate_screen(PHONE)
        driver.get(args.page.resolve().as_uri())
        if args.decoder:
            type_into_decoder(browser)
        else:
            (type_on_phone if args.phone else type_on_desktop)(browser)
            check_converter(driver)
        driver.execute_script("document.activeElement.blur()")
        browser.next_frames()
        if args.phone:
            shot = browser.cdp("Page.captureScreenshot", {"format": "png"})  # the whole screen
        else:
            x, y, width, height = driver.execute_script(
                "const r = document.querySelector('.form').getBoundingClientRect();"
                "return [r.left, r.top, r.width, r.height];")
            shot = browser.cdp("Page.captureScreenshot", {
                "format": "png",
                "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        args.output.write_bytes(base64.b64decode(shot["data"]))
    print(f"wrote {args.output}")


if __name__ == "__main__":
    main()
