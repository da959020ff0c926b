# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The page in one browser of any engine, with the few things a person does in it and what the
tests read back from it."""

import argparse
import base64
import json
import pathlib
import sys
import types
import unittest

from selenium.webdriver.common.keys import Keys

import engines
import picture
import screens
from selenium_browser import element_centre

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

# A request from the page to another address, which its policy must refuse before it is sent:
# gives the directive that refused it.
REFUSED_REQUEST_SCRIPT = """
const done = arguments[0];
document.addEventListener("securitypolicyviolation", (e) => done(e.effectiveDirective), {once: true});
fetch("http://127.0.0.1:9/").catch(() => {});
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
        self.driver = browser.driver  # Chromium's and WebKit's WebDriver; none for Firefox
        self.url = page.as_uri()
        self.model = model

    def has(self, capability):
        return capability in self.browser.capabilities

    def load(self, url=None):
        if self.has("cdp"):
            # A blank page first: Chromium's start tab makes requests of its own.
            self.browser.get("about:blank")
            self.browser.network_requests()
        self.browser.console_messages()
        self.browser.get(url or self.url)

    def run(self, script, *args):
        return self.browser.run(script, *args)

    def state(self):
        return self.run(STATE_SCRIPT)

    def element(self, element_id):
        return self.driver.find_element("id", element_id)

    def click(self, element_id):
        self.browser.click(element_id)

    def keys(self, *keys):
        self.browser.send_keys(*keys)

    def ctrl(self, key):
        self.browser.chord(Keys.CONTROL, key)

    def set_clipboard(self, text):
        error = self.browser.run_async(
            "const [text, done] = arguments;"
            "navigator.clipboard.writeText(text).then(() => done(null), (e) => done(String(e)));",
            text)
        if error:
            raise AssertionError(f"could not write the clipboard: {error}")

    def clear(self, entry_id):
        """Clicks into the entry, selects all of it and deletes it."""
        self.browser.retype(entry_id, "")

    def retype(self, entry_id, text):
        """Clicks into the entry, selects all of it, deletes it and types the text."""
        self.browser.retype(entry_id, text)

    def repaste(self, entry_id, text):
        self.clear(entry_id)
        if text:
            self.set_clipboard(text)
            self.ctrl("v")

    def reinsert(self, entry_id, text):
        """Replaces the entry's text as a paste does: through the clipboard where the driver
        reaches it, else as one inserted text (what an input method or a paste sends), for
        texts no key can type."""
        if self.has("clipboard"):
            self.repaste(entry_id, text)
            return
        self.clear(entry_id)
        if text:
            self.run("document.execCommand('insertText', false, arguments[0])", text)

    def choose(self, mode):
        """Selects the Write/Read item captioned `mode` unless it is selected."""
        group = next(c for c in self.model["controls"] if c["kind"] == "radiogroup")
        index = [item["text"] for item in group["items"]].index(mode)
        if self.state()["itemIndex"] != index:
            self.click(group["items"][index]["name"])

    def rects(self):
        names = [(c["name"], [i["name"] for i in c.get("items", [])])
                 for c in self.model["controls"]]
        return self.run(RECTS_SCRIPT, names)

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
        x, y = element_centre(self.browser, entry_id)
        data = {"items": [{"mimeType": "text/plain", "data": text}], "dragOperationsMask": 1}
        for event in ("dragEnter", "dragOver", "drop"):
            self.browser.cdp("Input.dispatchDragEvent",
                             {"type": event, "x": x, "y": y, "data": data})
        self.browser.next_frames()


class PageTestCase(unittest.TestCase):
    """A test of the page in the engine the run names, in the browser all the run's tests
    share. A test marked with engines.needs is skipped, before the page is loaded, where the
    engine's driver does not allow what it needs."""

    PAGE = None  # set by run_page_tests
    MODEL = None
    DECODER_MODEL = None  # the decoder window's layout model, where the run names it
    ENGINE = "chromium"
    # The window tests without a screen of their own run in: the browser's window as it starts.
    DESKTOP = screens.Screen("desktop browser window", 800, 600, 1, False)

    @property
    def browser(self):
        return engines.shared(self.ENGINE)

    def setUp(self):
        reason = engines.missing(self.browser, self)
        if reason:
            self.skipTest(reason)
        self.page = PageSession(self.browser, self.PAGE, self.MODEL)

    def show_desktop(self):
        """Back to the browser's window as it starts, after a test that showed another screen."""
        if self.browser.screen not in (None, self.DESKTOP):
            self.browser.show_screen(self.DESKTOP)


def run_page_tests(description, *test_modules):
    """Runs page test modules' tests in one browser: --page and --layout name the page and its
    layout model (--decoder-layout the decoder window's), --engine the browser engine
    (engines.ENGINES; default chromium); other arguments go to unittest."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--layout", type=pathlib.Path, required=True)
    parser.add_argument("--decoder-layout", type=pathlib.Path,
                        help="the decoder window's layout model, for its tests")
    parser.add_argument("--engine", choices=engines.ENGINES, default="chromium")
    args, rest = parser.parse_known_args()
    PageTestCase.PAGE = args.page.resolve()
    PageTestCase.MODEL = json.loads(args.layout.read_text(encoding="utf-8"))
    if args.decoder_layout:
        PageTestCase.DECODER_MODEL = json.loads(args.decoder_layout.read_text(encoding="utf-8"))
    PageTestCase.ENGINE = args.engine
    browser = engines.shared(args.engine)
    print(f"{args.engine} {browser.version}", file=sys.stderr)
    # The modules' tests as one module's, for unittest's own command line.
    tests = types.ModuleType("page_tests")
    for module in test_modules:
        module.PAGE, module.MODEL = PageTestCase.PAGE, PageTestCase.MODEL
        for name, value in vars(module).items():
            if isinstance(value, type) and issubclass(value, unittest.TestCase):
                setattr(tests, name, value)
    unittest.main(module=tests, argv=[sys.argv[0], *rest], verbosity=2)
