"""Writes a picture of the page's window with P = 100 (Write) and the value 100000, typed as a
person would, in headless Chromium kept off the network.

Usage: take_screenshot.py PAGE OUTPUT.png"""

import base64
import pathlib
import sys

from selenium.webdriver.common.keys import Keys

from chromium import Browser


def main():
    page, output = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2])
    with Browser() as browser:
        driver = browser.driver
        driver.get(page.as_uri())
        for entry, text in (("Edit1", "100"), ("Edit6", "100000")):
            browser.actions().click(driver.find_element("id", entry)).perform()
            browser.next_frames()
            browser.actions().key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).perform()
            browser.actions().send_keys(text).perform()
        shown = driver.execute_script(
            "return ['Edit5', 'Edit8'].map((id) => document.getElementById(id).value)")
        if shown != ["64 80 00 00", "A0 86 01 00"]:
            raise SystemExit(f"the boxes show {shown}, not the conversions of 100 and 100000")
        driver.execute_script("document.activeElement.blur()")
        browser.next_frames()
        x, y, width, height = driver.execute_script(
            "const r = document.querySelector('.form').getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];")
        shot = browser.cdp("Page.captureScreenshot", {
            "format": "png",
            "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        output.write_bytes(base64.b64decode(shot["data"]))
    print(f"wrote {output}")


if __name__ == "__main__":
    main()
