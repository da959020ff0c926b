# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end tests of the decoder window in kova-pb-dp.html, in real headless Chromium kept off
the network: reaching it from the converter window and going back (by mouse, keyboard, touch and
the browser's Back and Forward buttons), the shared table of decoder cases typed key by key, the
reason line and its announcements, the places of the controls on desktops and on phones and
tablets, the Tab order and the accessible names; and that the converter window is as it was.

Usage: decoder_test.py --page PATH --layout tform2_layout.json --main-layout tform1_layout.json
       [unittest options]"""

import argparse
import json
import pathlib
import sys
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "testing"))

import expected  # noqa: E402
import expected_decoding  # noqa: E402
import picture  # noqa: E402
import screens  # noqa: E402
from chromium import Browser  # noqa: E402
from page_session import PageSession  # noqa: E402
from text_contrast import contrast, rgb, text_contrasts  # noqa: E402

FRAGMENT = "#hex-to-decimal"  # the decoder's address within the page
PREFIX = "TForm2-"  # the decoder's controls' ids: their stored names after it
BOXES = ("Edit2", "Edit3", "Edit4", "Edit5")  # signed, unsigned, hex, other order
MIN_CONTRAST = 4.5  # WCAG AA for normal text
MIN_COLOUR_SHARE = 0.6  # of a box's inside: the rest is text
BTN_FACE = (0xF0, 0xF0, 0xF0)
WHITE = (0xFF, 0xFF, 0xFF)
PLACE_TOLERANCE = 0.02  # CSS pixels: layout rounds to 1/64 px
SCALE_TOLERANCE = 1e-4
TOUCH_TARGET = 24  # CSS pixels: the smallest target for a finger (WCAG 2.2, target size)
DESKTOP = screens.Screen("desktop", 800, 600, 1, False)  # the browser window of the other tests

PAGE = None  # set from the command line
MODEL = None  # the decoder window's layout model
MAIN_MODEL = None  # the converter window's
CASES = json.loads((ROOT / "testing" / "decoder_cases.json").read_text(encoding="utf-8"))["cases"]

STATE_SCRIPT = """
const [prefix, boxes] = arguments;
const control = (name) => document.getElementById(prefix + name);
const active = document.activeElement;
const decoder = control("Edit1");
return {
    view: decoder ? "decoder" : document.getElementById("Edit1") ? "converter" : "none",
    title: document.title,
    hash: location.hash,
    historyLength: history.length,
    entry: decoder && decoder.value,
    boxes: decoder && boxes.map((name) => control(name).value),
    reason: decoder && control("Label2").textContent,
    otherCaption: decoder && control("Label7").textContent,
    itemIndex: decoder && [...control("RadioGroup1").querySelectorAll("input")].findIndex(
        (item) => item.checked),
    focus: active.id,
    selection: "selectionStart" in active && active.type !== "radio"
        ? [active.selectionStart, active.selectionEnd] : null,
};
"""

# Each link of the view shown, the panel, and the viewport, in CSS pixels.
LINKS_SCRIPT = """
const box = (e) => {
    const r = e.getBoundingClientRect();
    return [r.left, r.top, r.width, r.height];
};
const shown = {checkOpacity: true, checkVisibilityCSS: true};
return {
    panel: box(document.querySelector(".form")),
    viewport: [innerWidth, innerHeight],
    links: Object.fromEntries([...document.querySelectorAll(".page-links a")].map(
        (a) => [a.id, {rect: box(a), text: a.textContent, color: getComputedStyle(a).color,
                       visible: a.checkVisibility(shown)}])),
};
"""


def control(name):
    return next(c for c in MODEL["controls"] if c["name"] == name)


def item_texts():
    return [item["text"] for item in control("RadioGroup1")["items"]]


def inside(inner, outer, tolerance=PLACE_TOLERANCE):
    x, y, width, height = inner
    left, top, outer_width, outer_height = outer
    return (x >= left - tolerance and y >= top - tolerance
            and x + width <= left + outer_width + tolerance
            and y + height <= top + outer_height + tolerance)


def overlap(a, b, tolerance=PLACE_TOLERANCE):
    """Whether two rectangles share more than a rounding's width."""
    return not (a[0] + a[2] <= b[0] + tolerance or b[0] + b[2] <= a[0] + tolerance
                or a[1] + a[3] <= b[1] + tolerance or b[1] + b[3] <= a[1] + tolerance)


BROWSER = None  # one browser for every test: each sets its screen and loads the page afresh


def setUpModule():
    global BROWSER
    BROWSER = Browser()
    BROWSER.cdp("Browser.grantPermissions", {
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


def tearDownModule():
    BROWSER.close()


class DecoderSession(PageSession):
    """The page with the few things a person does to reach, use and leave the decoder."""

    # The byte order item selected when the page was last read or clicked: a choice that is
    # already made needs no click (nor a question to the browser).
    chosen = None

    def state(self):
        state = self.driver.execute_script(STATE_SCRIPT, PREFIX, BOXES)
        self.chosen = state["itemIndex"]
        return state

    def load(self, url=None):
        self.chosen = None
        super().load(url)

    # Keys and clicks may move the choice: it is unknown until the page is read again.
    def keys(self, *keys):
        self.chosen = None
        super().keys(*keys)

    def click(self, element_id):
        self.chosen = None
        super().click(element_id)

    def decoder(self, name):
        return self.element(PREFIX + name)

    def open_by_click(self):
        self.click("DecoderLink")

    def back_by_click(self):
        self.click("ConverterLink")

    def type_entry(self, text, order=None, into_entry=True):
        """Chooses the byte order `order` ("device" or "Siemens") when given and not chosen,
        clicks into the bytes entry, deletes its text and types `text` key by key: as one run
        of input, as a person's hand goes from the mouse to the keys."""
        actions = self.browser.actions()
        if order is not None:
            index = expected_decoding.ORDERS.index(order)
            item = self.decoder(control("RadioGroup1")["items"][index]["name"])
            if self.chosen != index if self.chosen is not None else not item.is_selected():
                actions.click(item)
                self.chosen = index
        if into_entry:
            actions.click(self.decoder("Edit1"))
            actions.key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL)
            actions.send_keys(Keys.DELETE)
            if text:
                actions.send_keys(text)
        actions.perform()

    def choose(self, order):
        """Clicks the byte order item of `order` ("device" or "Siemens") unless it is
        selected."""
        self.type_entry(None, order, into_entry=False)

    def links(self):
        return self.driver.execute_script(LINKS_SCRIPT)

    def rects(self):
        """The panel's place and size ("form") and each control's and radio item's relative to
        the panel, keyed by stored names: what the screenshot takes its clip from."""
        shown = screens.geometry(self.driver, MODEL, PREFIX)
        return {"form": shown["form"], **shown["controls"]}


class DecoderTestCase(unittest.TestCase):
    SCREEN = DESKTOP

    def setUp(self):
        BROWSER.emulate_screen(self.SCREEN)
        self.page = DecoderSession(BROWSER, PAGE, MODEL)
        self.page.load()

    def expect_shown(self, entry, order, state=None):
        """The boxes, the reason line and the other order's caption show what the decoding
        model gives for the entry typed in `order`."""
        state = state or self.page.state()
        shown = expected_decoding.decode(entry, order)
        other_caption = item_texts()[1 - expected_decoding.ORDERS.index(order)]
        self.assertEqual((state["entry"], state["boxes"], state["reason"], state["otherCaption"]),
                         (entry, [shown.signed, shown.unsigned, shown.hex, shown.other],
                          shown.reason, other_caption), f"{entry!r} in {order} order")

    def expect_decoder_at_start(self, state):
        self.assertEqual(state["view"], "decoder")
        self.assertEqual(state["title"], MODEL["caption"])
        self.assertEqual(state["hash"], FRAGMENT)
        self.assertEqual((state["entry"], state["boxes"], state["reason"]),
                         ("", ["", "", "", ""], ""))
        self.assertEqual(state["otherCaption"], control("Label7")["text"])
        self.assertEqual(state["itemIndex"], control("RadioGroup1")["itemIndex"])

    def expect_converter(self, state):
        self.assertEqual(state["view"], "converter")
        self.assertEqual(state["title"], MAIN_MODEL["caption"])
        self.assertEqual(state["hash"], "")

    def expect_nothing_else_happened(self):
        """No console message, and no request but for the page itself: moving between its
        views loads nothing."""
        self.assertEqual(BROWSER.console_messages(), [])
        self.assertLessEqual(set(BROWSER.network_requests()), {self.page.url})


class ReachTest(DecoderTestCase):
    def test_open_and_back_with_the_mouse(self):
        page = self.page
        # The page starts with the converter window alone (the decoder's controls are not in
        # the document) and the link to the decoder below it, outside it and readable.
        self.expect_converter(page.state())
        shown = page.links()
        link = shown["links"]["DecoderLink"]
        self.assertTrue(link["visible"])
        self.assertEqual(link["text"], "HEX -> decimal")
        self.assertGreaterEqual(link["rect"][1], shown["panel"][1] + shown["panel"][3])
        self.assertGreaterEqual(contrast(rgb(link["color"]), BTN_FACE), MIN_CONTRAST)
        element = page.element("DecoderLink")
        self.assertEqual(element.get_attribute("accesskey"), "h")
        self.assertEqual(element.accessible_name, "HEX -> decimal")

        page.retype("Edit6", "100000")
        main_before = screens.geometry(page.driver, MAIN_MODEL)
        self.assertEqual(BROWSER.network_requests(), [page.url])
        # A page that reports any breach of its security policy to the test.
        page.driver.execute_script(
            "window.violations = [];"
            "document.addEventListener('securitypolicyviolation',"
            " (e) => window.violations.push(e.effectiveDirective));")
        page.open_by_click()
        state = page.state()
        self.expect_decoder_at_start(state)
        self.assertEqual(state["focus"], PREFIX + "Edit1")  # as a window opens: ready to type
        opened_at = state["historyLength"]
        page.keys("A0 86 01 00")
        self.expect_shown("A0 86 01 00", "device")

        page.back_by_click()
        state = page.state()
        self.expect_converter(state)
        # The link goes back, as the Back button does: it adds no entry to the history.
        self.assertEqual(state["historyLength"], opened_at)
        self.assertEqual(state["focus"], "DecoderLink")
        # The converter window as it was left: its texts, its boxes, every place.
        self.assertEqual(screens.geometry(page.driver, MAIN_MODEL), main_before)
        converter = PageSession(BROWSER, PAGE, MAIN_MODEL).state()
        self.assertEqual((converter["Edit6"], converter["Edit8"], converter["Edit9"]),
                         ("100000", "A0 86 01 00", "86 A0 00 01"))
        page.retype("Edit1", "100")
        converter = PageSession(BROWSER, PAGE, MAIN_MODEL).state()
        self.assertEqual((converter["Edit5"], converter["Edit2"]),
                         (expected.opcode("100", "Write").device,
                          expected.opcode("100", "Write").siemens))

        # The browser's Forward and Back buttons move between the two, each as it was left.
        page.driver.forward()
        BROWSER.next_frames()
        state = page.state()
        self.assertEqual((state["view"], state["title"]), ("decoder", MODEL["caption"]))
        self.expect_shown("A0 86 01 00", "device", state)
        page.driver.back()
        BROWSER.next_frames()
        self.expect_converter(page.state())
        self.assertEqual(page.driver.execute_script("return window.violations"), [])
        self.expect_nothing_else_happened()

    def test_open_and_back_with_the_keyboard(self):
        page = self.page
        # Tab goes on from the window's last control through the links below it, and Enter
        # follows the decoder's.
        page.click("RadioGroup1Write")  # the window's last tab stop
        page.keys(Keys.TAB)
        self.assertEqual(page.state()["focus"], "LicencesLink")
        page.keys(Keys.TAB)
        self.assertEqual(page.state()["focus"], "DecoderLink")
        page.keys(Keys.ENTER)
        BROWSER.next_frames()
        state = page.state()
        self.expect_decoder_at_start(state)
        self.assertEqual(state["focus"], PREFIX + "Edit1")
        page.keys("FF FF FF FF")
        self.expect_shown("FF FF FF FF", "device")
        # Tab runs through the window's controls to the link back, which Enter follows.
        for _ in range(len(MODEL["tabOrder"])):
            page.keys(Keys.TAB)
        self.assertEqual(page.state()["focus"], "ConverterLink")
        page.keys(Keys.ENTER)
        BROWSER.next_frames()
        state = page.state()
        self.expect_converter(state)
        self.assertEqual(state["focus"], "DecoderLink")
        # The link's access key, from anywhere in the page (Alt+H in Chromium on Linux and
        # Windows), opens the decoder again, with what was typed in it.
        page.click("Edit6")
        page.browser.actions().key_down(Keys.ALT).send_keys("h").key_up(Keys.ALT).perform()
        BROWSER.next_frames()
        state = page.state()
        self.assertEqual((state["view"], state["focus"]), ("decoder", PREFIX + "Edit1"))
        self.expect_shown("FF FF FF FF", "device", state)
        self.expect_nothing_else_happened()

    def test_the_address_keeps_the_view(self):
        page = self.page
        # Opened at the decoder's address (a bookmark, a reload), the page shows the decoder.
        page.load(page.url + FRAGMENT)
        state = page.state()
        self.expect_decoder_at_start(state)
        page.type_entry("86 A0 00 01")
        page.choose("Siemens")
        page.driver.refresh()
        self.expect_decoder_at_start(page.state())
        # With no converter before it in the history, the link back leads to the converter.
        page.back_by_click()
        self.expect_converter(page.state())
        self.assertEqual(BROWSER.console_messages(), [])
        # Where script cannot run, nothing decodes and no link offers the decoder: the page
        # shows the converter window alone, even at the decoder's address (and the licences,
        # which need no script).
        BROWSER.cdp("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            page.load(page.url + FRAGMENT)
            shown = page.driver.execute_script(
                "return [...document.querySelectorAll('.form, .page-links a')].filter("
                "(e) => e.checkVisibility()).map((e) => e.id)")
        finally:
            BROWSER.cdp("Emulation.setScriptExecutionDisabled", {"value": False})
        self.assertEqual(shown, [MAIN_MODEL["className"], "LicencesLink"])


class DecodingTest(DecoderTestCase):
    def setUp(self):
        super().setUp()
        self.page.open_by_click()

    def test_shared_table_in_both_byte_orders(self):
        # Each entry typed key by key in the table's byte order, then decoded again by a click
        # on the other order.
        for case in CASES:
            with self.subTest(entry=case["entry"], order=case["order"]):
                self.page.type_entry(case["entry"], case["order"])
                state = self.page.state()
                self.assertEqual(
                    (state["boxes"], state["reason"]),
                    ([case["signed"], case["unsigned"], case["hex"], case["other"]],
                     case["reason"]))
                self.expect_shown(case["entry"], case["order"], state)
                other = expected_decoding.ORDERS[
                    1 - expected_decoding.ORDERS.index(case["order"])]
                self.page.choose(other)
                self.expect_shown(case["entry"], other)
        # Only a new choice decodes: a click on the order already chosen runs nothing, and the
        # arrow keys move the choice and decode.
        page = self.page
        page.type_entry("12 34 56 78", "device")
        page.driver.execute_script(
            "document.getElementById(arguments[0]).value = 'marker'", PREFIX + "Edit2")
        page.click(PREFIX + "RadioGroup1Device")
        self.assertEqual(page.state()["boxes"][0], "marker")
        page.keys(Keys.ARROW_DOWN)
        state = page.state()
        self.assertEqual(state["itemIndex"], 1)
        self.expect_shown("12 34 56 78", "Siemens", state)
        page.keys(Keys.ARROW_UP)
        self.expect_shown("12 34 56 78", "device")
        self.assertEqual(BROWSER.console_messages(), [])

    def test_reasons_announced_and_readable(self):
        page = self.page
        # The reason line is a polite live region: a screen reader reads each new reason after
        # what is being typed.
        label = page.decoder("Label2")
        node = BROWSER.cdp("DOM.describeNode", {"objectId": self.object_id(label)})["node"]
        tree = BROWSER.cdp("Accessibility.getPartialAXTree",
                           {"backendNodeId": node["backendNodeId"], "fetchRelatives": False})
        status = tree["nodes"][0]
        properties = {p["name"]: p["value"]["value"] for p in status.get("properties", [])}
        self.assertEqual(status["role"]["value"], "status")
        self.assertEqual((properties.get("live"), properties.get("atomic")), ("polite", True))
        # Each new reason is written once: keys that keep the reason announce nothing again.
        page.driver.execute_script("""
            window.reasonChanges = [];
            new MutationObserver(() => window.reasonChanges.push(arguments[0].textContent))
                .observe(arguments[0], {childList: true, characterData: true, subtree: true});
        """, label)
        page.click(PREFIX + "Edit1")
        page.keys("A0 8G")  # the reason comes with the G and stays with what follows
        page.keys(" 01 00")
        page.keys(Keys.BACKSPACE * 7, "6 01 00")  # back to "A0 8", then right
        changes = page.driver.execute_script("return window.reasonChanges")
        self.assertEqual(changes, ["8 hex digits needed, 1 found", "8 hex digits needed, 2 found",
                                   "8 hex digits needed, 3 found",
                                   '"G" at position 5 is not a hex digit',
                                   "8 hex digits needed, 3 found",
                                   "8 hex digits needed, 4 found",
                                   "8 hex digits needed, 5 found",
                                   "8 hex digits needed, 6 found",
                                   "8 hex digits needed, 7 found", ""])
        self.expect_shown("A0 86 01 00", "device")
        # Every reason of the table fits its line, in dark red.
        width = control("Label2")["rect"][2]
        for reason in {case["reason"] for case in CASES} - {""}:
            text_width = page.driver.execute_script("""
                const label = document.getElementById(arguments[0]);
                label.textContent = arguments[1];
                const range = document.createRange();
                range.selectNodeContents(label);
                return range.getBoundingClientRect().width;""", PREFIX + "Label2", reason)
            self.assertLessEqual(text_width, width, reason)
        colour = page.driver.execute_script(
            "return getComputedStyle(document.getElementById(arguments[0])).color",
            PREFIX + "Label2")
        self.assertEqual(rgb(colour), (0xC0, 0x00, 0x00))
        # Far more than the 23 characters the entry must take, pasted: nothing is cut, the
        # core's memory grows for it, and the reason names the place.
        text = "0" * 99_999 + "\u00e4"
        page.repaste(PREFIX + "Edit1", text)
        state = page.state()
        self.assertEqual((len(state["entry"]), state["reason"], state["boxes"]),
                         (len(text), "U+00E4 at position 100000 is not a hex digit",
                          ["", "", "", ""]))
        page.type_entry("A0 86 01 00")
        self.expect_shown("A0 86 01 00", "device")
        self.assertEqual(BROWSER.console_messages(), [])

    def object_id(self, element):
        return BROWSER.cdp("Runtime.evaluate", {
            "expression": f"document.getElementById({json.dumps(element.get_attribute('id'))})"
        })["result"]["objectId"]


class LayoutTest(DecoderTestCase):
    def setUp(self):
        super().setUp()
        self.page.open_by_click()

    def expect_stored_places(self):
        shown = screens.geometry(self.page.driver, MODEL, PREFIX)
        self.assertEqual([round(n, 2) for n in shown["form"][2:]], MODEL["clientSize"])
        for name, rect in screens.stored_rects(MODEL).items():
            self.assertEqual([round(n, 2) for n in shown["controls"][name]], rect, name)
        return shown

    def test_every_control_at_its_stored_place_and_size(self):
        shown = self.expect_stored_places()
        # The link back lies below the window, outside it.
        links = self.page.links()
        link = links["links"]["ConverterLink"]
        self.assertEqual(link["text"], "decimal -> HEX")
        self.assertGreaterEqual(link["rect"][1], shown["form"][1] + shown["form"][3])
        labels = [c for c in MODEL["controls"] if c["kind"] == "label"]
        for label in labels:
            self.assertEqual(self.page.decoder(label["name"]).get_attribute("textContent"),
                             label["text"], label["name"])
        # Twice the device pixels: the same places in CSS pixels.
        BROWSER.cdp("Emulation.setDeviceMetricsOverride", {
            "width": DESKTOP.width, "height": DESKTOP.height, "deviceScaleFactor": 2,
            "mobile": False})
        self.page.driver.refresh()
        self.assertEqual(self.page.driver.execute_script("return devicePixelRatio"), 2)
        self.expect_stored_places()

    def test_tab_order_and_names(self):
        page = self.page
        page.keys("A0 86 01 00")
        stops = MODEL["tabOrder"]
        visited = [page.state()["focus"]]
        for _ in stops[1:]:
            page.keys(Keys.TAB)
            state = page.state()
            visited.append(state["focus"])
            if state["selection"] is not None:  # Tab into a box selects its whole text
                box = state["focus"][len(PREFIX):]
                text = state["boxes"][BOXES.index(box)]
                self.assertEqual(state["selection"], [0, len(text)], box)
        checked = control("RadioGroup1")["items"][0]["name"]
        self.assertEqual(visited, [PREFIX + (checked if n == "RadioGroup1" else n)
                                   for n in stops])
        page.keys(Keys.TAB)  # out of the window, to the link back
        self.assertEqual(page.state()["focus"], "ConverterLink")
        page.keys(Keys.TAB)  # the page itself, then round again
        page.keys(Keys.TAB)
        self.assertEqual(page.state()["focus"], PREFIX + stops[0])
        for c in MODEL["controls"]:
            if "accessibleName" in c:
                self.assertEqual(page.decoder(c["name"]).accessible_name, c["accessibleName"],
                                 c["name"])
        for item in control("RadioGroup1")["items"]:
            self.assertEqual(page.decoder(item["name"]).accessible_name, item["text"])
        self.assertEqual(page.element("TForm2").accessible_name, MODEL["caption"])
        self.assertEqual(page.element("ConverterLink").accessible_name, "decimal -> HEX")
        for box in BOXES:
            self.assertTrue(page.decoder(box).get_property("readOnly"), box)

    def test_colours_light_and_dark(self):
        self.expect_colours()
        # A dark system theme and the browser's darkening of pages leave the window as stored.
        BROWSER.cdp("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        BROWSER.cdp("Emulation.setAutoDarkModeOverride", {"enabled": True})
        try:
            self.page.driver.refresh()
            self.assertTrue(self.page.driver.execute_script(
                "return matchMedia('(prefers-color-scheme: dark)').matches"))
            self.expect_colours()
        finally:
            BROWSER.cdp("Emulation.setAutoDarkModeOverride", {})
            BROWSER.cdp("Emulation.setEmulatedMedia", {"features": []})

    def expect_colours(self):
        page = self.page
        page.type_entry("A0 86 01 0G")  # a reason on its line
        for name, ratio, colour, background in text_contrasts(page.driver):
            self.assertGreaterEqual(ratio, MIN_CONTRAST, f"{name}: {colour} on {background}")
        link = page.links()["links"]["ConverterLink"]
        self.assertGreaterEqual(contrast(rgb(link["color"]), BTN_FACE), MIN_CONTRAST)
        page.type_entry("A0 86 01 00")
        with tempfile.TemporaryDirectory() as folder:
            shot = page.screenshot(folder)
        for c in MODEL["controls"]:
            if c["kind"] == "edit":
                colour = picture.AQUA if c["background"] == "#00FFFF" else WHITE
                share = shot.share(picture.inset(c["rect"], 3), colour)
                self.assertGreaterEqual(share, MIN_COLOUR_SHARE, f"{c['name']}: {share:.0%}")
        # The empty reason line: the window's own face.
        self.assertGreaterEqual(shot.share(control("Label2")["rect"], BTN_FACE), 0.99)


class TouchTest(DecoderTestCase):
    """The decoder on the phones, tablets and desktops the converter window is checked on."""

    def expect_whole_window(self, screen, shown, model):
        scale = shown["form"][2] / model["clientSize"][0]
        self.assertAlmostEqual(scale, screen.expected_scale(model["clientSize"]),
                               delta=SCALE_TOLERANCE)
        self.assertEqual(shown["viewport"], [screen.width, screen.height])
        self.assertLessEqual(shown["extent"][0], screen.width)
        self.assertLessEqual(shown["extent"][1], screen.height)
        self.assertTrue(inside(shown["form"], [0, 0, screen.width, screen.height]))
        self.assertAlmostEqual(shown["form"][3], model["clientSize"][1] * scale,
                               delta=PLACE_TOLERANCE)
        for name, stored in screens.stored_rects(model).items():
            for got, want in zip(shown["controls"][name], stored):
                self.assertAlmostEqual(got, want * scale, delta=PLACE_TOLERANCE, msg=name)

    def expect_link(self, screen, link_id):
        """The link is shown whole on the screen, outside the window, and on a touch screen
        large enough for a finger."""
        shown = self.page.links()
        link = shown["links"][link_id]
        self.assertTrue(link["visible"], link_id)
        self.assertTrue(inside(link["rect"], [0, 0, screen.width, screen.height]), link)
        self.assertFalse(overlap(link["rect"], shown["panel"]), link)
        if screen.touch:
            self.assertGreaterEqual(min(link["rect"][2:]), TOUCH_TARGET, link)
        return link

    def centre(self, element_id):
        x, y, width, height = self.page.driver.execute_script(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];", element_id)
        return x + width / 2, y + height / 2

    def test_wholly_shown_on_every_screen(self):
        for screen in screens.SCREENS:
            with self.subTest(screen=screen.name):
                BROWSER.emulate_screen(screen)
                self.page.load()
                converter = screens.geometry(self.page.driver, MAIN_MODEL)
                self.expect_whole_window(screen, converter, MAIN_MODEL)
                self.expect_link(screen, "DecoderLink")
                if screen.touch:
                    BROWSER.tap(*self.centre("DecoderLink"))
                else:
                    self.page.open_by_click()
                state = self.page.state()
                self.assertEqual(state["view"], "decoder")
                # A finger brings up no on-screen keyboard by opening: the window gets the focus.
                self.assertEqual(state["focus"], "TForm2" if screen.touch else PREFIX + "Edit1")
                self.expect_whole_window(screen, screens.geometry(
                    self.page.driver, MODEL, PREFIX), MODEL)
                self.expect_link(screen, "ConverterLink")
                if screen.touch:
                    BROWSER.tap(*self.centre("ConverterLink"))
                else:
                    self.page.back_by_click()
                self.expect_converter(self.page.state())
                self.assertEqual(screens.geometry(self.page.driver, MAIN_MODEL), converter)
                self.expect_nothing_else_happened()

    def test_turning_the_device_refits_the_decoder(self):
        upright = screens.WIDE_PHONE
        BROWSER.emulate_screen(upright)
        self.page.load(self.page.url + FRAGMENT)
        for screen in (upright.turned(), upright):
            BROWSER.emulate_screen(screen)
            BROWSER.next_frames()
            self.expect_whole_window(screen, screens.geometry(self.page.driver, MODEL, PREFIX),
                                     MODEL)
            self.expect_link(screen, "ConverterLink")

    def test_typing_by_touch(self):
        screen = next(s for s in screens.SCREENS if s.name == "narrow phone")
        BROWSER.emulate_screen(screen)
        self.page.load()
        BROWSER.tap(*self.centre("DecoderLink"))
        BROWSER.tap(*self.centre(PREFIX + "RadioGroup1Siemens"))
        BROWSER.tap(*self.centre(PREFIX + "Edit1"))
        entry = self.page.decoder("Edit1")
        self.assertEqual(self.page.state()["focus"], PREFIX + "Edit1")
        # The keyboard a bytes entry asks for: letters, no corrections, Enter labelled "done".
        hints = self.page.driver.execute_script(
            "const e = arguments[0]; return [e.inputMode, e.enterKeyHint,"
            " e.getAttribute('autocorrect'), e.autocapitalize, e.spellcheck, e.autocomplete]",
            entry)
        self.assertEqual(hints, ["text", "done", "off", "none", False, "off"])
        BROWSER.cdp("Input.insertText", {"text": "86 A0 00 01"})  # the keyboard's typing
        self.expect_shown("86 A0 00 01", "Siemens")
        self.page.keys(Keys.ENTER)  # done: the keyboard goes away with the focus
        self.assertEqual(self.page.state()["focus"], "")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--layout", type=pathlib.Path, required=True)
    parser.add_argument("--main-layout", type=pathlib.Path, required=True)
    args, rest = parser.parse_known_args()
    global PAGE, MODEL, MAIN_MODEL
    PAGE = args.page.resolve()
    MODEL = json.loads(args.layout.read_text(encoding="utf-8"))
    MAIN_MODEL = json.loads(args.main_layout.read_text(encoding="utf-8"))
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
