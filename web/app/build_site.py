# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Writes the installable web app: a folder that any static web server serves as it is, from any
folder of its own (HTTPS, or this machine), and from which a browser installs the converter:

    index.html              the page (generate_page.py --app: the page of kova-pb-dp.html and its
                            core, with the app's manifest link, icon and worker registration)
    manifest.webmanifest    the web app manifest: names, start page and scope (the folder),
                            standalone display, the window's colours, the icons
    sw.js                   the service worker (service_worker.js with this release's version and
                            the SHA-256 of every other file)
    icons/                  PNGs rendered from the program's icon source with rsvg-convert: the
                            icon at 192 and 512 px, the same on an opaque tile with room for a
                            launcher's mask ("maskable") at 192 and 512 px, and the tile at 180 px
                            for the Home Screen of an iPhone or iPad

Every path in it is relative, so the site works from whatever folder it is served. The output
depends only on the inputs: the same inputs give the same bytes.

Usage: build_site.py --page INDEX.html --icon ICON.svg --version V --window-style window.css
       --desktop-entry APP.desktop --worker service_worker.js --rsvg-convert TOOL --output DIR"""

import argparse
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import xml.etree.ElementTree as ElementTree

SVG = "http://www.w3.org/2000/svg"
# The name under the icon on a home screen, where about twelve characters fit.
SHORT_NAME = "KOVA PB-DP"
MANIFEST = "manifest.webmanifest"
WORKER = "sw.js"

# A launcher cuts a maskable icon to its own shape: only a circle of 40 % of the icon's size
# around its centre is sure to show. The icon's plate, a square of 56 units of its 64 with
# corners rounded by 10, reaches ((28 - 10) * sqrt(2) + 10) = 35.5 units from the centre: at 0.7
# of the tile (24.8 units of 25.6) it lies whole inside that circle, on the tile's colour.
TILE_ICON_SCALE = 0.7


def icon_files():
    """Each PNG of the site: its path, its size in pixels, what it is for, and whether it is the
    icon on the opaque tile."""
    return [
        ("icons/icon-192.png", 192, "any", False),
        ("icons/icon-512.png", 512, "any", False),
        ("icons/maskable-192.png", 192, "maskable", True),
        ("icons/maskable-512.png", 512, "maskable", True),
        # Safari on an iPhone or iPad takes the icon of <link rel="apple-touch-icon">, rounds its
        # corners itself and shows transparent parts black: the opaque tile.
        ("icons/apple-touch-icon.png", 180, None, True),
    ]


def window_face(window_style):
    """The window's face colour, which the page's style (window.css) gives the window and the
    page behind it."""
    match = re.search(r"--btn-face:\s*(#[0-9A-Fa-f]{6})\s*;", window_style)
    if not match:
        raise ValueError("the window's style sets no --btn-face colour")
    return match.group(1).upper()


def desktop_entry_fields(text):
    """Name and Comment of the program's desktop entry: the program's name and what it does."""
    fields = dict(re.findall(r"^(Name|Comment)=(.*)$", text, re.M))
    return fields["Name"], fields["Comment"]


def tile_svg(icon_svg, colour):
    """The icon at TILE_ICON_SCALE of its size, centred on an opaque square of `colour`."""
    ElementTree.register_namespace("", SVG)
    icon = ElementTree.fromstring(icon_svg)
    width, height = (float(icon.get(name)) for name in ("width", "height"))
    inset = (1 - TILE_ICON_SCALE) / 2
    icon.set("x", f"{width * inset:g}")
    icon.set("y", f"{height * inset:g}")
    icon.set("width", f"{width * TILE_ICON_SCALE:g}")
    icon.set("height", f"{height * TILE_ICON_SCALE:g}")
    tile = ElementTree.Element(f"{{{SVG}}}svg", {
        "width": f"{width:g}", "height": f"{height:g}", "viewBox": f"0 0 {width:g} {height:g}"})
    ElementTree.SubElement(tile, f"{{{SVG}}}rect", {
        "width": f"{width:g}", "height": f"{height:g}", "fill": colour})
    tile.append(icon)
    return ElementTree.tostring(tile, encoding="utf-8")


def render(rsvg_convert, svg, size, output):
    output.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run([rsvg_convert, "--width", str(size), "--height", str(size), "--format", "png",
                    "--output", str(output)], input=svg, check=True)


def manifest(name, description, colour):
    icons = []
    for path, size, purpose, _ in icon_files():
        if purpose:
            icons.append({"src": path, "sizes": f"{size}x{size}", "type": "image/png",
                          "purpose": purpose})
    # Paths are relative to the manifest, which lies in the site's folder: the app is the folder,
    # wherever the server puts it. No "id": a browser reads it against the server's root, and two
    # sites in two folders of one server would be one app; without it the start page names the
    # app.
    return {
        "name": name,
        "short_name": SHORT_NAME,
        "description": description,
        "lang": "en",
        "dir": "ltr",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "theme_color": colour,
        "background_color": colour,
        "categories": ["utilities"],
        "icons": icons,
    }


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def worker_script(template, version, files):
    release = json.dumps({"version": version, "files": files}, indent=4, sort_keys=True)
    if "@RELEASE@" not in template:
        raise ValueError("the worker's template has no place for @RELEASE@")
    return template.replace("@RELEASE@", release)


def build_site(args):
    out = args.output
    if out.exists():
        shutil.rmtree(out)  # nothing of an earlier build stays behind
    out.mkdir(parents=True)
    shutil.copyfile(args.page, out / "index.html")
    colour = window_face(args.window_style.read_text(encoding="utf-8"))
    icon_svg = args.icon.read_bytes()
    tile = tile_svg(icon_svg, colour)
    for path, size, _, on_tile in icon_files():
        render(args.rsvg_convert, tile if on_tile else icon_svg, size, out / path)
    name, description = desktop_entry_fields(args.desktop_entry.read_text(encoding="utf-8"))
    (out / MANIFEST).write_text(json.dumps(manifest(name, description, colour), indent=2) + "\n",
                                encoding="utf-8", newline="\n")
    files = {path: sha256(out / path)
             for path in ["index.html", MANIFEST, *(icon[0] for icon in icon_files())]}
    worker = worker_script(args.worker.read_text(encoding="utf-8"), args.version, files)
    (out / WORKER).write_text(worker, encoding="utf-8", newline="\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--icon", type=pathlib.Path, required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--window-style", type=pathlib.Path, required=True)
    parser.add_argument("--desktop-entry", type=pathlib.Path, required=True)
    parser.add_argument("--worker", type=pathlib.Path, required=True)
    parser.add_argument("--rsvg-convert", default="rsvg-convert")
    parser.add_argument("--output", type=pathlib.Path, required=True)
    build_site(parser.parse_args())


if __name__ == "__main__":
    main()
