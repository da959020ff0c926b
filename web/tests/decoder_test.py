# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end tests of the decoder window in kova-pb-dp.html, in a real browser kept off the
network (headless Chromium unless --engine names another, engines.py): reaching it from the
converter window and going back (by mouse, keyboard, touch and the browser's Back and Forward
buttons), the shared table of decoder cases typed key by key, the reason line and its
announcements, the places of the controls on desktops and on phones and tablets, the Tab order
and the accessible names; and that the converter window is as it was. Tests that need more than
the engine's driver allows are skipped with the reason.

The test command runs them with the phones' and tablets' tests (page_touch_test.py) in Chromium,
and in WebKit and Firefox with every other test of the page (page_engine_test.py); alone:

Usage: decoder_test.py --page PATH --layout tform1_layout.json
       --decoder-layout tform2_layout.json [--engine ENGINE] [unittest options]"""

import json
import pathlib
import sys
import tempfile

from selenium.webdriver.common.keys import Keys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "testing"))

import expected  # noqa: E402
import expected_decoding  # noqa: E402
import picture  # noqa: E402
import screens  # noqa: E402
from engines import needs  # noqa: E402
from page_session import PageSession, PageTestCase, run_page_tests  # noqa: E402
from selenium_browser import element_centre  # noqa: E402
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
# The modifiers of an access key, as each engine has them on Linux and Windows.
ACCESS_KEY_MODIFIERS = {"chromium": Keys.ALT, "webkit": Keys.ALT}
CASES = json.loads((ROOT / "testing" / "decoder_cases.json").read_text(encoding="utf-8"))["cases"]
# The cases typed in the engines other than Chromium, which types them all: the decoding is the
# same compiled core in every engine, and what an engine can change is how the keys arrive and
# show. So: the examples of the kind (a value in each order, -1, a count and a character
# for reasons), blanks around, inside and splitting the pairs, lower case, an empty entry, the 23
# characters an entry must take, and characters beyond ASCII (a letter, a no-break space).
SAMPLED_CASES = {("86 A0 00 01", "Siemens"), ("A0 86 01 00", "device"), ("FF FF FF FF", "device"),
                 ("A0 86 01", "device"), ("A0 8G 01 00", "device"), ("86a0 0001", "Siemens"),
                 ("   A0 86 01 00   ", "device"), ("", "device"),
                 ("A0 86 01 00 A0 86 01 00", "device"), ("A 086 01 00", "device"),
                 ("A0 86 01 0\u00e4", "device"), ("A0\u00a086 01 00", "Siemens")}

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
                       visible: a.checkVisibility(shown), tabIndex: a.getAttribute("tabindex"),
                       accessKey: a.accessKey}])),
};
"""

# Waits until the page shows the view `view` ("decoder" or "converter").
VIEW_SCRIPT = """
const [view, done] = arguments;
const shown = () => Boolean(document.getElementById(view === "decoder" ? "TForm2" : "TForm1"));
const wait = () => (shown() ? requestAnimationFrame(() => done()) : setTimeout(wait, 5));
wait();
"""


def model():
    """The decoder window's layout model."""
    return PageTestCase.DECODER_MODEL


def control(name):
    return next(c for c in model()["controls"] if c["name"] == name)


def item_texts():
    return [item["text"] for item in control("RadioGroup1")["items"]]


def other_order(order):
    return expected_decoding.ORDERS[1 - expected_decoding.ORDERS.index(order)]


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


class DecoderSession(PageSession):
    """The page with the few things a person does to reach, use and leave the decoder."""

    # The byte order item selected when the page was last read or clicked: a choice that is
    # already made needs no click (nor a question to the browser).
    chosen = None

    def state(self):
        state = self.run(STATE_SCRIPT, PREFIX, BOXES)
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

    def open_by_click(self):
        self.click("DecoderLink")

    def back_by_click(self):
        self.click("ConverterLink")

    def wait_for(self, view):
        self.browser.run_async(VIEW_SCRIPT, view)

    def forward(self):
        """The browser's Forward button."""
        self.run("history.forward()")
        self.wait_for("decoder")

    def back(self):
        """The browser's Back button."""
        self.browser.back()
        self.wait_for("converter")

    def type_entry(self, text, order=None, into_entry=True):
        """Chooses the byte order `order` ("device" or "Siemens") when given and not chosen,
        clicks into the bytes entry, deletes its text and types `text` key by key: where the
        driver has chains of actions, as one run of input, as a person's hand goes from the
        mouse to the keys."""
        item = None
        if order is not None:
            index = expected_decoding.ORDERS.index(order)
            selected = self.chosen == index if self.chosen is not None else self.run(
                "return document.getElementById(arguments[0]).checked",
                PREFIX + control("RadioGroup1")["items"][index]["name"])
            if not selected:
                item = PREFIX + control("RadioGroup1")["items"][index]["name"]
                self.chosen = index
        if not hasattr(self.browser, "actions"):
            if item:
                self.browser.click(item)
            if into_entry:
                self.browser.retype(PREFIX + "Edit1", text)
            return
        actions = self.browser.actions()
        if item:
            actions.click(self.element(item))
        if into_entry:
            actions.click(self.element(PREFIX + "Edit1"))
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
        return self.run(LINKS_SCRIPT)

    def rects(self):
        """The panel's place and size ("form") and each control's and radio item's relative to
        the panel, keyed by stored names: what the screenshot takes its clip from."""
        shown = screens.geometry(self.browser, model(), PREFIX)
        return {"form": shown["form"], **shown["controls"]}


class DecoderTestCase(PageTestCase):
    SCREEN = PageTestCase.DESKTOP

    def setUp(self):
        super().setUp()
        if model() is None:
            self.skipTest("no decoder layout given (--decoder-layout)")
        if self.browser.screen not in (None, self.SCREEN):
            self.browser.show_screen(self.SCREEN)
        self.page = DecoderSession(self.browser, self.PAGE, model())
        self.page.load()

    def expect_shown(self, entry, order, state=None):
        """The boxes, the reason line and the other order's caption show what the decoding
        model gives for the entry typed in `order`."""
        state = state or self.page.state()
        shown = expected_decoding.decode(entry, order)
        other_caption = item_texts()[expected_decoding.ORDERS.index(other_order(order))]
        self.assertEqual((state["entry"], state["boxes"], state["reason"], state["otherCaption"]),
                         (entry, [shown.signed, shown.unsigned, shown.hex, shown.other],
                          shown.reason, other_caption), f"{entry!r} in {order} order")

    def expect_decoder_at_start(self, state):
        self.assertEqual(state["view"], "decoder")
        self.assertEqual(state["title"], model()["caption"])
        self.assertEqual(state["hash"], FRAGMENT)
        self.assertEqual((state["entry"], state["boxes"], state["reason"]),
                         ("", ["", "", "", ""], ""))
        self.assertEqual(state["otherCaption"], control("Label7")["text"])
        self.assertEqual(state["itemIndex"], control("RadioGroup1")["itemIndex"])

    def expect_converter(self, state):
        self.assertEqual(state["view"], "converter")
        self.assertEqual(state["title"], self.MODEL["caption"])
        self.assertEqual(state["hash"], "")

    def expect_nothing_else_happened(self):
        """No console message, and (where the driver shows requests) no request but for the
        page itself: moving between its views loads nothing."""
        self.assertEqual(self.browser.console_messages(), [])
        if self.page.has("cdp"):
            self.assertLessEqual(set(self.browser.network_requests()), {self.page.url})


class DecoderReachTest(DecoderTestCase):
    def test_open_and_back_with_the_mouse(self):
        page = self.page
        # The page starts with the converter window alone (the decoder's controls are not in
        # the document) and the link to the decoder below it, outside it, readable, with an
        # access key.
        self.expect_converter(page.state())
        shown = page.links()
        link = shown["links"]["DecoderLink"]
        self.assertTrue(link["visible"])
        self.assertEqual(link["text"], "HEX -> decimal")
        self.assertGreaterEqual(link["rect"][1], shown["panel"][1] + shown["panel"][3])
        self.assertGreaterEqual(contrast(rgb(link["color"]), BTN_FACE), MIN_CONTRAST)
        self.assertEqual((link["tabIndex"], link["accessKey"]), (None, "h"))

        page.retype("Edit6", "100000")
        converter_before = screens.geometry(self.browser, self.MODEL)
        # A page that reports any breach of its security policy to the test.
        page.run("window.violations = [];"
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
        self.assertEqual(screens.geometry(self.browser, self.MODEL), converter_before)
        converter = PageSession(self.browser, self.PAGE, self.MODEL).state()
        self.assertEqual((converter["Edit6"], converter["Edit8"], converter["Edit9"]),
                         ("100000", "A0 86 01 00", "86 A0 00 01"))
        page.retype("Edit1", "100")
        converter = PageSession(self.browser, self.PAGE, self.MODEL).state()
        self.assertEqual((converter["Edit5"], converter["Edit2"]),
                         (expected.opcode("100", "Write").device,
                          expected.opcode("100", "Write").siemens))

        # The browser's Forward and Back buttons move between the two, each as it was left.
        page.forward()
        state = page.state()
        self.assertEqual((state["view"], state["title"]), ("decoder", model()["caption"]))
        self.expect_shown("A0 86 01 00", "device", state)
        page.back()
        self.expect_converter(page.state())
        self.assertEqual(page.run("return window.violations"), [])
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
        page.wait_for("decoder")
        state = page.state()
        self.expect_decoder_at_start(state)
        self.assertEqual(state["focus"], PREFIX + "Edit1")
        page.keys("FF FF FF FF")
        self.expect_shown("FF FF FF FF", "device")
        # Tab runs through the window's controls to the link back, which Enter follows.
        for _ in range(len(model()["tabOrder"])):
            page.keys(Keys.TAB)
        self.assertEqual(page.state()["focus"], "ConverterLink")
        page.keys(Keys.ENTER)
        page.wait_for("converter")
        state = page.state()
        self.expect_converter(state)
        self.assertEqual(state["focus"], "DecoderLink")
        # The link's access key, from anywhere in the page, opens the decoder again, with what
        # was typed in it (Firefox's access keys take Alt+Shift, and its driver holds one key at
        # a time: there Enter on the link, which has the focus again).
        modifier = ACCESS_KEY_MODIFIERS.get(self.browser.engine)
        if modifier:
            page.click("Edit6")
            self.browser.chord(modifier, "h")
        else:
            page.keys(Keys.ENTER)
        page.wait_for("decoder")
        state = page.state()
        self.assertEqual((state["view"], state["focus"]), ("decoder", PREFIX + "Edit1"))
        self.expect_shown("FF FF FF FF", "device", state)
        self.expect_nothing_else_happened()

    def test_escape_goes_back_as_the_link_does(self):
        page = self.page
        page.retype("Edit6", "100000")
        converter_before = PageSession(self.browser, self.PAGE, self.MODEL).state()
        opened_at = None
        # Escape from the entry, from a result box (Tab), from the byte order choice (the last
        # tab stop, entered at its selected item).
        checked = control("RadioGroup1")["items"][control("RadioGroup1")["itemIndex"]]["name"]
        for focus in ("Edit1", "Edit2", checked):
            page.open_by_click()
            page.wait_for("decoder")
            state = page.state()
            opened_at = opened_at or state["historyLength"]
            self.assertEqual(state["historyLength"], opened_at, "the same history each time")
            if focus == "Edit1":
                page.keys("A0 86 01 00")
            else:
                page.keys(*[Keys.TAB] * (1 if focus == "Edit2" else len(model()["tabOrder"]) - 1))
            self.assertEqual(page.state()["focus"], PREFIX + focus)
            page.keys(Keys.ESCAPE)
            page.wait_for("converter")
            state = page.state()
            self.expect_converter(state)
            # Back, as the link goes: no entry added to the history, the focus on the link
            # that opened the decoder.
            self.assertEqual(state["historyLength"], opened_at, focus)
            self.assertEqual(state["focus"], "DecoderLink", focus)
        converter = PageSession(self.browser, self.PAGE, self.MODEL).state()
        converter_before["focus"] = converter["focus"]
        converter_before["selection"] = converter["selection"]
        self.assertEqual(converter, converter_before, "the converter window as it was left")
        # The decoder comes back as it was left.
        page.open_by_click()
        page.wait_for("decoder")
        self.expect_shown("A0 86 01 00", "device")
        # In the converter window, the page's main one, Escape does nothing.
        page.back_by_click()
        page.wait_for("converter")
        page.click("Edit1")
        before = page.state()
        page.keys(Keys.ESCAPE)
        self.browser.next_frames()
        self.assertEqual(page.state(), before)
        self.expect_nothing_else_happened()

    def test_the_address_keeps_the_view(self):
        page = self.page
        # Opened at the decoder's address (a bookmark, a reload), the page shows the decoder.
        page.load(page.url + FRAGMENT)
        self.expect_decoder_at_start(page.state())
        page.type_entry("86 A0 00 01", "Siemens")
        self.expect_shown("86 A0 00 01", "Siemens")
        # Coming back to it from another page (or from the browser's back-forward cache) brings
        # the decoder's stored texts and choice, not a mix of what was left that the boxes would
        # not match.
        self.browser.get("about:blank")
        self.browser.back()
        page.wait_for("decoder")
        self.expect_decoder_at_start(page.state())
        # With no converter before it in the history, the link back leads to the converter.
        page.back_by_click()
        self.expect_converter(page.state())
        self.assertEqual(self.browser.console_messages(), [])

    @needs("cdp")
    def test_no_link_where_script_cannot_run(self):
        # Where script cannot run, nothing decodes and no link offers the decoder: the page
        # shows the note that it needs script in place of the windows, even at the decoder's
        # address (and the link to the licences, which need no script).
        self.browser.cdp("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.page.load(self.page.url + FRAGMENT)
            shown = self.page.run(
                "return [...document.querySelectorAll('.form, .page-links a, #NoScript')].filter("
                "(e) => e.checkVisibility()).map((e) => e.id)")
        finally:
            self.browser.cdp("Emulation.setScriptExecutionDisabled", {"value": False})
        self.assertEqual(shown, ["NoScript", "LicencesLink"])


class DecoderDecodingTest(DecoderTestCase):
    def setUp(self):
        super().setUp()
        self.page.open_by_click()

    def test_shared_table_in_both_byte_orders(self):
        # Each entry typed key by key in the table's byte order, and each that gives a value
        # decoded again by a click on the other order.
        cases = CASES if self.browser.engine == "chromium" else [
            case for case in CASES if (case["entry"], case["order"]) in SAMPLED_CASES]
        self.assertEqual(len(cases), len(CASES) if self.browser.engine == "chromium"
                         else len(SAMPLED_CASES))  # every sampled case is in the table
        for case in cases:
            with self.subTest(entry=case["entry"], order=case["order"]):
                self.page.type_entry(case["entry"], case["order"])
                state = self.page.state()
                self.assertEqual(
                    (state["boxes"], state["reason"]),
                    ([case["signed"], case["unsigned"], case["hex"], case["other"]],
                     case["reason"]))
                self.expect_shown(case["entry"], case["order"], state)
                # (A wrong entry is as wrong in the other order: its reason names no order.)
                if not case["reason"]:
                    self.page.choose(other_order(case["order"]))
                    self.expect_shown(case["entry"], other_order(case["order"]))
        # Only a new choice decodes: a click on the order already chosen runs nothing, and the
        # arrow keys move the choice and decode.
        page = self.page
        page.type_entry("12 34 56 78", "device")
        page.run("document.getElementById(arguments[0]).value = 'marker'", PREFIX + "Edit2")
        page.click(PREFIX + "RadioGroup1Device")
        self.assertEqual(page.state()["boxes"][0], "marker")
        page.keys(Keys.ARROW_DOWN)
        state = page.state()
        self.assertEqual(state["itemIndex"], 1)
        self.expect_shown("12 34 56 78", "Siemens", state)
        page.keys(Keys.ARROW_UP)
        self.expect_shown("12 34 56 78", "device")
        self.assertEqual(self.browser.console_messages(), [])

    def test_reasons_announced_and_readable(self):
        page = self.page
        # The reason line is a polite live region (a status): a screen reader reads each new
        # reason after what is being typed.
        self.assertEqual(page.run("return document.getElementById(arguments[0]).role"
                                  " ?? document.getElementById(arguments[0]).getAttribute('role')",
                                  PREFIX + "Label2"), "status")
        if page.has("cdp"):
            node = self.browser.cdp("DOM.describeNode", {"objectId": self.browser.cdp(
                "Runtime.evaluate",
                {"expression": f"document.getElementById('{PREFIX}Label2')"})["result"][
                    "objectId"]})["node"]
            status = self.browser.cdp("Accessibility.getPartialAXTree", {
                "backendNodeId": node["backendNodeId"], "fetchRelatives": False})["nodes"][0]
            properties = {p["name"]: p["value"]["value"] for p in status.get("properties", [])}
            self.assertEqual(status["role"]["value"], "status")
            self.assertEqual((properties.get("live"), properties.get("atomic")),
                             ("polite", True))
        # Each new reason is written once: keys that keep the reason announce nothing again.
        page.run("""
            window.reasonChanges = [];
            const label = document.getElementById(arguments[0]);
            new MutationObserver(() => window.reasonChanges.push(label.textContent))
                .observe(label, {childList: true, characterData: true, subtree: true});
        """, PREFIX + "Label2")
        page.click(PREFIX + "Edit1")
        page.keys("A0 8G")  # the reason comes with the G and stays with what follows
        page.keys(" 01 00")
        page.keys(Keys.BACKSPACE * 7, "6 01 00")  # back to "A0 8", then right
        self.assertEqual(page.run("return window.reasonChanges"), [
            "8 hex digits needed, 1 found", "8 hex digits needed, 2 found",
            "8 hex digits needed, 3 found", '"G" at position 5 is not a hex digit',
            "8 hex digits needed, 3 found", "8 hex digits needed, 4 found",
            "8 hex digits needed, 5 found", "8 hex digits needed, 6 found",
            "8 hex digits needed, 7 found", ""])
        self.expect_shown("A0 86 01 00", "device")
        # Every reason of the table fits its line, in dark red.
        width = control("Label2")["rect"][2]
        for reason in {case["reason"] for case in CASES} - {""}:
            text_width = page.run("""
                const label = document.getElementById(arguments[0]);
                label.textContent = arguments[1];
                const range = document.createRange();
                range.selectNodeContents(label);
                return range.getBoundingClientRect().width;""", PREFIX + "Label2", reason)
            self.assertLessEqual(text_width, width, reason)
        colour = page.run("return getComputedStyle(document.getElementById(arguments[0])).color",
                          PREFIX + "Label2")
        self.assertEqual(rgb(colour), (0xC0, 0x00, 0x00))
        # Far more than the 23 characters the entry must take, pasted (or inserted as one text
        # where the driver has no clipboard): nothing is cut, the core's memory grows for it,
        # and the reason names the place.
        text = "0" * 99_999 + "\u00e4"
        page.reinsert(PREFIX + "Edit1", text)
        state = page.state()
        self.assertEqual((len(state["entry"]), state["reason"], state["boxes"]),
                         (len(text), "U+00E4 at position 100000 is not a hex digit",
                          ["", "", "", ""]))
        page.type_entry("A0 86 01 00")
        self.expect_shown("A0 86 01 00", "device")
        self.assertEqual(self.browser.console_messages(), [])


class DecoderLayoutTest(DecoderTestCase):
    def setUp(self):
        super().setUp()
        self.page.open_by_click()

    def expect_stored_places(self):
        shown = screens.geometry(self.browser, model(), PREFIX)
        self.assertEqual([round(n, 2) for n in shown["form"][2:]], model()["clientSize"])
        for name, rect in screens.stored_rects(model()).items():
            self.assertEqual([round(n, 2) for n in shown["controls"][name]], rect, name)
        return shown

    def test_every_control_at_its_stored_place_and_size(self):
        shown = self.expect_stored_places()
        # The link back lies below the window, outside it.
        link = self.page.links()["links"]["ConverterLink"]
        self.assertEqual(link["text"], "decimal -> HEX")
        self.assertGreaterEqual(link["rect"][1], shown["form"][1] + shown["form"][3])
        texts = self.page.run(
            "return arguments[0].map((id) => document.getElementById(id).textContent)",
            [PREFIX + c["name"] for c in model()["controls"] if c["kind"] == "label"])
        self.assertEqual(texts, [c["text"] for c in model()["controls"] if c["kind"] == "label"])

    @needs("cdp")
    def test_twice_the_device_pixels(self):
        # The same places in CSS pixels.
        desktop = self.SCREEN
        self.browser.cdp("Emulation.setDeviceMetricsOverride", {
            "width": desktop.width, "height": desktop.height, "deviceScaleFactor": 2,
            "mobile": False})
        try:
            self.page.load(self.page.url + FRAGMENT)
            self.assertEqual(self.page.run("return devicePixelRatio"), 2)
            self.expect_stored_places()
        finally:
            self.browser.show_screen(desktop)

    def test_tab_order(self):
        page = self.page
        page.keys("A0 86 01 00")
        stops = model()["tabOrder"]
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
        # Round again to the first, at most once out of the page on the way (to the page itself,
        # or the browser's own controls), past no other control.
        for _ in range(2):
            page.keys(Keys.TAB)
            focus = page.state()["focus"]
            if focus == PREFIX + stops[0]:
                break
            self.assertNotIn(focus, [PREFIX + n for n in stops])
        self.assertEqual(focus, PREFIX + stops[0])
        for box in BOXES:
            self.assertTrue(page.run("return document.getElementById(arguments[0]).readOnly",
                                     PREFIX + box), box)

    @needs("cdp")
    def test_accessible_names(self):
        page = self.page
        for c in model()["controls"]:
            if "accessibleName" in c:
                self.assertEqual(page.element(PREFIX + c["name"]).accessible_name,
                                 c["accessibleName"], c["name"])
        for item in control("RadioGroup1")["items"]:
            self.assertEqual(page.element(PREFIX + item["name"]).accessible_name, item["text"])
        self.assertEqual(page.element("TForm2").accessible_name, model()["caption"])
        self.assertEqual(page.element("ConverterLink").accessible_name, "decimal -> HEX")
        page.back_by_click()
        self.assertEqual(page.element("DecoderLink").accessible_name, "HEX -> decimal")

    @needs("cdp")
    def test_colours_light_and_dark(self):
        self.expect_colours()
        # A dark system theme and the browser's darkening of pages leave the window as stored.
        self.browser.cdp("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        self.browser.cdp("Emulation.setAutoDarkModeOverride", {"enabled": True})
        try:
            self.page.load(self.page.url + FRAGMENT)
            self.assertTrue(self.page.run(
                "return matchMedia('(prefers-color-scheme: dark)').matches"))
            self.expect_colours()
        finally:
            self.browser.cdp("Emulation.setAutoDarkModeOverride", {})
            self.browser.cdp("Emulation.setEmulatedMedia", {"features": []})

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
        for c in model()["controls"]:
            if c["kind"] == "edit":
                colour = picture.AQUA if c["background"] == "#00FFFF" else WHITE
                share = shot.share(picture.inset(c["rect"], 3), colour)
                self.assertGreaterEqual(share, MIN_COLOUR_SHARE, f"{c['name']}: {share:.0%}")
        # The empty reason line: the window's own face.
        self.assertGreaterEqual(shot.share(control("Label2")["rect"], BTN_FACE), 0.99)


class DecoderScreensTest(DecoderTestCase):
    """The decoder on the phones, tablets and desktops the converter window is checked on. An
    engine whose driver has no finger shows each screen's size with a mouse, and clicks where a
    finger would tap."""

    def show_on(self, asked, fragment=""):
        screen = self.browser.show_screen(asked)
        self.page.load(self.page.url + fragment)
        return screen

    def expect_whole_window(self, screen, shown, window):
        scale = shown["form"][2] / window["clientSize"][0]
        self.assertAlmostEqual(scale, screen.expected_scale(window["clientSize"]),
                               delta=SCALE_TOLERANCE)
        self.assertEqual(shown["viewport"], [screen.width, screen.height])
        self.assertLessEqual(shown["extent"][0], screen.width)
        self.assertLessEqual(shown["extent"][1], screen.height)
        self.assertTrue(inside(shown["form"], [0, 0, screen.width, screen.height]))
        self.assertAlmostEqual(shown["form"][3], window["clientSize"][1] * scale,
                               delta=PLACE_TOLERANCE)
        for name, stored in screens.stored_rects(window).items():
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

    def press(self, element_id):
        """A tap where the driver has touch input, else a click."""
        if self.page.has("touch"):
            self.browser.tap(*element_centre(self.browser, element_id))
        else:
            self.page.click(element_id)

    def test_wholly_shown_on_every_screen(self):
        # One page from screen to screen, as a window resized or a device turned: each window
        # refits as it is shown.
        for asked in screens.SCREENS:
            with self.subTest(screen=asked.name):
                screen = self.browser.show_screen(asked)
                converter = screens.geometry(self.browser, self.MODEL)
                self.expect_whole_window(screen, converter, self.MODEL)
                self.expect_link(screen, "DecoderLink")
                self.press("DecoderLink")
                self.page.wait_for("decoder")
                state = self.page.state()
                self.assertEqual(state["view"], "decoder")
                # A finger brings up no on-screen keyboard by opening: the window gets the focus.
                self.assertEqual(state["focus"], "TForm2" if screen.touch else PREFIX + "Edit1")
                self.expect_whole_window(
                    screen, screens.geometry(self.browser, model(), PREFIX), model())
                self.expect_link(screen, "ConverterLink")
                self.press("ConverterLink")
                self.page.wait_for("converter")
                self.expect_converter(self.page.state())
                self.assertEqual(screens.geometry(self.browser, self.MODEL), converter)
                self.expect_nothing_else_happened()

    def test_turning_the_device_refits_the_decoder(self):
        upright = screens.WIDE_PHONE
        self.show_on(upright, FRAGMENT)
        for asked in (upright.turned(), upright):
            screen = self.browser.show_screen(asked)
            self.expect_whole_window(
                screen, screens.geometry(self.browser, model(), PREFIX), model())
            self.expect_link(screen, "ConverterLink")

    @needs("touch")
    def test_typing_by_touch(self):
        screen = self.show_on(next(s for s in screens.SCREENS if s.name == "narrow phone"))
        self.press("DecoderLink")
        self.page.wait_for("decoder")
        self.press(PREFIX + "RadioGroup1Siemens")
        self.press(PREFIX + "Edit1")
        self.assertEqual(self.page.state()["focus"], PREFIX + "Edit1")
        # The keyboard a bytes entry asks for: letters, no corrections, Enter labelled "done".
        hints = self.page.run(
            "const e = document.getElementById(arguments[0]); return [e.inputMode,"
            " e.enterKeyHint, e.getAttribute('autocorrect'), e.autocapitalize, e.spellcheck,"
            " e.autocomplete]", PREFIX + "Edit1")
        self.assertEqual(hints, ["text", "done", "off", "none", False, "off"])
        self.browser.insert_text("86 A0 00 01")  # the on-screen keyboard's typing
        self.expect_shown("86 A0 00 01", "Siemens")
        if screen.touch:
            self.page.keys(Keys.ENTER)  # done: the keyboard goes away with the focus
            self.assertEqual(self.page.state()["focus"], "")


if __name__ == "__main__":
    run_page_tests(__doc__, sys.modules[__name__])
