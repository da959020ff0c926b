# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The page in one browser, with the few things a person does in it and what the tests read
back from it."""

import argparse
import base64
import json
import pathlib
import sys
import unittest

from selenium.webdriver.common.keys import Keys

import picture

STATE_SCRIPT = """
const value = (id) => document.getElementById(id).value;
const active = document.activeElement;
return {
    Edit1: value("Edit1"), Edit2: value("Edit2"), Edit5: value("Edit5"),
    Edit6: value("Edit6"), Edit8: value("Edit8"), Edit9: value("Edit9"),
    tooBig: document.getElementById("Label1").checkVisibility(
        {checkOpacity: true, checkVisibilityCSS: true}),
    itemIndex: [...document.querySelectorAll("#RadioGroup1 input")].findIndex((i) => i.checked),
    focus: active.id,
    selection: "selectionStart" in active && active.type !== "radio"
        ? [active.selectionStart, active.selectionEnd] : null,
};
"""

RECTS_SCRIPT = """
const form = document.querySelector(".form").getBoundingClientRect();
const rect = (element, origin) => {
    const r = element.getBoundingClientRect();
    return [r.left - origin.left, r.top - origin.top, r.width, r.height];
};
const rects = {form: [form.left, form.top, form.width, form.height]};
for (const [name, items] of arguments[0]) {
    const element = document.getElementById(name);
    const wasHidden = element.hidden;
    element.hidden = false;  // "to big" has its place even while hidden
    rects[name] = rect(element, form);
    element.hidden = wasHidden;
    for (const item of items) {
        rects[item] = rect(document.getElementById(item + "Item"), element.getBoundingClientRect());
    }
}
return rects;
"""


class PageSession:
    """The page in one browser, with the few things a person does in it."""

    def __init__(self, browser, page, model):
        self.browser = browser
        self.driver = browser.driver
        self.url = page.as_uri()
        self.model = model

    def load(self, url=None):
        # A blank page first: Chromium's start tab makes requests of its own.
        self.driver.get("about:blank")
        self.browser.network_requests()
        self.browser.console_messages()
        self.driver.get(url or self.url)

    def state(self):
        return self.driver.execute_script(STATE_SCRIPT)

    def element(self, element_id):
        return self.driver.find_element("id", element_id)

    def click(self, element_id):
        self.browser.actions().click(self.element(element_id)).perform()
        self.browser.next_frames()

    def keys(self, *keys):
        self.browser.actions().send_keys(*keys).perform()

    def ctrl(self, key):
        self.browser.actions().key_down(Keys.CONTROL).send_keys(key).key_up(Keys.CONTROL).perform()

    def set_clipboard(self, text):
        error = self.driver.execute_async_script(
            "const [text, done] = arguments;"
            "navigator.clipboard.writeText(text).then(() => done(null), (e) => done(String(e)));",
            text)
        if error:
            raise AssertionError(f"could not write the clipboard: {error}")

    def clear(self, entry_id):
        """Clicks into the entry, selects all of it and deletes it."""
        self.click(entry_id)
        self.ctrl("a")
        self.keys(Keys.DELETE)

    def retype(self, entry_id, text):
        self.clear(entry_id)
        if text:
            self.keys(text)

    def repaste(self, entry_id, text):
        self.clear(entry_id)
        if text:
            self.set_clipboard(text)
            self.ctrl("v")

    def choose(self, mode):
        """Selects the Write/Read item captioned `mode` unless it is selected."""
        group = next(c for c in self.model["controls"] if c["kind"] == "radiogroup")
        index = [item["text"] for item in group["items"]].index(mode)
        if self.state()["itemIndex"] != index:
            self.click(group["items"][index]["name"])

    def rects(self):
        names = [(c["name"], [i["name"] for i in c.get("items", [])])
                 for c in self.model["controls"]]
        return self.driver.execute_script(RECTS_SCRIPT, names)

    def screenshot(self, folder):
        """The window's panel, in device pixels."""
        x, y, width, height = self.rects()["form"]
        shot = self.browser.cdp("Page.captureScreenshot", {
            "format": "png",
            "clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}})
        path = pathlib.Path(folder) / "shot.png"
        path.write_bytes(base64.b64decode(shot["data"]))
        return picture.Picture(str(path))

    def drop_text(self, entry_id, text):
        """Drags text from elsewhere and drops it on the middle of the entry."""
        x, y = self.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", entry_id)
        data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
        for event in ("dragEnter", "dragOver", "drop"):
            self.browser.cdp("Input.dispatchDragEvent",
                             {"type": event, "x": x, "y": y, "data": data})
        self.browser.next_frames()


def run_page_tests(description, test_module):
    """Runs a page test module's tests: --page and --layout name the page and its layout model,
    which the module's tests read as its PAGE and MODEL; other arguments go to unittest."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--layout", type=pathlib.Path, required=True)
    args, rest = parser.parse_known_args()
    test_module.PAGE = args.page.resolve()
    test_module.MODEL = json.loads(args.layout.read_text(encoding="utf-8"))
    unittest.main(module=test_module, argv=[sys.argv[0], *rest], verbosity=2)
