"""Figures for the web page, printed (not a test): its size, the time from navigation to the
moment it can convert, and the time from a key press to updated boxes, each by the page's own
clock in headless Chromium.

Usage: page_bench.py PAGE [--loads N] [--keys N]"""

import argparse
import gzip
import pathlib
import statistics
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests"))

from selenium.webdriver.common.keys import Keys  # noqa: E402

from chromium import Browser  # noqa: E402

# Listeners added after the page's own: the capture listener on the window runs before the
# page's handler, the one on the entry after it, when the boxes hold the new texts.
TIMING_SCRIPT = """
const entry = document.getElementById("Edit1");
const box = document.getElementById("Edit5");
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


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def describe(values, unit="ms", digits=2):
    return (f"median {statistics.median(values):.{digits}f} {unit}, "
            f"90th percentile {percentile(values, 0.9):.{digits}f} {unit}, "
            f"min {min(values):.{digits}f}, max {max(values):.{digits}f} ({len(values)} samples)")


def figure(what, measured, goal, met):
    print(f"figure: {what} | {measured} | {goal} | {'met' if met else 'NOT met'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("page", type=pathlib.Path)
    parser.add_argument("--loads", type=int, default=50)
    parser.add_argument("--keys", type=int, default=200)
    args = parser.parse_args()
    page = args.page.resolve()
    size = page.stat().st_size
    compressed = len(gzip.compress(page.read_bytes()))
    print(f"Page size: {size} bytes ({size / 1024:.1f} KiB; {compressed}"
          f" bytes gzip-compressed as a server may send it). Goal: under 100 KB.")
    # One line per figure with its goal, for the table of every benchmark (scripts/bench.sh).
    figure("web page: size", f"{size / 1000:.1f} KB ({compressed / 1000:.1f} KB gzip-compressed)",
           "under 100 KB", size < 100_000)

    with Browser() as browser:
        driver = browser.driver
        ready, interactive, after_arrival, script = [], [], [], []
        for _ in range(args.loads):
            driver.get("about:blank")
            driver.get(page.as_uri())
            mark, dom, arrived, started = driver.execute_script(
                "const navigation = performance.getEntriesByType('navigation')[0];"
                "const mark = (name) => performance.getEntriesByName(name)[0].startTime;"
                "return [mark('kova-ready'), navigation.domInteractive, navigation.responseEnd,"
                " mark('kova-start')]")
            ready.append(mark)
            script.append(mark - started)
            interactive.append(dom)
            after_arrival.append(mark - arrived)
        print("Navigation to the first possible conversion: " + describe(ready)
              + ". Goal: under 50 ms.")
        print("  of which after the file had arrived (parsing, compiling the core, connecting the"
              " handlers): " + describe(after_arrival))
        print("  of which the page's script (compiling the core, connecting the handlers): "
              + describe(script))
        print("  (the page's domInteractive, for comparison: " + describe(interactive) + ")")
        figure(f"web page: navigation to the first possible conversion (median of {args.loads})",
               f"{statistics.median(ready):.1f} ms", "under 50 ms", statistics.median(ready) < 50)

        driver.execute_script(TIMING_SCRIPT)
        entry = driver.find_element("id", "Edit1")
        browser.actions().click(entry).perform()
        browser.next_frames()
        browser.actions().send_keys(Keys.END).perform()
        for _ in range(args.keys // 2):
            browser.actions().send_keys("7").perform()
            browser.actions().send_keys(Keys.BACKSPACE).perform()
        times = driver.execute_script("return window.keyTimes")
        converted = all(shown.startswith(("07", "00")) for *_, shown in times)
        if len(times) != 2 * (args.keys // 2) or not converted:
            raise SystemExit(f"the key presses did not all convert: {times[:4]}...")
        print("Key press to updated boxes, from the page's key event to the new box texts: "
              + describe([t[0] for t in times], digits=3) + ". Goal: under 1 ms.")
        print("  from the key event's own time stamp (with the browser handing it to the page): "
              + describe([t[1] for t in times], digits=3))
        print("  the browser's own text editing, key event to input event: "
              + describe([t[0] - t[2] for t in times], digits=3))
        print("  the page's conversion handler alone: " + describe([t[2] for t in times], digits=3))
        key = statistics.median([t[0] for t in times])
        figure(f"web page: key press to updated boxes (median of {len(times)})",
               f"{key:.2f} ms", "under 1 ms", key < 1)


if __name__ == "__main__":
    main()
