# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes pictures of the installed web app, each opened offline from its service worker (the
site served on 127.0.0.1 for the first visit, then the server stopped), with P = 100 (Write) and
the value 100000 typed in, in Debian's Chromium kept off the network:

- on the desktop, the app in its own window, title bar included: Chromium with its own windows
  on a private Xvfb display and a profile of its own, the app installed through the browser's
  install dialog and then started from its id (app_window.mjs);
- at a phone's size, what an installed app shows on a phone below the phone's own status bar:
  the page filling the screen, with no browser bars. There is no phone here: headless Chromium
  acts as one (390 x 844 CSS pixels, twice the pixels, a finger, typed by touch). Chromium's app
  windows on a desktop are at least 508 CSS pixels wide, no phone's width.

Usage: take_app_screenshots.py SITE PHONE.png DESKTOP.png"""

import argparse
import os
import pathlib
import subprocess
import tempfile

import engines
from site_server import SiteServer
from take_screenshot import PHONE, type_into_converter
from webapp_test import WORKER_SCRIPT
from webkit import start_xvfb

HERE = pathlib.Path(__file__).resolve().parent
APP_WINDOW = HERE / "app_window.mjs"
TIMEOUT = 120  # seconds for a browser's part
DESKTOP_WINDOW = (640, 560)  # CSS pixels, at one pixel each


def node(display, home, *args):
    done = subprocess.run(["node", str(APP_WINDOW), *map(str, args)], text=True,
                          capture_output=True, timeout=TIMEOUT,
                          env=dict(os.environ, DISPLAY=display, HOME=home))
    if done.returncode != 0:
        raise SystemExit(f"app_window.mjs {args[0]} failed:\n{done.stderr}")
    return done.stdout.strip()


def desktop_window(site, out):
    xvfb, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory(prefix="kova-app-") as home:
            profile = pathlib.Path(home) / "profile"
            with SiteServer(site, "/kova-pb-dp/") as server:
                app_id = node(display, home, "install", profile, server.url)
            node(display, home, "show", profile, app_id, *DESKTOP_WINDOW, out.resolve())
    finally:
        xvfb.terminate()
        xvfb.wait()


def phone_screen(site, out):
    browser = engines.start("chromium")
    try:
        browser.show_screen(PHONE)
        with SiteServer(site, "/kova-pb-dp/") as server:
            browser.get(server.url)
            worker = browser.run_async(WORKER_SCRIPT)
            if worker.get("state") != "activated":
                raise SystemExit(f"the worker did not take over: {worker}")
        browser.get("about:blank")
        browser.get(server.url)
        if not browser.run("return Boolean(navigator.serviceWorker.controller)"):
            raise SystemExit("the page did not open from the app's worker")
        type_into_converter(browser, by_touch=True)
        browser.run("document.activeElement.blur()")
        browser.next_frames()
        out.write_bytes(browser.screenshot())
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("phone", type=pathlib.Path)
    parser.add_argument("desktop", type=pathlib.Path)
    args = parser.parse_args()
    phone_screen(args.site, args.phone)
    print(f"wrote {args.phone}")
    desktop_window(args.site, args.desktop)
    print(f"wrote {args.desktop}")


if __name__ == "__main__":
    main()
