# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end tests of kova-pb-dp.html in a real browser (headless Chromium unless --engine
names another, engines.py): what a person sees and does in the page, checked against the stored
layout's model and the shared table of entries.

Usage: page_test.py --page PATH --layout PATH [--engine ENGINE] [unittest options]"""

import functools
import http.server
import json
import pathlib
import re
import sys
import tempfile
import threading
import time

from selenium.webdriver.common.keys import Keys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "testing"))
sys.path.insert(0, str(ROOT / "qt" / "tests" / "e2e"))  # picture.py: colours of screenshots

import expected  # noqa: E402
import picture  # noqa: E402
from chromium import Browser  # noqa: E402
from engines import needs  # noqa: E402
from page_session import PageSession, PageTestCase, run_page_tests  # noqa: E402
from page_session import REFUSED_REQUEST_SCRIPT  # noqa: E402
from text_contrast import text_contrasts  # noqa: E402

BTN_FACE = (0xF0, 0xF0, 0xF0)
WHITE = (0xFF, 0xFF, 0xFF)
MIN_COLOUR_SHARE = 0.6  # of a box's inside: the rest is text
MIN_SCALED_AGREEMENT = 0.8
MIN_CONTRAST = 4.5  # WCAG AA for normal text

PAGE = None  # set from the command line
MODEL = None
CASES = json.loads((ROOT / "testing" / "window_cases.json").read_text(encoding="utf-8"))["cases"]


def controls(kind=None):
    return [c for c in MODEL["controls"] if kind is None or c["kind"] == kind]


def control(name):
    return next(c for c in MODEL["controls"] if c["name"] == name)



class LoadedPageTestCase(PageTestCase):
    """Each test starts with the page loaded afresh."""

    def setUp(self):
        super().setUp()
        self.show_desktop()
        self.page.load()

    def expect_opcode(self, shown, state=None):
        state = state or self.page.state()
        self.assertEqual((state["Edit5"], state["Edit2"], state["tooBig"]),
                         (shown.device, shown.siemens, shown.too_big), state)

    def expect_operand(self, shown, state=None):
        state = state or self.page.state()
        self.assertEqual((state["Edit8"], state["Edit9"], state["tooBig"]),
                         (shown.device, shown.siemens, shown.too_big), state)


# What the page holds at start, beyond the boxes' texts (STATE_SCRIPT).
START_SCRIPT = """
const controls = (selector) => [...document.querySelectorAll(selector)];
return {
    title: document.title,
    ready: performance.getEntriesByName("kova-ready").length,
    labels: Object.fromEntries(controls(".label").map((l) => [l.id, l.textContent])),
    memo: {lines: Memo2.value.split("\\n"), enabled: !Memo2.disabled},
    edits: Object.fromEntries(controls(".edit").map((e) => [e.id, [e.readOnly, e.maxLength]])),
};
"""


class StartTest(LoadedPageTestCase):
    def test_opens_with_its_stored_texts(self):
        self.assertEqual(self.browser.console_messages(), [])
        start = self.page.run(START_SCRIPT)
        self.assertEqual(start["title"], MODEL["caption"])
        self.assertEqual(start["ready"], 1)
        state = self.page.state()
        for edit in controls("edit"):
            self.assertEqual(state[edit["name"]], edit["text"], edit["name"])
        self.assertFalse(state["tooBig"])
        self.assertEqual(state["itemIndex"], control("RadioGroup1")["itemIndex"])
        for label in controls("label"):
            self.assertEqual(start["labels"][label["name"]], label["text"], label["name"])
        memo = control("Memo2")
        self.assertEqual(start["memo"], {"lines": memo["lines"], "enabled": memo["enabled"]})
        for edit in controls("edit"):
            max_length = edit["maxLength"] if edit["maxLength"] is not None else -1
            self.assertEqual(start["edits"][edit["name"]], [edit["readOnly"], max_length],
                             edit["name"])

    @needs("cdp")
    def test_opens_offline(self):
        self.assertEqual(self.browser.network_requests(), [self.page.url])

    def test_security_policy_allows_nothing_outside_the_page(self):
        policy = self.page.run(
            "return document.querySelector('meta[http-equiv=Content-Security-Policy]').content")
        directives = dict(d.strip().split(" ", 1) for d in policy.split(";"))
        self.assertEqual(directives.pop("default-src"), "'none'")
        for directive, sources in directives.items():
            for source in sources.split():
                self.assertRegex(
                    source, r"^('none'|'self'|'wasm-unsafe-eval'|'sha256-[^']+'|data:)$", directive)
        # The policy is in force: a request from the page is refused before it is sent.
        refused = self.browser.run_async(REFUSED_REQUEST_SCRIPT)
        self.assertEqual(refused, "connect-src")
        if self.page.has("cdp"):
            self.assertEqual(self.browser.network_requests(), [self.page.url])

    def test_hosted_on_a_static_web_server(self):
        requested = []

        class Handler(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                requested.append(self.path)

        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(PAGE.parent)))
        serving = threading.Thread(target=server.serve_forever, daemon=True)
        serving.start()
        try:
            url = f"http://127.0.0.1:{server.server_port}/{PAGE.name}"
            self.page.load(url)
            self.page.retype("Edit1", "100")
            self.expect_opcode(expected.opcode("100", "Write"))
            if self.page.has("cdp"):
                self.assertEqual(self.browser.network_requests(), [url])
            self.assertEqual(self.browser.console_messages(), [])
        finally:
            server.shutdown()
            server.server_close()
        self.assertEqual(requested, ["/" + PAGE.name])  # not even a /favicon.ico

    def test_coming_back_brings_the_stored_texts(self):
        # A browser that brought back the entries and the choice of an earlier visit would show
        # them beside boxes that never converted them.
        self.page.retype("Edit1", "42")
        self.page.click("RadioGroup1Read")
        self.browser.get("about:blank")
        self.browser.back()
        state = self.page.state()
        self.assertEqual((state["Edit1"], state["Edit5"], state["Edit2"], state["itemIndex"]),
                         ("0", "00 80", "80 00", 0))

    def test_says_so_where_the_core_cannot_run(self):
        # As in a browser that does not allow WebAssembly under the page's policy: the same page
        # with 'wasm-unsafe-eval' taken out of its policy.
        text = PAGE.read_text(encoding="utf-8")
        strict = re.sub(r"'wasm-unsafe-eval' ", "", text, count=1)
        self.assertNotEqual(strict, text)
        with tempfile.TemporaryDirectory() as folder:
            copy = pathlib.Path(folder) / PAGE.name
            copy.write_text(strict, encoding="utf-8")
            self.page.load(copy.as_uri())
            shown = self.page.run("""
                const note = document.getElementById("CoreUnavailable");
                return {note: note && note.checkVisibility() ? note.textContent : null,
                        screens: [...document.querySelectorAll(".screen")].map(
                            (s) => s.checkVisibility()),
                        ready: performance.getEntriesByName("kova-ready").length};""")
        self.assertIn("cannot run the converter", shown["note"])
        self.assertEqual(shown["screens"], [False])  # no window with boxes that never change
        self.assertEqual(shown["ready"], 0)
        # The browser's own report of the refused compilation, and nothing else.
        self.assertTrue(self.browser.console_messages())


class LayoutTest(LoadedPageTestCase):
    def expect_layout(self):
        rects = self.page.rects()
        self.assertEqual([round(n) for n in rects["form"][2:]], MODEL["clientSize"])
        for c in MODEL["controls"]:
            self.assertEqual([round(n, 2) for n in rects[c["name"]]], c["rect"], c["name"])
            for item in c.get("items", []):
                self.assertEqual([round(n, 2) for n in rects[item["name"]]], item["rect"],
                                 item["name"])

    def test_every_control_at_its_stored_place_and_size(self):
        self.expect_layout()

    def test_captions_in_a_metric_compatible_font(self):
        widths = self.page.run("""
            return Object.fromEntries([...document.querySelectorAll(".label")].map((label) => {
                const wasHidden = label.hidden;
                label.hidden = false;
                const range = document.createRange();
                range.selectNodeContents(label);
                const width = range.getBoundingClientRect().width;
                label.hidden = wasHidden;
                return [label.id, width];
            }));""")
        family = self.page.run(
            "return getComputedStyle(document.getElementById('Edit1')).fontFamily")
        self.assertTrue(family.startswith('"MS Sans Serif"'), family)
        for label in controls("label"):
            ratio = widths[label["name"]] / label["rect"][2]
            self.assertTrue(0.9 <= ratio <= 1.1, f"{label['name']} is {ratio:.2f} of its width")

    @needs("cdp")
    def test_accessible_names(self):
        for c in MODEL["controls"]:
            if "accessibleName" in c:
                self.assertEqual(self.page.element(c["name"]).accessible_name,
                                 c["accessibleName"], c["name"])
        for item in control("RadioGroup1")["items"]:
            self.assertEqual(self.page.element(item["name"]).accessible_name, item["text"])

    @needs("cdp")
    def test_colours_light_and_dark(self):
        with tempfile.TemporaryDirectory() as folder:
            self.expect_window_colours(folder)
        with Browser(dark=True) as dark:
            dark.cdp("Emulation.setEmulatedMedia", {
                "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
            page = PageSession(dark, PAGE, MODEL)
            page.load()
            self.assertTrue(dark.driver.execute_script(
                "return matchMedia('(prefers-color-scheme: dark)').matches"))
            with tempfile.TemporaryDirectory() as folder:
                self.expect_window_colours(folder, page)

    def expect_window_colours(self, folder, page=None):
        page = page or self.page
        for name, ratio, colour, background in text_contrasts(page.driver):
            self.assertGreaterEqual(ratio, MIN_CONTRAST, f"{name}: {colour} on {background}")
        page.retype("Edit1", "9999999999")
        shot = page.screenshot(folder)
        rects = page.rects()
        for c in controls("edit"):
            colour = picture.AQUA if c["background"] == "#00FFFF" else WHITE
            share = shot.share(picture.inset(c["rect"], 3), colour)
            self.assertGreaterEqual(share, MIN_COLOUR_SHARE, f"{c['name']} is {share:.0%} {colour}")
        self.assertGreaterEqual(shot.share(picture.inset(control("Label1")["rect"], 1),
                                           picture.RED), 0.4)
        # Between the title lines and the memo, the window's own face.
        self.assertGreaterEqual(shot.share((140, 96, 130, 60), BTN_FACE), 0.95)
        self.assertEqual([round(n) for n in rects["form"][2:]], MODEL["clientSize"])

    @needs("cdp")
    def test_twice_the_device_pixels(self):
        with tempfile.TemporaryDirectory() as folder:
            normal = self.page.screenshot(folder)
            self.browser.cdp("Emulation.setDeviceMetricsOverride", {
                "width": 800, "height": 600, "deviceScaleFactor": 2, "mobile": False})
            try:
                self.page.load()
                self.assertEqual(self.page.driver.execute_script("return devicePixelRatio"), 2)
                self.expect_layout()
                twice = self.page.screenshot(folder)
            finally:
                self.browser.cdp("Emulation.clearDeviceMetricsOverride")
        self.assertEqual((twice.width, twice.height), (2 * normal.width, 2 * normal.height))
        for c in controls("edit"):
            if c["background"]:
                rect = picture.inset([2 * n for n in c["rect"]], 6)
                self.assertGreaterEqual(twice.share(rect, picture.AQUA), MIN_COLOUR_SHARE)
        self.assertGreaterEqual(normal.agreement(twice, 2), MIN_SCALED_AGREEMENT)


class ConversionTest(LoadedPageTestCase):
    def run_cases(self, enter):
        for case in CASES:
            with self.subTest(case=case):
                if case["conversion"] == "opcode":
                    self.page.choose(case["mode"])
                    enter("Edit1", case["entry"])
                    self.expect_opcode(expected.opcode(case["entry"], case["mode"]))
                    state = self.page.state()
                    self.assertEqual((state["Edit5"], state["Edit2"]),
                                     (case["device"], case["siemens"]))
                else:
                    enter("Edit6", case["entry"])
                    state = self.page.state()
                    self.assertEqual((state["Edit8"], state["Edit9"]),
                                     (case["device"], case["siemens"]))
                self.assertEqual(state["tooBig"], case["tooBig"])

    def test_entries_of_the_shared_table(self):
        def type_entry(entry_id, text):
            if "\t" in text:  # Tab would move on: the entry gets it by a paste instead
                self.page.reinsert(entry_id, text)
            else:
                self.page.retype(entry_id, text)
        self.run_cases(type_entry)

    def test_text_with_no_single_byte_form_stops_the_reading(self):
        # Dotless i, U+0131: dropping its high byte would read it as the digit 1.
        self.page.reinsert("Edit6", "1\u01312")
        self.assertEqual(self.page.state()["Edit6"], "1\u01312")
        self.expect_operand(expected.operand("1?2"))
        self.assertEqual(self.page.state()["Edit8"], "01 00 00 00")
        self.page.reinsert("Edit6", "12345678\u00E4")  # a Latin-1 letter stops it too
        self.assertEqual(self.page.state()["Edit8"], "4E 61 BC 00")
        self.page.reinsert("Edit1", "7\U0001F600")  # two code units, each without one
        self.expect_opcode(expected.opcode("7??", "Write"))


class EventRulesTest(LoadedPageTestCase):
    def test_choice(self):
        page = self.page
        page.click("RadioGroup1Write")  # already selected: runs nothing
        self.assertEqual(page.state()["Edit5"], "00 80")
        page.click("RadioGroup1Read")
        state = page.state()
        self.expect_opcode(expected.opcode("0", "Read"), state)
        self.assertEqual((state["Edit8"], state["Edit9"]), ("0", "0"))
        page.run("document.getElementById('Edit2').value = 'marker'")
        page.click("RadioGroup1Read")
        self.assertEqual(page.state()["Edit2"], "marker")
        # The arrow keys move the choice and convert.
        page.keys(Keys.ARROW_UP)
        state = page.state()
        self.assertEqual(state["itemIndex"], 0)
        self.expect_opcode(expected.opcode("0", "Write"), state)
        page.keys(Keys.ARROW_DOWN)
        self.expect_opcode(expected.opcode("0", "Read"))

    def test_the_handler_that_ran_last_decides_the_warning(self):
        page = self.page
        page.retype("Edit1", "9999999999")
        self.expect_opcode(expected.opcode("9999999999", "Write"))
        page.retype("Edit6", "5")
        state = page.state()
        self.expect_operand(expected.operand("5"), state)
        self.assertFalse(state["tooBig"])
        self.assertEqual(state["Edit5"], expected.opcode("9999999999", "Write").device)
        page.click("RadioGroup1Read")
        self.expect_opcode(expected.opcode("9999999999", "Read"))
        self.assertTrue(page.state()["tooBig"])
        page.retype("Edit6", "2147483648")
        self.assertTrue(page.state()["tooBig"])
        page.clear("Edit1")  # the empty entry reads as 0 and hides the warning
        self.expect_opcode(expected.opcode("", "Read"))

    def test_unchanged_text_converts_nothing(self):
        page = self.page
        page.retype("Edit1", "7")
        page.run("document.getElementById('Edit5').value = 'marker'")
        page.click("Edit1")
        page.ctrl("a")
        page.keys("7")  # the same text again
        self.assertEqual(page.state()["Edit5"], "marker")

    def test_at_most_eleven_characters_typed(self):
        page = self.page
        page.retype("Edit1", "123456789012345")
        state = page.state()
        self.assertEqual(state["Edit1"], "12345678901")
        self.expect_opcode(expected.opcode("12345678901", "Write"), state)
        self.assertTrue(state["tooBig"])

    @needs("clipboard", "cdp")
    def test_at_most_eleven_characters_pasted_or_dropped(self):
        page = self.page
        page.repaste("Edit6", "  -2147483649999")
        state = page.state()
        self.assertEqual(state["Edit6"], "  -21474836")
        self.assertEqual(state["Edit8"], "EC 51 B8 FE")
        page.clear("Edit6")
        self.page.drop_text("Edit6", "123456789012345")
        state = page.state()
        self.assertEqual(state["Edit6"], "12345678901")
        self.expect_operand(expected.operand("12345678901"), state)

    def test_cut_converts(self):
        page = self.page
        page.retype("Edit6", "100000")
        page.ctrl("a")
        page.ctrl("x")
        state = page.state()
        self.assertEqual(state["Edit6"], "")
        self.expect_operand(expected.operand(""), state)

    @needs("undo")
    def test_cut_and_undo_convert(self):
        page = self.page
        page.retype("Edit6", "100000")
        page.ctrl("a")
        page.ctrl("x")
        self.expect_operand(expected.operand(""))
        page.ctrl("z")
        state = page.state()
        self.assertEqual(state["Edit6"], "100000")
        self.expect_operand(expected.operand("100000"), state)

    def test_result_boxes_are_read_only_and_show_their_start(self):
        page = self.page
        page.retype("Edit1", "100")
        page.click("Edit5")
        page.keys("9", Keys.BACKSPACE)
        if page.has("clipboard"):
            page.set_clipboard("1")
            page.ctrl("v")
        self.assertEqual(page.state()["Edit5"], "64 80 00 00")
        page.click("Edit6")
        page.retype("Edit1", "101")
        start, overflow = page.run(
            "const box = document.getElementById('Edit5');"
            "return [box.scrollLeft, box.scrollWidth > box.clientWidth];")
        self.assertEqual(start, 0)
        self.assertTrue(overflow)  # the text is wider than the box: its start is what shows

    def test_tab_order_selects_whole_texts(self):
        page = self.page
        page.retype("Edit6", "100000")
        page.click("Edit1")
        stops = [name for name in MODEL["tabOrder"] if control(name).get("enabled", True)]
        visited = []
        for _ in stops[1:]:
            page.keys(Keys.TAB)
            state = page.state()
            visited.append(state["focus"])
            if state["selection"] is not None:
                self.assertEqual(state["selection"], [0, len(state[state["focus"]])],
                                 state["focus"])
        checked = control("RadioGroup1")["items"][0]["name"]
        self.assertEqual(visited, [checked if n == "RadioGroup1" else n for n in stops[1:]])
        # Out of the window: the links below it, then round again to the first, at most once
        # out of the page on the way (to the page itself, or the browser's own controls), past no
        # other control.
        for link in page.run(
                "return [...document.querySelectorAll('.page-links a')].map((a) => a.id)"):
            page.keys(Keys.TAB)
            self.assertEqual(page.state()["focus"], link)
        for _ in range(2):
            page.keys(Keys.TAB)
            focus = page.state()["focus"]
            if focus == stops[0]:
                break
            self.assertNotIn(focus, stops)
        self.assertEqual(focus, stops[0])


# How far each result box is scrolled, what it has selected, which way (the caret stands at the
# selection's end when "forward", at its start when "backward"), and whether its text is wider
# than it.
BOXES_SCRIPT = """
return Object.fromEntries([...document.querySelectorAll(".form .edit[readonly]")].map((box) => [
    box.id, {scrollLeft: box.scrollLeft, selection: [box.selectionStart, box.selectionEnd],
             direction: box.selectionDirection, overflows: box.scrollWidth > box.clientWidth,
             marked: box.classList.contains("keeps-start-in-view")}]));
"""


class NarrowBoxesTest(LoadedPageTestCase):
    """The narrow opcode boxes hold all four pairs of the opcode's sum but show two: after a
    conversion, whatever was done in them (Tab and Shift+Tab through them, Ctrl+A, a click and
    End), each shows its first pair at its left, unscrolled, once the focus has left it, and
    while Tab has it. Firefox scrolls a narrow box entered by Tab and keeps it scrolled after the
    focus has gone, WebKit while Tab has it; the page undoes both."""

    NARROW = ("Edit2", "Edit5")  # in tab order

    def setUp(self):
        super().setUp()
        self.page.retype("Edit1", "100")
        self.expect_opcode(expected.opcode("100", "Write"))

    def boxes(self):
        self.browser.next_frames()  # a browser may scroll a box only as it draws it
        return self.page.run(BOXES_SCRIPT)

    def expect_starts(self, after):
        # A box the browser scrolls after the focus has left it scrolls back within a frame or
        # two; on a busy machine those frames come late.
        deadline = time.monotonic() + 2
        boxes = self.boxes()
        while any(boxes[name]["scrollLeft"] for name in self.NARROW) and time.monotonic() < deadline:
            boxes = self.boxes()
        for name in self.NARROW:
            self.assertEqual(boxes[name]["scrollLeft"], 0, f"{name} after {after}")

    def expect_entered_by_keyboard(self, name):
        self.assertEqual(self.page.state()["focus"], name)
        box = self.boxes()[name]
        self.assertEqual((box["selection"], box["direction"], box["scrollLeft"]),
                         ([0, len(self.page.state()[name])], "backward", 0),
                         f"{name}: its whole text selected, the caret and the view at its start")

    def test_the_layout_marks_the_narrow_boxes_only(self):
        boxes = self.boxes()
        self.assertEqual({name for name, box in boxes.items() if box["marked"]},
                         {c["name"] for c in controls("edit") if c["keepsStartInView"]})
        self.assertEqual({c["name"] for c in controls("edit") if c["keepsStartInView"]},
                         set(self.NARROW))
        for name in self.NARROW:
            self.assertTrue(boxes[name]["overflows"], f"{name}'s text is wider than it")

    def test_tab_through_both_and_on(self):
        page = self.page
        for name in self.NARROW:
            page.keys(Keys.TAB)
            self.expect_entered_by_keyboard(name)
        page.keys(Keys.TAB)
        self.assertEqual(page.state()["focus"], "Edit6")
        self.expect_starts("Tab through both and on")

    def test_shift_tab_back_into_them(self):
        page = self.page
        page.click("Edit6")
        for name in reversed(self.NARROW):
            self.browser.chord(Keys.SHIFT, Keys.TAB)
            self.expect_entered_by_keyboard(name)
        self.browser.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(page.state()["focus"], "Edit1")
        self.expect_starts("Shift+Tab back through them")

    def test_ctrl_a_in_a_box_then_a_click_elsewhere(self):
        page = self.page
        for name in self.NARROW:
            page.click(name)
            page.ctrl("a")
            self.assertEqual(page.state()["selection"], [0, len(page.state()[name])])
            page.click("Edit6")
            self.expect_starts(f"Ctrl+A in {name} and a click elsewhere")

    def test_a_click_and_end_in_a_box_then_tab_away(self):
        page = self.page
        for name in self.NARROW:
            page.click(name)
            page.keys(Keys.END)
            page.keys(Keys.TAB)
            self.assertNotEqual(page.state()["focus"], name)
            self.expect_starts(f"a click and End in {name} and Tab away")

    def test_the_wide_boxes_keep_their_behaviour(self):
        page = self.page
        page.retype("Edit6", "100000")
        for name in ("Edit8", "Edit9"):
            page.keys(Keys.TAB)
            self.assertEqual(page.state()["focus"], name)
            box = self.boxes()[name]
            self.assertEqual(box["selection"], [0, 11])
            self.assertNotEqual(box["direction"], "backward", name)
            self.assertFalse(box["overflows"], f"{name} is wide enough for its text")


VIEW_SCRIPT = """
const view = document.getElementById("Licences");
const link = document.getElementById("LicencesLink").getBoundingClientRect();
const form = document.querySelector(".form").getBoundingClientRect();
const r = view.getBoundingClientRect();
return {
    shown: view.checkVisibility(), rect: [r.left, r.top, r.width, r.height],
    viewport: [document.documentElement.clientWidth, document.documentElement.clientHeight],
    linkTop: link.top, formBottom: form.bottom,
    linkInWindow: document.getElementById("LicencesLink").closest(".form") !== null,
    text: view.innerText, parts: [...view.querySelectorAll("ol h3")].map((h) => h.textContent),
    focus: document.activeElement.id,
};
"""


class LicencesTest(LoadedPageTestCase):
    """The link below the window to the licences: the page's own and those of what Emscripten
    built into it, shown over the page and hidden again, with nothing loaded or run for it."""

    def view(self):
        return self.page.run(VIEW_SCRIPT)

    def expect_shown(self, view):
        self.assertTrue(view["shown"])
        self.assertEqual(view["rect"][:2], [0, 0])  # over the whole page
        self.assertGreaterEqual(view["rect"][2], view["viewport"][0])
        self.assertGreaterEqual(view["rect"][3], view["viewport"][1])
        for text in ("Copyright (c) 2026 the kova-pb-dp authors", "Permission is hereby granted",
                     "Parts of other projects in this page", "Licence texts"):
            self.assertIn(text, view["text"])
        self.assertTrue(view["parts"])
        self.assertTrue(any("Emscripten" in part for part in view["parts"]), view["parts"])

    def test_the_link_below_the_window_shows_them_and_back_brings_the_window(self):
        page = self.page
        page.retype("Edit1", "100")
        before = self.view()
        self.assertFalse(before["shown"])
        self.assertFalse(before["linkInWindow"])
        self.assertGreaterEqual(before["linkTop"], before["formBottom"])
        page.click("LicencesLink")
        shown = self.view()
        self.expect_shown(shown)
        self.assertEqual(shown["focus"], "Licences")  # where a screen reader goes on reading
        if page.has("cdp"):
            self.assertEqual(self.browser.network_requests(), [page.url])  # its own load only
        self.assertEqual(self.browser.console_messages(), [])
        page.click("LicencesBack")
        self.browser.next_frames()
        self.assertFalse(self.view()["shown"])
        self.expect_opcode(expected.opcode("100", "Write"))
        self.assertEqual(page.state()["Edit1"], "100")

    def test_by_keyboard_and_the_browsers_back(self):
        page = self.page
        page.click(control("RadioGroup1")["items"][0]["name"])  # the window's last tab stop
        page.keys(Keys.TAB)
        self.assertEqual(page.state()["focus"], "LicencesLink")
        page.keys(Keys.ENTER)
        self.browser.next_frames()
        self.expect_shown(self.view())
        self.browser.back()
        self.browser.next_frames()
        self.assertFalse(self.view()["shown"])
        self.assertEqual(self.browser.console_messages(), [])


ABOUT_SCRIPT = """
const view = document.getElementById("About");
const link = document.getElementById("AboutLink");
const r = view.getBoundingClientRect();
return {
    shown: view.checkVisibility(), rect: [r.left, r.top, r.width, r.height],
    viewport: [document.documentElement.clientWidth, document.documentElement.clientHeight],
    linkShown: link.checkVisibility(), linkText: link.textContent,
    links: [...document.querySelectorAll(".page-links a")].filter((a) => !a.hidden).map((a) => a.id),
    heading: view.querySelector("h1").textContent,
    lines: [...view.querySelectorAll("#AboutText p")].map((p) => p.textContent),
    version: document.querySelector('meta[name="version"]').content,
    hash: location.hash,
};
"""


class AboutTest(LoadedPageTestCase):
    """The "About kova-pb-dp..." link below the window: the program's name and release, what it
    is, its licence and where the notices are, shown over the page; Escape or the link back
    brings the window back as it was."""

    def view(self):
        return self.page.run(ABOUT_SCRIPT)

    def test_the_link_shows_the_release_and_escape_brings_the_window_back(self):
        page = self.page
        page.retype("Edit1", "100")
        before = self.view()
        self.assertFalse(before["shown"])
        self.assertTrue(before["linkShown"])
        self.assertEqual(before["linkText"], "About kova-pb-dp...")
        self.assertEqual(before["links"], ["LicencesLink", "DecoderLink", "AboutLink"])
        page.click("AboutLink")
        self.browser.next_frames()
        shown = self.view()
        self.assertTrue(shown["shown"])
        self.assertEqual(shown["rect"][:2], [0, 0])  # over the whole page
        self.assertGreaterEqual(shown["rect"][2], shown["viewport"][0])
        self.assertEqual(shown["heading"], "About kova-pb-dp")
        self.assertEqual(shown["lines"][0], f"kova-pb-dp {shown['version']}")
        self.assertIn("Free software under the MIT licence.", shown["lines"])
        self.assertIn("Third-party notices: the Licences link below the window", shown["lines"])
        self.assertFalse(any(".invalid" in line for line in shown["lines"]), shown["lines"])
        page.keys(Keys.ESCAPE)
        self.browser.next_frames()
        after = self.view()
        self.assertFalse(after["shown"])
        self.assertIn(after["hash"], ("", "#"))
        self.expect_opcode(expected.opcode("100", "Write"))
        self.assertEqual(page.state()["Edit1"], "100")
        self.assertEqual(self.browser.console_messages(), [])


if __name__ == "__main__":
    run_page_tests(__doc__, sys.modules[__name__])
