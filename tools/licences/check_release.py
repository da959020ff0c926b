# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Checks, file by file, that every file of a release holds the project's licence and the
third-party notices of what it really contains:

- each Windows zip and MSI: LICENSE.txt (the project's LICENSE) and THIRD-PARTY-NOTICES.txt
  beside kova-pb-dp.exe; the parts the notices name are exactly those the linker's map of that
  very program shows (the program in the package is the build's, byte for byte, its signature
  aside), and every licence they name has its text;
- the Debian package: /usr/share/doc/kova-pb-dp/copyright in the machine-readable format, the
  project's files under MIT, and the program's paragraph naming exactly the parts the linker's
  map of that program shows (the same build: its GNU build id);
- the web page: the licences view with the MIT licence and exactly the parts that the linker's
  trace of its WebAssembly core and its script show (the page holds the build's script);
- the web app's zip: the build's site, whose page has the same licences view, and whose service
  worker and the SBOM name every file with its SHA-256;
- the source archive: LICENSE, and every file with its licence (reuse lint on the archive).

The parts are worked out again here from the linker's records in the release's build folder,
and the notices are read as a user reads them, from the files of the release.

Usage: check_release.py DIST [BUILD]   (BUILD: the release's build folder, build/release)"""

import hashlib
import html
import json
import os
import pathlib
import re
import subprocess
import sys
import tarfile
import tempfile
import types
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import debian_copyright  # noqa: E402
import notices  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parents[2]


class Checks:
    def __init__(self):
        self.failures = 0

    def expect(self, ok, description, detail=""):
        print(f"  {'ok  ' if ok else 'FAIL'}  {description}")
        if not ok:
            self.failures += 1
            if detail:
                print("\n".join("        | " + line for line in str(detail).splitlines()))
        return ok

    def same_parts(self, what, shipped, expected):
        missing = [t for t in expected if t not in shipped]
        extra = [t for t in shipped if t not in expected]
        return self.expect(not missing and not extra,
                           f"{what}: names the {len(expected)} parts the linker's record shows",
                           "\n".join([f"not named: {t}" for t in missing] + [f"not in the file: {t}" for t in extra]))


def analysis_of(kind, **arguments):
    args = types.SimpleNamespace(**{"objdump": "objdump", "program": None, "script": None, **arguments})
    return notices.Analysis(notices.INPUTS[kind](args))


def normalised(text):
    return " ".join(text.replace("\r", "").split())


def text_notice_parts(text):
    """The part titles of a THIRD-PARTY-NOTICES.txt: its numbered lines before the licence texts."""
    listed = text.replace("\r\n", "\n").split("\nLicence texts\n", 1)[0]
    return re.findall(r"^\d+\. (.+)$", listed, re.M)


def check_text_notices(checks, what, text, analysis):
    checks.expect(text.count("\r\n") == text.count("\n"), f"{what}: Windows line ends throughout")
    checks.same_parts(what, text_notice_parts(text), [p.title for p in analysis.parts])
    wrong = [f"{p.title}: no 'Licence:   {p.licence} (SPDX: {p.spdx})'" for p in analysis.parts
             if f"Licence:   {p.licence} (SPDX: {p.spdx})" not in text]
    checks.expect(not wrong, f"{what}: each part's licence, as Debian's copyright data gives it", "\n".join(wrong))
    headings = [f"{heading} (for the parts from " for heading, _, _ in notices.texts_in_order(analysis)]
    missing = [h for h in headings if h not in text]
    checks.expect(not missing, f"{what}: the text of every licence named ({len(headings)})", "\n".join(missing))


def without_signature(exe, scratch):
    """The program as linked: an Authenticode-signed one with its signature taken off."""
    unsigned = pathlib.Path(scratch) / "unsigned.exe"
    result = subprocess.run(["osslsigncode", "remove-signature", "-in", str(exe), "-out", str(unsigned)],
                            capture_output=True)
    return unsigned.read_bytes() if result.returncode == 0 else pathlib.Path(exe).read_bytes()


def check_windows(checks, dist, build, version, licence):
    for arch, suffix in (("x64", "win64"), ("x86", "win32")):
        folder = f"kova-pb-dp-{version}-{suffix}"
        zip_path = dist / f"{folder}.zip"
        msi_path = dist / f"kova-pb-dp-{version}-{arch}.msi"
        program = build / f"windows-{arch}" / "win32" / "kova-pb-dp.exe"
        link_map = build / f"windows-{arch}" / "win32" / "kova-pb-dp.map"
        if not zip_path.exists() and not msi_path.exists():
            continue
        print(f"{zip_path.name}, {msi_path.name}")
        if not checks.expect(link_map.exists(), f"the linker's map of the {arch} program is in {link_map.parent}"):
            continue
        analysis = analysis_of("windows", evidence=str(link_map),
                               objdump=f"{'x86_64' if arch == 'x64' else 'i686'}-w64-mingw32-objdump")
        with tempfile.TemporaryDirectory() as scratch:
            with zipfile.ZipFile(zip_path) as archive:
                names = sorted(archive.namelist())
                files = {name: archive.read(name) for name in names if not name.endswith("/")}
            for name in ("LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "kova-pb-dp.exe"):
                checks.expect(f"{folder}/{name}" in files, f"{zip_path.name} holds {folder}/{name}")
            zip_exe = pathlib.Path(scratch) / "zip.exe"
            zip_exe.write_bytes(files.get(f"{folder}/kova-pb-dp.exe", b""))
            checks.expect(without_signature(zip_exe, scratch) == program.read_bytes(),
                          f"{zip_path.name}: its kova-pb-dp.exe is the program the map is of")
            zip_licence = files.get(f"{folder}/LICENSE.txt", b"").decode("utf-8")
            checks.expect(zip_licence.replace("\r\n", "\n") == licence and "\r\n" in zip_licence,
                          f"{zip_path.name}: LICENSE.txt is the project's LICENSE (Windows line ends)")
            zip_notices = files.get(f"{folder}/THIRD-PARTY-NOTICES.txt", b"").decode("utf-8")
            check_text_notices(checks, f"{zip_path.name}: THIRD-PARTY-NOTICES.txt", zip_notices, analysis)

            if not msi_path.exists():
                continue
            out = pathlib.Path(scratch) / "msi"
            subprocess.run(["msiextract", "-C", str(out), str(msi_path)], check=True, capture_output=True)
            installed = {p.name: p for p in out.rglob("*") if p.is_file()}
            for name in ("LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "kova-pb-dp.exe"):
                checks.expect(name in installed and installed[name].parent == installed["kova-pb-dp.exe"].parent,
                              f"{msi_path.name} installs {name} beside the program")
            if all(n in installed for n in ("LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "kova-pb-dp.exe")):
                checks.expect(installed["kova-pb-dp.exe"].read_bytes() == files.get(f"{folder}/kova-pb-dp.exe"),
                              f"{msi_path.name}: its kova-pb-dp.exe is the zip's")
                checks.expect(installed["LICENSE.txt"].read_bytes() == files.get(f"{folder}/LICENSE.txt"),
                              f"{msi_path.name}: LICENSE.txt is the zip's")
                check_text_notices(checks, f"{msi_path.name}: THIRD-PARTY-NOTICES.txt",
                                   installed["THIRD-PARTY-NOTICES.txt"].read_bytes().decode("utf-8"), analysis)


def build_id(program):
    output = subprocess.run(["readelf", "--notes", str(program)], check=True, capture_output=True,
                            text=True).stdout
    match = re.search(r"Build ID: ([0-9a-f]+)", output)
    return match.group(1) if match else None


def check_deb(checks, dist, build, version, licence):
    debs = sorted(dist.glob(f"kova-pb-dp_{version}_*.deb"))
    for deb in debs:
        print(deb.name)
        program = build / "debian" / "qt" / "kova-pb-dp"
        link_map = build / "debian" / "qt" / "kova-pb-dp.map"
        if not checks.expect(link_map.exists(), f"the linker's map of the program is in {link_map.parent}"):
            continue
        analysis = analysis_of("linux", evidence=str(link_map), program=str(program))
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run(["dpkg-deb", "-x", str(deb), scratch], check=True)
            shipped = pathlib.Path(scratch) / "usr" / "bin" / "kova-pb-dp"
            checks.expect(build_id(shipped) is not None and build_id(shipped) == build_id(program),
                          f"{deb.name}: its program is the one the map is of (GNU build id)")
            path = pathlib.Path(scratch) / "usr/share/doc/kova-pb-dp/copyright"
            if not checks.expect(path.exists(), f"{deb.name} holds /usr/share/doc/kova-pb-dp/copyright"):
                continue
            copyright = debian_copyright.CopyrightFile("kova-pb-dp", path.read_text(encoding="utf-8"))
            checks.expect(copyright.machine_readable, f"{deb.name}: the copyright file is machine-readable")
            if not copyright.machine_readable:
                continue
            everything = copyright.paragraph_for("usr/share/applications/x.desktop")
            checks.expect(everything.licence_name == "MIT" and "2026 the kova-pb-dp authors" in everything.copyright_lines,
                          f"{deb.name}: the package's files are the kova-pb-dp authors', under MIT")
            mit = copyright.standalone_licence_text("MIT") or ""
            checks.expect(normalised(mit) == normalised(licence), f"{deb.name}: the MIT paragraph is the project's LICENSE")
            program_paragraph = copyright.paragraph_for("usr/bin/kova-pb-dp")
            comment = program_paragraph.get("Comment", "")
            named = [re.sub(r": [^:]+; Debian package .*$", "", line[2:]) for line in comment.splitlines()
                     if line.startswith("- ")]
            checks.same_parts(f"{deb.name}: the program's paragraph", named, [p.title for p in analysis.parts])
            names = set()
            for expression in [p.licence_name for p in copyright.files_paragraphs]:
                names.update(re.split(r",?\s+(?:and|or)\s+", expression))
            missing = [n for n in sorted(names) if not copyright.standalone_licence_text(n)]
            checks.expect(not missing, f"{deb.name}: a License paragraph for every licence named ({len(names)})",
                          "\n".join(missing))


def web_core(checks, build):
    """The web core's script and the analysis of the linker's trace of it, or None."""
    web = build / "web" / "web"
    trace, script = web / "kova_web_core.link.txt", web / "kova_web_core.js"
    if not checks.expect(trace.exists() and script.exists(), f"the linker's trace and the core's script are in {web}"):
        return None
    return script.read_text(encoding="utf-8"), analysis_of("web", evidence=str(trace), script=str(script))


def check_licences_view(checks, what, page, core, licence):
    """A page holding the core's script and, behind its Licences link, the MIT licence and exactly
    the parts the linker's trace of that core shows, with their licences' texts."""
    script, analysis = core
    checks.expect(script in page, f"{what}: holds the core's script the trace is of")
    view = re.search(r'<section id="Licences".*?</section>', page, re.S)
    if not checks.expect(view is not None, f"{what}: has the licences view"):
        return
    view = view.group(0)
    checks.expect(re.search(r'<a id="LicencesLink" href="#Licences">Licences</a>', page) is not None,
                  f"{what}: the Licences link shows it")
    text = html.unescape(re.sub(r"<[^>]+>", " ", view))
    checks.expect(normalised(licence) in normalised(text), f"{what}: the view holds the project's MIT licence")
    listed = re.search(r"<ol>(.*?)</ol>", view, re.S)
    titles = [html.unescape(t) for t in re.findall(r"<h3>(.*?)</h3>", listed.group(1))] if listed else []
    checks.same_parts(f"{what}: the licences view", titles, [p.title for p in analysis.parts])
    missing = [heading for heading, body, _ in notices.texts_in_order(analysis)
               if normalised(body) not in normalised(text)]
    checks.expect(not missing, f"{what}: the text of every licence named", "\n".join(missing))


def check_page(checks, dist, build, version, licence):
    page_path = dist / f"kova-pb-dp-{version}.html"
    if not page_path.exists():
        return
    print(page_path.name)
    core = web_core(checks, build)
    if core:
        check_licences_view(checks, page_path.name, page_path.read_text(encoding="utf-8"), core, licence)


def check_webapp(checks, dist, build, version, licence):
    """The web app's zip: one folder holding exactly the build's site; its service worker names
    every other file with its SHA-256 (a release whose files do not match is never kept); its
    page carries the licences as the web page does; the SBOM names every file with its SHA-256."""
    zip_path = dist / f"kova-pb-dp-{version}-webapp.zip"
    if not zip_path.exists():
        return
    print(zip_path.name)
    folder = f"kova-pb-dp-{version}-webapp/"
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        files = {name[len(folder):]: archive.read(name) for name in names
                 if name.startswith(folder) and not name.endswith("/")}
    checks.expect(all(name.startswith(folder) for name in names), f"{zip_path.name}: everything in {folder}")
    site = build / "web" / "web" / "app" / "site"
    built = {str(path.relative_to(site)): path.read_bytes() for path in site.rglob("*") if path.is_file()}
    checks.expect(files == built, f"{zip_path.name}: holds the build's site ({site}), file for file and byte for byte",
                  "\n".join(sorted(set(files) ^ set(built))))
    digests = {name: hashlib.sha256(data).hexdigest() for name, data in files.items()}
    worker = files.get("sw.js", b"").decode("utf-8")
    release = re.search(r"^const RELEASE = (\{.*?^\});$", worker, re.S | re.M)
    listed = json.loads(release.group(1))["files"] if release else {}
    checks.expect(listed == {name: digest for name, digest in digests.items() if name != "sw.js"},
                  f"{zip_path.name}: sw.js names every other file with its SHA-256")
    core = web_core(checks, build)
    if core:
        check_licences_view(checks, f"{zip_path.name}: index.html", files.get("index.html", b"").decode("utf-8"),
                            core, licence)
    sbom_path = dist / f"kova-pb-dp-{version}.cdx.json"
    if sbom_path.exists():
        sbom = json.loads(sbom_path.read_text(encoding="utf-8"))
        component = next((c for c in sbom.get("components", []) if c["name"] == zip_path.name), {})
        named = {c["name"]: next((h["content"] for h in c.get("hashes", []) if h["alg"] == "SHA-256"), None)
                 for c in component.get("components", [])}
        checks.expect(named == digests, f"{zip_path.name}: the SBOM names every file of the site with its SHA-256")


def extract_archive(tar, folder):
    """Extracts a tar archive into folder, refusing what a source archive never holds: a member
    outside the folder, a link out of it, a device. Python's "data" filter does exactly that;
    Debian 12's Python (3.11.2) predates it, so there the members are checked here first."""
    if hasattr(tarfile, "data_filter"):
        tar.extractall(folder, filter="data")
        return
    root = os.path.realpath(folder)
    for member in tar.getmembers():
        inside = [os.path.realpath(os.path.join(root, member.name))]
        if member.issym():
            inside.append(os.path.realpath(os.path.join(root, os.path.dirname(member.name), member.linkname)))
        elif member.islnk():
            inside.append(os.path.realpath(os.path.join(root, member.linkname)))
        elif not (member.isfile() or member.isdir()):
            raise ValueError(f"{member.name}: neither a file, a folder nor a link")
        if any(path != root and not path.startswith(root + os.sep) for path in inside):
            raise ValueError(f"{member.name}: outside the archive's folder")
    tar.extractall(folder)


def check_source(checks, dist, version, licence):
    archive = dist / f"kova-pb-dp-{version}-source.tar.gz"
    if not archive.exists():
        return
    print(archive.name)
    with tempfile.TemporaryDirectory() as scratch:
        with tarfile.open(archive) as tar:
            extract_archive(tar, scratch)
        tree = pathlib.Path(scratch) / f"kova-pb-dp-{version}"
        checks.expect((tree / "LICENSE").read_text(encoding="utf-8") == licence, f"{archive.name}: LICENSE")
        result = subprocess.run(["reuse", "--root", str(tree), "lint", "--quiet"], capture_output=True, text=True)
        checks.expect(result.returncode == 0, f"{archive.name}: every file states its licence (reuse lint)",
                      result.stdout + result.stderr)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    dist = pathlib.Path(sys.argv[1]).resolve()
    build = pathlib.Path(sys.argv[2] if len(sys.argv) == 3 else ROOT / "build" / "release").resolve()
    version = subprocess.run([str(ROOT / "scripts" / "project-version.sh")], check=True, capture_output=True,
                             text=True).stdout.strip()
    licence = (ROOT / "LICENSE").read_text(encoding="utf-8")
    checks = Checks()
    check_windows(checks, dist, build, version, licence)
    check_deb(checks, dist, build, version, licence)
    check_page(checks, dist, build, version, licence)
    check_webapp(checks, dist, build, version, licence)
    check_source(checks, dist, version, licence)
    if checks.failures:
        print(f"check_release: {checks.failures} check(s) of the licences and notices failed.")
        sys.exit(1)


if __name__ == "__main__":
    main()
