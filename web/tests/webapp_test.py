# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""End-to-end tests of the installable web app (the site web/app/ builds) in a real browser of
the engine --engine names (engines.py), kept off the network: the site served on 127.0.0.1 from
a folder of the server's, loaded once, its service worker waited for, then the server stopped for
real (its port refuses connections); with no server the page reloads, converts typed entries,
opens at the manifest's start_url, shows the decoder and the licences, and logs no error or
policy violation, and it asked the server for nothing but the site's own files. An update test
serves this release's site and then the next release's (--next-site) at the same address: the
next one is fetched while the first runs, said so in a line outside the window that waits while
an entry has the focus, opens at the next start, runs whole offline, and the first one's cache
is gone. The manifest and its icons are checked (sizes as declared, the maskable ones within
their safe zone), and in Chromium its own installability check must find no error. The page's
viewport is checked in the app as in the single file (focus_zoom_test.py): as iPhones' and
iPads' browsers no zoom into an entry taking the focus, as any other pinch-zoom free.

Usage: webapp_test.py --site DIR --next-site DIR --page PAGE.html --layout PATH
       [--engine ENGINE] [unittest options]"""

import argparse
import json
import math
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(ROOT / "testing"))

import engines  # noqa: E402
import expected  # noqa: E402
import picture  # noqa: E402
from focus_zoom_test import FocusZoomChecks  # noqa: E402
from page_session import REFUSED_REQUEST_SCRIPT, PageSession  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from site_server import SiteServer, refuses_connections  # noqa: E402

SITE = None  # set from the command line
NEXT_SITE = None
PAGE = None
MODEL = None
ENGINE = "chromium"

# A folder of the server's, as a plant's server or GitHub Pages puts the site.
FOLDER = "/tools/kova-pb-dp/"
# WebKitGTK is built without web app manifests (Safari has them, and the policy's manifest-src,
# from version 11, by MDN's browser-compat-data): it reports the directive as unknown at every
# load of the page. Every other message counts.
WEBKITGTK_WITHOUT_MANIFESTS = "Unrecognized Content-Security-Policy directive 'manifest-src'."
MASKABLE_SAFE_ZONE = 0.4  # of the icon's size: the radius of the circle every launcher shows
DECODER_CASE = next(case for case in json.loads(
    (ROOT / "testing" / "decoder_cases.json").read_text(encoding="utf-8"))["cases"]
    if case["order"] == "device" and case["reason"] == "")

# Waits until the page's service worker is active and controls the page (a worker may still
# be activating when navigator.serviceWorker.ready resolves); gives its state and the caches.
WORKER_SCRIPT = """
const done = arguments[arguments.length - 1];
(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (worker.state !== "activated") {
        await new Promise((activated) => worker.addEventListener("statechange", () => {
            if (worker.state === "activated") activated();
        }));
    }
    if (!navigator.serviceWorker.controller) {
        await new Promise((controlled) => navigator.serviceWorker.addEventListener(
            "controllerchange", controlled, {once: true}));
    }
    return {state: worker.state, scope: registration.scope, caches: await caches.keys()};
})().then(done, (error) => done({error: String(error)}));
"""
# The site's caches once they are what `wanted` lists (or after 20 s, as they are then).
CACHES_SCRIPT = """
const [wanted, done] = arguments;
const started = performance.now();
const check = async () => {
    const names = (await caches.keys()).sort();
    if (JSON.stringify(names) === JSON.stringify(wanted) || performance.now() - started > 20000) {
        done(names);
    } else {
        setTimeout(check, 50);
    }
};
check();
"""
PAGE_SCRIPT = """
const notice = document.getElementById("UpdateNotice");
return {
    version: document.querySelector('meta[name="version"]').content,
    ready: performance.getEntriesByName("kova-ready").length,
    controlled: Boolean(navigator.serviceWorker && navigator.serviceWorker.controller),
    notice: notice && notice.checkVisibility() ? notice.textContent : null,
    noticeInWindow: notice !== null && notice.closest(".form, .screen") !== null,
    focus: document.activeElement.id,
    inWindow: document.activeElement.closest(".form") !== null,
};
"""
# Waits until the converter window is back in the page.
CONVERTER_SCRIPT = """
const done = arguments[0];
const wait = () => (document.getElementById("TForm1") ? requestAnimationFrame(() => done())
                                                       : setTimeout(wait, 5));
wait();
"""
LICENCES_SCRIPT = """
const view = document.getElementById("Licences");
return {shown: view.checkVisibility(), text: view.innerText};
"""


def site_version(site):
    return re.search(r'<meta name="version" content="([^"]+)">',
                     (site / "index.html").read_text(encoding="utf-8")).group(1)


def cache_name(site, url):
    return f"kova-pb-dp {site_version(site)} {url}"


def published_later(site, earlier, folder):
    """A copy of `site` in `folder` whose files carry a time an hour after the newest of
    `earlier`, as the files of a release published later do. (A server answers a browser's
    "changed since?" by the files' times, to the second: two sites built in the same second would
    look the same to it.)"""
    copy = pathlib.Path(folder) / "site"
    shutil.copytree(site, copy)
    later = max(path.stat().st_mtime for path in earlier.rglob("*")) + 3600
    for path in copy.rglob("*"):
        os.utime(path, (later, later))
    return copy


def site_files(site):
    return sorted(str(path.relative_to(site)) for path in site.rglob("*") if path.is_file())


def policy(page_text):
    content = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]+)">',
                        page_text).group(1)
    return {d.split()[0]: d.split()[1:] for d in (part.strip() for part in content.split(";"))}


def png_size(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG")
    return struct.unpack(">II", data[16:24])


def opaque(path):
    return subprocess.run(["identify", "-format", "%[opaque]", str(path)], check=True,
                          capture_output=True, text=True, timeout=30).stdout.strip().lower() == "true"


def window_face():
    style = (ROOT / "web" / "page" / "window.css").read_text(encoding="utf-8")
    return re.search(r"--btn-face:\s*(#[0-9A-Fa-f]{6})", style).group(1).upper()


class WebAppTestCase(unittest.TestCase):
    """A test in the browser every test of the run shares. Each test serves the site on a new
    port, an origin of its own: no test meets another's worker or caches."""

    @property
    def browser(self):
        return engines.shared(ENGINE)

    def setUp(self):
        reason = engines.missing(self.browser, self)
        if reason:
            self.skipTest(reason)
        self.servers = []
        self.page = PageSession(self.browser, PAGE, MODEL)

    def tearDown(self):
        for server in self.servers:
            server.stop()

    def serve(self, site, port=0, held=None):
        server = SiteServer(site, FOLDER, port, held)
        self.servers.append(server)
        return server

    def errors(self):
        """The console messages since the last call: errors, policy violations, anything."""
        messages = self.browser.console_messages()
        if self.browser.engine == "webkit":
            messages = [m for m in messages if WEBKITGTK_WITHOUT_MANIFESTS not in m]
        return messages

    def start(self, url):
        """A start of the app at `url`, as from its icon: a page of its own, then the app."""
        self.page.load(url)
        return self.page.run(PAGE_SCRIPT)

    def visit_and_wait_for_worker(self, server, site):
        shown = self.start(server.url)
        self.assertEqual(shown["version"], site_version(site))
        worker = self.browser.run_async(WORKER_SCRIPT)
        self.assertEqual(worker, {"state": "activated", "scope": server.url,
                                  "caches": [cache_name(site, server.url)]})
        self.assertEqual(self.errors(), [])

    def expect_whole_app(self, url, version):
        """With the server stopped: the page at `url` opens, converts what is typed, decodes in
        the decoder and shows the licences, all from the worker, with no message."""
        shown = self.start(url)
        self.assertEqual((shown["version"], shown["ready"], shown["controlled"]),
                         (version, 1, True), shown)
        for entry, text in (("Edit1", "100"), ("Edit6", "100000")):
            self.page.retype(entry, text)
        state = self.page.state()
        opcode, operand = expected.opcode("100", "Write"), expected.operand("100000")
        self.assertEqual((state["Edit5"], state["Edit2"], state["Edit8"], state["Edit9"]),
                         (opcode.device, opcode.siemens, operand.device, operand.siemens))
        self.page.click("DecoderLink")
        self.page.retype("TForm2-Edit1", DECODER_CASE["entry"])
        self.assertEqual(self.page.run("return document.getElementById('TForm2-Edit2').value"),
                         DECODER_CASE["signed"])
        self.page.click("ConverterLink")
        self.browser.run_async(CONVERTER_SCRIPT)
        self.page.click("LicencesLink")
        licences = self.page.run(LICENCES_SCRIPT)
        self.assertTrue(licences["shown"])
        for text in ("Copyright (c) 2026 the kova-pb-dp authors", "Permission is hereby granted",
                     "Emscripten"):
            self.assertIn(text, licences["text"])
        self.assertEqual(self.errors(), [])

    def expect_only_site_files(self, server, site):
        """The browser asked the server for the site's files and its folder, nothing else."""
        asked = set(server.paths())
        self.assertTrue(asked, "the server was asked for nothing")
        self.assertLessEqual(asked, set(site_files(site)) | {""}, server.requested)

    def expect_requests_only_to(self, server):
        if "cdp" in self.browser.capabilities:
            requests = self.browser.network_requests()
            outside = [url for url in requests if not url.startswith(server.url)]
            self.assertEqual(outside, [], "requests outside the site")


class OfflineTest(WebAppTestCase):
    def test_offline_after_one_visit(self):
        server = self.serve(SITE)
        self.visit_and_wait_for_worker(server, SITE)
        server.stop()
        self.assertTrue(refuses_connections(server.port))
        self.expect_whole_app(server.url + "index.html", site_version(SITE))
        self.expect_requests_only_to(server)
        # A reload, as a person pulls the page down on a phone.
        self.browser.reload()
        shown = self.page.run(PAGE_SCRIPT)
        self.assertEqual((shown["version"], shown["ready"], shown["controlled"]),
                         (site_version(SITE), 1, True))
        self.assertEqual(self.errors(), [])
        # The manifest's start page, as a home screen's icon opens it.
        manifest = json.loads((SITE / "manifest.webmanifest").read_text(encoding="utf-8"))
        start = urllib.parse.urljoin(server.url + "manifest.webmanifest", manifest["start_url"])
        self.expect_whole_app(start, site_version(SITE))
        self.expect_requests_only_to(server)
        self.expect_only_site_files(server, SITE)

    def test_policy_adds_only_the_sites_worker_manifest_and_icons(self):
        page = policy(PAGE.read_text(encoding="utf-8"))
        app = policy((SITE / "index.html").read_text(encoding="utf-8"))
        self.assertEqual(app.pop("worker-src"), ["'self'"])
        self.assertEqual(app.pop("manifest-src"), ["'self'"])
        self.assertEqual(app.pop("img-src"), page.pop("img-src") + ["'self'"])
        # The same directives; scripts and styles by hash, and WebAssembly, as in the page.
        self.assertEqual(app.keys(), page.keys())
        for directive, sources in app.items():
            kinds = [re.sub(r"'sha256-[^']+'", "HASH", source) for source in sources]
            wanted = [re.sub(r"'sha256-[^']+'", "HASH", source) for source in page[directive]]
            self.assertEqual(kinds, wanted, directive)
        self.assertEqual(app["default-src"], ["'none'"])
        # In force: a request from the page to anywhere is refused before it is sent.
        server = self.serve(SITE)
        self.start(server.url)
        refused = self.browser.run_async(REFUSED_REQUEST_SCRIPT)
        self.assertEqual(refused, "connect-src")
        # The browser's own report of the refusal (Firefox's comes a little later).
        reports = []
        for _ in range(100):
            reports += self.browser.console_messages()
            if any("127.0.0.1:9" in report for report in reports):
                break
            time.sleep(0.05)
        self.assertTrue(any("127.0.0.1:9" in report for report in reports), reports)

    @engines.needs("cdp")
    def test_says_it_needs_javascript_where_script_cannot_run(self):
        server = self.serve(SITE)
        self.browser.cdp("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.page.load(server.url)
            shown = self.page.run(
                "return [...document.querySelectorAll('.form, #NoScript')].filter("
                "(e) => e.checkVisibility()).map((e) => [e.id, e.innerText])")
        finally:
            self.browser.cdp("Emulation.setScriptExecutionDisabled", {"value": False})
        self.assertEqual([element_id for element_id, _ in shown], ["NoScript"])
        self.assertIn("Add to Home Screen", shown[0][1])
        self.assertNotIn("sw.js", server.paths())  # no worker registers: no script runs

    def test_page_is_the_single_file_page_with_the_apps_part(self):
        page = PAGE.read_text(encoding="utf-8")
        app = (SITE / "index.html").read_text(encoding="utf-8")
        core = (PAGE.parent / "kova_web_core.js").read_text(encoding="utf-8")
        self.assertIn(core, app)  # the same compiled core
        for part in ('<section id="Licences"', '<main id="TForm1"', 'id="NoScript"'):
            self.assertIn(part, app)
        self.assertEqual(re.search(r"<body>.*?<script>", page, re.S).group(0),
                         re.search(r"<body>.*?<script>", app, re.S).group(0))
        self.assertIn('<link rel="manifest" href="manifest.webmanifest">', app)
        self.assertNotIn("manifest", page.split("<style>")[0])
        self.assertNotIn("serviceWorker", page)


class ManifestTest(WebAppTestCase):
    def manifest(self):
        return json.loads((SITE / "manifest.webmanifest").read_text(encoding="utf-8"))

    def test_manifest_names_the_folder_and_the_windows_colours(self):
        manifest = self.manifest()
        self.assertEqual((manifest["start_url"], manifest["scope"]), ("./", "./"))
        self.assertNotIn("id", manifest)  # which would be read against the server's root
        self.assertEqual(manifest["display"], "standalone")
        self.assertTrue(manifest["name"])
        self.assertLessEqual(len(manifest["short_name"]), 12)  # what fits under a home screen icon
        self.assertEqual((manifest["theme_color"], manifest["background_color"]),
                         (window_face(), window_face()))

    def test_icons_of_the_sizes_declared(self):
        manifest = self.manifest()
        declared = {(icon["sizes"], icon["purpose"]) for icon in manifest["icons"]}
        self.assertLessEqual({("192x192", "any"), ("512x512", "any"), ("192x192", "maskable"),
                              ("512x512", "maskable")}, declared)
        for icon in manifest["icons"]:
            with self.subTest(icon=icon["src"]):
                path = SITE / icon["src"]
                self.assertEqual(icon["type"], "image/png")
                self.assertEqual("x".join(map(str, png_size(path))), icon["sizes"])
                if icon["purpose"] == "maskable":
                    self.expect_within_safe_zone(path)
        touch = re.search(r'<link rel="apple-touch-icon" sizes="(\d+)x(\d+)" href="([^"]+)">',
                          (SITE / "index.html").read_text(encoding="utf-8"))
        self.assertEqual(touch.group(1, 2), ("180", "180"))
        self.assertEqual(png_size(SITE / touch.group(3)), (180, 180))
        # An iPhone or iPad shows transparent parts of it black.
        self.assertTrue(opaque(SITE / touch.group(3)))

    def expect_within_safe_zone(self, path):
        """Opaque, and outside the circle every launcher's mask keeps, only the tile's colour."""
        self.assertTrue(opaque(path))
        shot = picture.Picture(str(path))
        face = tuple(int(window_face()[i:i + 2], 16) for i in (1, 3, 5))
        centre, radius = shot.width / 2, MASKABLE_SAFE_ZONE * shot.width
        outside = [(x, y) for y in range(shot.height) for x in range(shot.width)
                   if math.hypot(x + 0.5 - centre, y + 0.5 - centre) > radius
                   and not picture.same_colour(shot.pixel(x, y), face)]
        self.assertEqual(outside[:5], [], f"{len(outside)} pixels of the icon outside the zone")

    @engines.needs("cdp")
    def test_chromium_finds_it_installable(self):
        server = self.serve(SITE)
        self.visit_and_wait_for_worker(server, SITE)
        manifest = self.browser.cdp("Page.getAppManifest")
        self.assertEqual(manifest["errors"], [])
        self.assertEqual(manifest["url"], server.url + "manifest.webmanifest")
        # As Chromium reads it: the site's folder is the start page, the scope and the app's id.
        parsed = manifest["manifest"]
        self.assertEqual((parsed["startUrl"], parsed["scope"], parsed["id"], parsed["display"]),
                         (server.url, server.url, server.url, "kStandalone"))
        self.assertEqual([icon["url"] for icon in parsed["icons"]],
                         [server.url + icon["src"] for icon in self.manifest()["icons"]])
        self.assertEqual(self.browser.cdp("Page.getInstallabilityErrors"),
                         {"installabilityErrors": []})
        self.assertEqual(self.errors(), [])
        self.expect_only_site_files(server, SITE)


class FocusZoomTest(FocusZoomChecks, WebAppTestCase):
    """The page's viewport as iPhones', iPads' and other browsers (focus_zoom_test.py), in the
    app served from its folder."""

    def open_in(self, browser):
        if not self.servers:
            self.serve(SITE)
        page = PageSession(browser, PAGE, MODEL)
        page.load(self.servers[0].url)
        return page


class UpdateTest(WebAppTestCase):
    def test_next_release_taken_up_within_two_starts(self):
        first = self.serve(SITE)
        self.visit_and_wait_for_worker(first, SITE)
        url, port = first.url, first.port
        first.stop()
        version, next_version = site_version(SITE), site_version(NEXT_SITE)
        self.assertNotEqual(version, next_version)
        # The next release at the same address; the answer to the worker's script waits until
        # an entry has the focus and a number is typed.
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        second = self.serve(published_later(NEXT_SITE, SITE, folder.name), port, held="sw.js")
        shown = self.start(url)
        self.assertEqual(shown["version"], version)  # from the device: nothing is mixed
        self.page.retype("Edit1", "100")
        before = self.page.rects()
        second.release()
        caches = self.browser.run_async(CACHES_SCRIPT, [cache_name(NEXT_SITE, url)])
        self.assertEqual(caches, [cache_name(NEXT_SITE, url)])  # the first one's cache is gone
        self.browser.next_frames()
        shown = self.page.run(PAGE_SCRIPT)
        self.assertEqual((shown["version"], shown["focus"], shown["notice"]),
                         (version, "Edit1", None), "a line while the entry has the focus")
        # Out of the window by Tab: the line shows, outside the window, which stays as it was.
        for _ in MODEL["tabOrder"]:
            self.page.keys(Keys.TAB)
            if not self.page.run(PAGE_SCRIPT)["inWindow"]:
                break
        self.browser.next_frames()
        shown = self.page.run(PAGE_SCRIPT)
        self.assertIsNotNone(shown["notice"])
        self.assertIn(next_version, shown["notice"])
        self.assertFalse(shown["noticeInWindow"])
        self.assertEqual(self.page.rects(), before)
        state = self.page.state()
        self.assertEqual((state["Edit1"], state["Edit5"]),
                         ("100", expected.opcode("100", "Write").device))
        self.assertEqual(self.errors(), [])
        # The next start opens the next release.
        starts = [self.start(url)["version"]]
        if starts[-1] != next_version:
            starts.append(self.start(url)["version"])
        self.assertEqual(starts[-1], next_version, f"after two starts: {starts}")
        self.assertIsNone(self.page.run(PAGE_SCRIPT)["notice"])
        second.stop()
        self.expect_whole_app(url, next_version)
        self.assertEqual(self.browser.run_async(CACHES_SCRIPT, [cache_name(NEXT_SITE, url)]),
                         [cache_name(NEXT_SITE, url)])
        self.expect_only_site_files(second, NEXT_SITE)


def main():
    global SITE, NEXT_SITE, PAGE, MODEL, ENGINE
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", type=pathlib.Path, required=True)
    parser.add_argument("--next-site", type=pathlib.Path, required=True)
    parser.add_argument("--page", type=pathlib.Path, required=True,
                        help="the single-file page, whose policy the app's extends")
    parser.add_argument("--layout", type=pathlib.Path, required=True)
    parser.add_argument("--engine", choices=engines.ENGINES, default="chromium")
    args, rest = parser.parse_known_args()
    SITE, NEXT_SITE, PAGE = args.site.resolve(), args.next_site.resolve(), args.page.resolve()
    MODEL = json.loads(args.layout.read_text(encoding="utf-8"))
    ENGINE = args.engine
    browser = engines.shared(ENGINE)
    print(f"{ENGINE} {browser.version}", file=sys.stderr)
    unittest.main(module=sys.modules[__name__], argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
