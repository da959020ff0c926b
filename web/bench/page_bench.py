# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Figures for the web page, printed (not a test): its size, the time from navigation to the
moment it can convert (in headless Chromium, WebKit and headless Firefox), how it shows on each
screen of the touch tests' table, and the time from a key press to updated boxes against a page
holding only a bare text box (in Chromium); for the decoder window, the time from a click on its
link to the window drawn and the same key press figures (in Chromium). Each is taken by the
page's own clock.

Usage: page_bench.py PAGE LAYOUT_JSON DECODER_LAYOUT_JSON [--loads N] [--keys N]
       [--engines ENGINE...]"""

import argparse
import dataclasses
import gzip
import http.server
import json
import pathlib
import statistics
import sys
import threading

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests"))

from selenium.webdriver.common.keys import Keys  # noqa: E402

import engines  # noqa: E402
import screens  # noqa: E402
from chromium import Browser  # noqa: E402

# Listeners added after the page's own: the capture listener on the window runs before the
# page's handler, the one on the entry after it, when the boxes hold the new texts.
TIMING_SCRIPT = """
const [entryId, boxId] = arguments;
const entry = document.getElementById(entryId);
const box = document.getElementById(boxId) || entry;
window.keyTimes = [];
let keyStamp = 0, keySeen = 0, inputAt = 0;
// The driver sends a key's down and its character as two events; the character is the key press
// that writes the text (a Backspace has only its down).
const pressed = (e) => { keyStamp = e.timeStamp; keySeen = performance.now(); };
window.addEventListener("keypress", pressed, true);
window.addEventListener("keydown", (e) => { if (e.key === "Backspace") pressed(e); }, true);
window.addEventListener("input", () => { inputAt = performance.now(); }, true);
entry.addEventListener("input", () => {
    const done = performance.now();
    window.keyTimes.push([done - keySeen, done - keyStamp, done - inputAt, box.value]);
});
"""

# The page's input handler alone, run many times in a row on synthetic input events: the time per
# change that converts less the time per event that leaves the text as it was (and runs nothing).
HANDLER_LOOP_SCRIPT = """
const [count, entryId, text, longer] = arguments;
const entry = document.getElementById(entryId);
const run = (texts) => {
    const start = performance.now();
    for (let i = 0; i < count; ++i) {
        entry.value = texts[i & 1];
        entry.dispatchEvent(new Event("input"));
    }
    return (performance.now() - start) / count;
};
run([text, longer]);  // warm-up
return run([text, longer]) - run([text, text]);
"""

# From a click on the decoder's link to the decoder drawn: the click's time stamp; the page's
# own handler of the new address, between a listener that runs before it (capture) and one
# after it; and the moment after the next frame, in which the browser lays out and paints the
# decoder, has been drawn (a message posted from that frame's animation callback).
OPEN_TIMING_SCRIPT = """
window.openTimes = [];
let clicked = 0, before = 0;
document.getElementById("DecoderLink").addEventListener("click", (e) => {
    clicked = e.timeStamp;
}, true);
window.addEventListener("hashchange", () => { before = performance.now(); }, true);
window.addEventListener("hashchange", () => {
    if (!document.getElementById("TForm2")) return;
    const handled = performance.now();
    requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
            window.openTimes.push([performance.now() - clicked, handled - before]);
        };
        channel.port2.postMessage(null);
    });
});
"""
DECODER_FRAGMENT = "#hex-to-decimal"


@dataclasses.dataclass(frozen=True)
class Typing:
    """What the key press figures type into: the entry, a box the handler writes, the page's
    address and the entry's text before the keys, and what the box may show after each key."""
    name: str
    entry: str
    box: str
    fragment: str
    start: str
    shown: tuple
    figure: str


CONVERTER_TYPING = Typing("the page", "Edit1", "Edit5", "", "", ("07", "00"), "web page")
# "A0 86 01 0" and a digit is a whole entry ("A0 86 01 07": 117540512 signed); without it, a
# reason and empty boxes: each key decodes and shows a new reason or value.
DECODER_TYPING = Typing("the decoder", "TForm2-Edit1", "TForm2-Edit2", DECODER_FRAGMENT,
                        "A0 86 01 0", ("117540512", ""), "web page, decoder")

# A page with nothing but a text box, for comparison: what the browser itself takes.
BARE_PAGE = b"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>A bare text box</title>
</head><body><input id="Edit1" type="text" value="0" autocomplete="off"></body></html>
"""


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def describe(values, unit="ms", digits=2):
    return (f"median {statistics.median(values):.{digits}f} {unit}, "
            f"90th percentile {percentile(values, 0.9):.{digits}f} {unit}, "
            f"min {min(values):.{digits}f}, max {max(values):.{digits}f} ({len(values)} samples)")


def figure(what, measured, goal, met):
    """One line per figure with its goal, for the table of every benchmark (scripts/bench.sh)."""
    print(f"figure: {what} | {measured} | {goal} | {'met' if met else 'NOT met'}")


def isolated_server(pages):
    """A local server of the given pages (path -> bytes) with the headers that isolate a page
    across origins, which gives its clock 5 us steps instead of 100 us."""

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = pages.get(self.path)
            if body is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def navigation(browser, page, loads):
    ready, interactive, after_arrival, script = [], [], [], []
    for _ in range(loads):
        browser.get("about:blank")
        browser.get(page.as_uri())
        mark, dom, arrived, started = browser.run(
            "const navigation = performance.getEntriesByType('navigation')[0];"
            "const mark = (name) => performance.getEntriesByName(name)[0].startTime;"
            "return [mark('kova-ready'), navigation.domInteractive, navigation.responseEnd,"
            " mark('kova-start')]")
        ready.append(mark)
        script.append(mark - started)
        interactive.append(dom)
        after_arrival.append(mark - arrived)
    print(f"{browser.engine} {browser.version}: navigation to the first possible conversion: "
          + describe(ready) + ". Goal: under 50 ms.")
    print("  of which after the file had arrived (parsing, compiling the core, connecting the"
          " handlers): " + describe(after_arrival))
    print("  of which the page's script (compiling the core, connecting the handlers): "
          + describe(script))
    print("  (the page's domInteractive, for comparison: " + describe(interactive) + ")")
    median = statistics.median(ready)
    figure(f"web page in {browser.engine}: navigation to the first possible conversion"
           f" (median of {loads})", f"{median:.1f} ms", "under 50 ms", median < 50)


def screen_figures(browser, page, model, fragment="", id_prefix=""):
    print(f"The window {model['className']} on each screen (CSS pixels; tap target: the box or"
          " radio item with the shortest side):")
    print(f"  {'screen':<30} {'size':>10} {'scale':>7} {'panel':>15}  smallest tap target")
    for screen in screens.SCREENS:
        browser.emulate_screen(screen)
        browser.driver.get("about:blank")
        browser.driver.get(page.as_uri() + fragment)
        shown = screens.geometry(browser, model, id_prefix)
        _, _, width, height = shown["form"]
        name, target_width, target_height = screens.smallest_target(shown)
        size = f"{screen.width}x{screen.height}"
        print(f"  {screen.name:<30} {size:>10} {width / model['clientSize'][0]:>7.3f}"
              f" {width:>7.1f}x{height:<7.1f}  {name} {target_width:.1f}x{target_height:.1f}")


def decoder_opening(browser, server, page, count):
    """Opens the decoder by a click on its link and goes back, `count` times."""
    driver = browser.driver
    driver.get(f"http://127.0.0.1:{server.server_port}/{page.name}")
    driver.execute_script(OPEN_TIMING_SCRIPT)
    for opened in range(1, count + 1):
        browser.actions().click(driver.find_element("id", "DecoderLink")).perform()
        driver.execute_async_script(
            "const [count, done] = arguments;"
            "const wait = () => window.openTimes.length >= count ? done() : setTimeout(wait, 1);"
            "wait();", opened)
        driver.back()
        browser.next_frames()
    times = driver.execute_script("return window.openTimes")
    drawn = [t[0] for t in times]
    print("The decoder window: a click on its link to the window drawn: " + describe(drawn)
          + ". Goal: under 50 ms.")
    print("  of which the page's own handler of the new address: "
          + describe([t[1] for t in times], digits=3))
    median = statistics.median(drawn)
    figure(f"web page, decoder: click on its link to the window drawn (median of {count})",
           f"{median:.1f} ms", "under 50 ms", median < 50)


def key_presses(browser, server, page, keys, typing):
    """Alternates key by key between the page and the bare text box, each in its own tab of one
    browser, so both see the same load of the machine, and each holding `typing.start` after
    its text before the keys."""
    driver = browser.driver
    base = f"http://127.0.0.1:{server.server_port}"
    tabs = {}
    for name, path in (("page", "/" + page.name + typing.fragment), ("bare", "/bare.html")):
        if tabs:
            driver.switch_to.new_window("tab")
        driver.get(base + path)
        if not driver.execute_script("return crossOriginIsolated"):
            raise SystemExit(f"{path} is not isolated across origins: its clock would be coarse")
        entry = typing.entry if name == "page" else "Edit1"
        browser.actions().click(driver.find_element("id", entry)).perform()
        browser.next_frames()
        # Both boxes start from the same text: the browser's own editing takes longer in a
        # longer text.
        browser.actions().send_keys(Keys.END, typing.start).perform()
        driver.execute_script(TIMING_SCRIPT, entry, typing.box)
        tabs[name] = driver.current_window_handle
    for _ in range(keys // 2):
        for key in ("7", Keys.BACKSPACE):
            for handle in tabs.values():
                driver.switch_to.window(handle)
                browser.actions().send_keys(key).perform()
    times = {}
    for name, handle in tabs.items():
        driver.switch_to.window(handle)
        times[name] = driver.execute_script("return window.keyTimes")
        if len(times[name]) != 2 * (keys // 2):
            raise SystemExit(f"{name}: {len(times[name])} of {2 * (keys // 2)} key presses arrived")
    if not all(shown.startswith(typing.shown) for *_, shown in times["page"]):
        raise SystemExit(f"the key presses did not all convert: {times['page'][:4]}...")

    def ratio(index):
        return (statistics.median(t[index] for t in times["page"])
                / statistics.median(t[index] for t in times["bare"]))

    print(f"Key press to updated boxes in {typing.name}, alternating key by key with a bare text"
          " box in one Chromium (5 us clock):")
    print(f"  {typing.name}, from its key event to the new box texts: "
          + describe([t[0] for t in times["page"]], digits=3))
    print("  the bare text box, from its key event to its input event: "
          + describe([t[0] for t in times["bare"]], digits=3))
    print(f"  page / bare: {ratio(0):.2f}x. Goal: at most 1.10x.")
    page_median = statistics.median(t[0] for t in times["page"])
    figure(f"{typing.figure}: key press to updated boxes, page / bare text box"
           f" (median of {keys})",
           f"{ratio(0):.2f}x ({page_median:.3f} ms)", "at most 1.10x", ratio(0) <= 1.10)
    print("  from the key events' own time stamps: page "
          + describe([t[1] for t in times["page"]], digits=3) + "; bare "
          + describe([t[1] for t in times["bare"]], digits=3) + f"; page / bare {ratio(1):.2f}x")
    print("  the page's input handler alone, per key: "
          + describe([t[2] for t in times["page"]], digits=3) + ". Goal: under 0.05 ms.")
    handler = statistics.median(t[2] for t in times["page"])
    figure(f"{typing.figure}: the page's input handler alone, per key (median)",
           f"{handler:.3f} ms", "under 0.05 ms", handler < 0.05)
    driver.switch_to.window(tabs["page"])
    loop = driver.execute_script(HANDLER_LOOP_SCRIPT, 20000, typing.entry, typing.start,
                                 typing.start + "7")
    print(f"  the page's input handler alone, over 20000 changes in a row: {loop * 1000:.1f} us"
          " per change")
    # One tab for the next figures.
    driver.switch_to.window(tabs["bare"])
    driver.close()
    driver.switch_to.window(tabs["page"])


def other_engine(engine, page, loads):
    """Navigation in WebKit or Firefox; an engine that cannot start gives a row saying why."""
    try:
        browser = engines.start(engine)
    except Exception as error:  # a missing browser or driver: the other figures still count
        figure(f"web page in {engine}: navigation to the first possible conversion",
               f"not run: {error}".replace("|", "/")[:160], "under 50 ms", False)
        return
    try:
        navigation(browser, page, loads)
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("layout", type=pathlib.Path)
    parser.add_argument("decoder_layout", type=pathlib.Path)
    parser.add_argument("--loads", type=int, default=50)
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--engines", nargs="+", choices=engines.ENGINES, default=engines.ENGINES,
                        help="where navigation is timed (key presses: Chromium)")
    args = parser.parse_args()
    page = args.page.resolve()
    model = json.loads(args.layout.read_text(encoding="utf-8"))
    decoder_model = json.loads(args.decoder_layout.read_text(encoding="utf-8"))
    size = page.stat().st_size
    compressed = len(gzip.compress(page.read_bytes()))
    print(f"Page size: {size} bytes ({size / 1024:.1f} KiB; {compressed}"
          f" bytes gzip-compressed as a server may send it). Goal: under 100 KB.")
    figure("web page: size", f"{size / 1000:.1f} KB ({compressed / 1000:.1f} KB gzip-compressed)",
           "under 100 KB", size < 100_000)

    server = isolated_server({"/" + page.name: page.read_bytes(), "/bare.html": BARE_PAGE})
    try:
        with Browser() as browser:
            if "chromium" in args.engines:
                navigation(browser, page, args.loads)
            key_presses(browser, server, page, args.keys, CONVERTER_TYPING)
            decoder_opening(browser, server, page, args.loads)
            key_presses(browser, server, page, args.keys, DECODER_TYPING)
        with Browser() as browser:
            screen_figures(browser, page, model)
            screen_figures(browser, page, decoder_model, DECODER_FRAGMENT, "TForm2-")
        for engine in args.engines:
            if engine != "chromium":
                other_engine(engine, page, args.loads)
    finally:
        server.shutdown()
        server.server_close()


if __name__ == "__main__":
    main()
