# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Figures for the installable web app, printed (not a test): the site's size, and in each engine
(headless Chromium, WebKit, headless Firefox) the time from navigation to the moment the page can
convert, opened offline from its service worker (the site visited once, then its server stopped)
beside the same page served by a local web server with no worker, alternating load by load in
one browser so that both see the same load of the machine. Each is taken by the page's own clock.

Usage: webapp_bench.py SITE [--loads N] [--engines ENGINE...]   (other options are ignored: they
       are the page benchmark's, scripts/web-bench.sh passes the same to both)"""

import argparse
import gzip
import pathlib
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "tests"))

import engines  # noqa: E402
from site_server import SiteServer  # noqa: E402
from webapp_test import WORKER_SCRIPT  # noqa: E402

GOAL = 1.25  # the page from its worker at most this many times as long as served plainly
READY_SCRIPT = """
const navigation = performance.getEntriesByType("navigation")[0];
return [performance.getEntriesByName("kova-ready")[0].startTime, navigation.responseEnd,
        Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)];
"""


def describe(values):
    ordered = sorted(values)
    return (f"median {statistics.median(values):.1f} ms, 90th percentile"
            f" {ordered[min(len(ordered) - 1, int(0.9 * len(ordered)))]:.1f} ms,"
            f" min {ordered[0]:.1f}, max {ordered[-1]:.1f} ({len(values)} loads)")


def site_size(site):
    files = [path for path in sorted(site.rglob("*")) if path.is_file()]
    size = sum(path.stat().st_size for path in files)
    compressed = sum(len(gzip.compress(path.read_bytes(), mtime=0)) for path in files)
    page = (site / "index.html").stat().st_size
    print(f"Web app site: {len(files)} files, {size} bytes ({size / 1000:.1f} KB; {compressed} bytes"
          f" gzip-compressed as a server may send them), of which index.html {page} bytes.")
    for path in files:
        print(f"  {path.relative_to(site)}: {path.stat().st_size} bytes")
    print(f"figure: web app: the site's size | {size / 1000:.1f} KB in {len(files)} files"
          f" ({compressed / 1000:.1f} KB gzip-compressed; index.html {page / 1000:.1f} KB)"
          " | none (reported) | -")


def load(browser, url):
    browser.get("about:blank")
    browser.get(url)
    return browser.run(READY_SCRIPT)


def navigation(engine, site, loads):
    """The page from its worker with the server stopped, and the same page served with no
    worker, load by load in turn."""
    try:
        browser = engines.start(engine)
    except Exception as error:  # a missing browser or driver: the other engines still count
        print(f"figure: web app in {engine}: navigation offline from the service worker"
              f" | not run: {error}".replace("\n", " ")[:200] + f" | at most {GOAL}x | NOT met")
        return
    with tempfile.TemporaryDirectory() as folder:
        plain_site = pathlib.Path(folder) / "site"
        shutil.copytree(site, plain_site)
        (plain_site / "sw.js").unlink()  # no worker registers: every load comes from the server
        try:
            with SiteServer(site, "/kova-pb-dp/") as offline, \
                    SiteServer(plain_site, "/kova-pb-dp/") as plain:
                browser.get(offline.url)
                worker = browser.run_async(WORKER_SCRIPT)
                if worker.get("state") != "activated":
                    raise SystemExit(f"{engine}: the worker did not take over: {worker}")
                offline.stop()
                times = {"worker": [], "plain": []}
                arrived = {"worker": [], "plain": []}
                for _ in range(loads):
                    for kind, url in (("worker", offline.url), ("plain", plain.url)):
                        ready, response_end, controlled = load(browser, url)
                        if controlled != (kind == "worker"):
                            raise SystemExit(f"{engine}: a {kind} load was controlled={controlled}")
                        times[kind].append(ready)
                        arrived[kind].append(response_end)
        finally:
            browser.close()
    worker, plain = (statistics.median(times[kind]) for kind in ("worker", "plain"))
    ratio = worker / plain
    print(f"{engine} {browser.version}: navigation to the first possible conversion")
    print("  offline, from the service worker: " + describe(times["worker"]))
    print("  served with no worker:            " + describe(times["plain"]))
    print("  the document arrived (responseEnd): from the worker "
          + describe(arrived["worker"]) + "; served " + describe(arrived["plain"]))
    print(f"  worker / served: {ratio:.2f}x. Goal: at most {GOAL}x.")
    print(f"figure: web app in {engine}: navigation to the first possible conversion offline"
          f" from the service worker, against served with no worker (medians of {loads})"
          f" | {ratio:.2f}x ({worker:.1f} ms against {plain:.1f} ms) | at most {GOAL}x"
          f" | {'met' if ratio <= GOAL else 'NOT met'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site", type=pathlib.Path)
    parser.add_argument("--loads", type=int, default=50)
    parser.add_argument("--engines", nargs="+", choices=engines.ENGINES, default=engines.ENGINES)
    args, _ = parser.parse_known_args()  # the page benchmark's other options are not ours
    site = args.site.resolve()
    site_size(site)
    for engine in args.engines:
        navigation(engine, site, args.loads)


if __name__ == "__main__":
    main()
