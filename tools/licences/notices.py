# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The third-party notices of one program of the release, made from what its linker really put
into it (linked_inputs.py) and the copyright data of the Debian packages that came from.

Every input of another project falls into a part: for a package whose copyright file is
machine-readable, the Files paragraph that covers the input's source file (so each part has one
copyright statement and one licence, both quoted from Debian's file); for GCC and the GNU C
library, whose files are free text, the part parts.py names. The notices list the parts with
their copyright and licence, and then the full text of every licence named.

Usage: notices.py KIND --evidence FILE... --output-FORMAT FILE ...
  KIND windows: --evidence MAP (GNU ld's -Map of the .exe) --objdump TOOL
  KIND linux:   --evidence MAP --program UNSTRIPPED-ELF
  KIND web:     --evidence TRACE (wasm-ld's --trace --print-gc-sections output) --script JS
  FORMAT text (THIRD-PARTY-NOTICES.txt), html (the page's part), dep5 (a .deb's copyright),
  json (what the SBOM and the release check read)."""

import argparse
import collections
import dataclasses
import html
import json
import os
import pathlib
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import debian_copyright  # noqa: E402
import linked_inputs  # noqa: E402
import parts  # noqa: E402

PROJECT = "kova-pb-dp"


@dataclasses.dataclass
class Part:
    title: str
    package: str
    version: str
    source_package: str
    homepage: str
    copyright: list
    licence: str  # Debian's short name
    spdx: str
    texts_key: tuple  # names the licence texts of this part
    inputs: list = dataclasses.field(default_factory=list)

    @property
    def sources(self):
        return sorted({i.source for i in self.inputs if i.source and i.source != "*"})

    @property
    def files(self):
        return sorted({i.name for i in self.inputs})


def package_facts(package):
    output = subprocess.run(
        ["dpkg-query", "-W", "-f=${Version}\t${source:Package}\t${Homepage}", package],
        check=True, capture_output=True, text=True).stdout
    version, source, homepage = (output.split("\t") + ["", "", ""])[:3]
    return version, source, homepage


def folder_title(folder):
    best = max((prefix for prefix in parts.FOLDER_TITLES if folder == prefix or folder.startswith(prefix + "/")),
               key=len, default=None)
    return parts.FOLDER_TITLES[best] if best else folder


class Analysis:
    """The parts of one program and the licence texts they name."""

    def __init__(self, inputs):
        self.copyright_files = {}
        self.texts = {}  # texts_key -> [(heading, text)]
        by_key = collections.OrderedDict()
        for item in inputs:
            key, make, item = self.part_of(item)
            if key not in by_key:
                by_key[key] = make()
            by_key[key].inputs.append(item)
        for part in by_key.values():
            if part.title.startswith("?"):
                part.title = self.dep5_title(part)
        # Two paragraphs of one package may cover files of one folder: their licences tell them apart.
        titles = collections.Counter(part.title for part in by_key.values())
        for part in by_key.values():
            if titles[part.title] > 1:
                part.title += f" ({part.licence})"
        self.parts = sorted(by_key.values(), key=lambda p: (p.title, p.package))

    def copyright_file(self, package):
        if package not in self.copyright_files:
            self.copyright_files[package] = debian_copyright.CopyrightFile.of_package(package)
        return self.copyright_files[package]

    def part_of(self, item):
        copyright = self.copyright_file(item.package)
        if not item.source and item.member:
            derived = parts.import_library_source(item.path, item.member)
            if derived:
                item = dataclasses.replace(item, source=derived)
        source = item.source
        if copyright.machine_readable:
            if not source:
                raise LookupError(f"{item.name} ({item.package}): no source file is known, so no "
                                  "copyright paragraph can be found for it")
            # A library's headers as a whole ("*"): which of them the compiler used is not known,
            # so they are taken under the package's own licence.
            paragraph = copyright.main_paragraph() if source == "*" else copyright.paragraph_for(source)
            key = (item.package, paragraph.index)
            return key, lambda: self.dep5_part(item, copyright, paragraph), item
        rule = parts.free_text_part(item.path)
        if rule is None:
            raise LookupError(f"{item.name} ({item.package}): Debian's copyright file is free text "
                              "and parts.py names no part for this file")
        return (item.package, rule.title), lambda: self.free_text_part(item, copyright, rule), item

    def dep5_part(self, item, copyright, paragraph):
        version, source, homepage = package_facts(item.package)
        header = copyright.header
        licence = paragraph.licence_name
        key = (item.package, licence)
        if key not in self.texts:
            self.texts[key] = self.dep5_texts(copyright, paragraph)
        return Part(title="?", package=item.package, version=version, source_package=source,
                    homepage=homepage or header.get("Source", "").split("\n")[0],
                    copyright=paragraph.copyright_lines, licence=licence,
                    spdx=debian_copyright.spdx_expression(licence), texts_key=key)

    def dep5_title(self, part):
        if any(i.source == "*" for i in part.inputs):
            return parts.HEADER_TITLES[part.package]
        upstream = self.copyright_file(part.package).header.get("Upstream-Name", part.package)
        folders = sorted({folder_title(s.rsplit("/", 1)[0]) for s in part.sources})
        return f"{upstream}: {', '.join(folders)}"

    @staticmethod
    def dep5_texts(copyright, paragraph):
        """{licence name: [(heading, full text)]} for each licence the paragraph names: the
        system's common licence of its name where there is one, and what Debian's file writes
        for it (the paragraph's own text, an exception, or a stand-alone License paragraph)."""
        def written(text):
            return text if text and "/usr/share/common-licenses/" not in text else ""

        names = re.split(r",?\s+(?:and|or)\s+", paragraph.licence_name)
        own = written(paragraph.licence_text)
        texts = {}
        for name in names:
            texts[name] = []
            base = re.sub(r"\s+with\s+.*$", "", name, flags=re.IGNORECASE).split("~")[0].rstrip("+")
            common = debian_copyright.common_licence_text(base)
            if common:
                texts[name].append((base, common))
            standalone = written(copyright.standalone_licence_text(name))
            if standalone:
                texts[name].append((name, standalone))
            if own and len(names) == 1:
                texts[name].append((name, own))
            if not texts[name]:
                raise LookupError(f"{copyright.package}: no text for the licence {name}")
        return texts

    def free_text_part(self, item, copyright, rule):
        for phrase in rule.stated:
            if not debian_copyright.states(copyright.text, phrase):
                raise LookupError(f"{item.package}: its copyright file no longer says '{phrase}', "
                                  f"on which the licence of {rule.title} rests (parts.py)")
        match = re.search(rule.copyright, copyright.text)
        if not match:
            raise LookupError(f"{item.package}: no copyright statement for {rule.title} (parts.py)")
        key = (item.package, rule.licence)
        if key not in self.texts:
            texts = []
            for spec in rule.texts:
                kind, _, value = spec.partition(":")
                if kind == "common":
                    texts.append((value, debian_copyright.common_licence_text(value)))
                else:
                    first, last = value.split("|")
                    texts.append((first.title(), debian_copyright.section_of(copyright.text, first, last)))
            self.texts[key] = {rule.licence: texts}
        version, source, homepage = package_facts(item.package)
        return Part(title=rule.title, package=item.package, version=version, source_package=source,
                    homepage=homepage, copyright=[" ".join(match.group(1).split())],
                    licence=rule.licence, spdx=rule.spdx, texts_key=key)

    def to_json(self, program):
        return {
            "program": program,
            "parts": [{
                "title": p.title, "package": p.package, "version": p.version,
                "sourcePackage": p.source_package, "homepage": p.homepage,
                "copyright": p.copyright, "licence": p.licence, "spdx": p.spdx,
                "sources": p.sources, "files": p.files,
            } for p in self.parts],
        }


# Inputs of each kind of program -----------------------------------------------------------------

def windows_inputs(args):
    return linked_inputs.gnu_map_inputs(pathlib.Path(args.evidence).read_text(encoding="utf-8"), args.objdump)


# Symbol versions by which a Linux program asks for a shared library: it was compiled with that
# library's headers, whose templates and inline functions are then in it.
HEADER_LIBRARIES = (
    (re.compile(r"^GLIBCXX_"), "/usr/include/c++/{gcc}/string"),
    (re.compile(r"^Qt_6"), "/usr/include/x86_64-linux-gnu/qt6/QtCore/qglobal.h"),
)


def linux_inputs(args):
    inputs = linked_inputs.gnu_map_inputs(pathlib.Path(args.evidence).read_text(encoding="utf-8"), args.objdump)
    versions = linked_inputs.elf_symbol_versions(args.program)
    gcc = subprocess.run(["c++", "-dumpversion"], check=True, capture_output=True, text=True).stdout.strip()
    headers = []
    for pattern, header in HEADER_LIBRARIES:
        if any(pattern.match(v) for v in versions):
            headers.append(header.format(gcc=gcc.split(".")[0]))
    owners = linked_inputs.owning_packages(headers)
    for header in headers:
        # Debian's copyright files name the header by its place in the library's source; the
        # installed header's folder says which library it is.
        source = "*" if "/qt6/" in header else ""
        inputs.append(linked_inputs.Input(owners[header], os.path.dirname(header) + "/", "", source))
    return sorted(set(inputs))


def web_inputs(args):
    script = pathlib.Path(args.script).read_text(encoding="utf-8")
    inputs = linked_inputs.wasm_trace_inputs(pathlib.Path(args.evidence).read_text(encoding="utf-8"), script)
    inputs += linked_inputs.emscripten_js_inputs(script)
    return sorted(set(inputs))


INPUTS = {"windows": windows_inputs, "linux": linux_inputs, "web": web_inputs}


# Writers ----------------------------------------------------------------------------------------

def wrap(text, width=96, indent=""):
    words = text.split()
    lines, line = [], indent
    for word in words:
        if len(line) + len(word) + (line != indent) > width and line != indent:
            lines.append(line)
            line = indent
        line += ("" if line == indent else " ") + word
    if line.strip():
        lines.append(line)
    return "\n".join(lines)


def introduction(program):
    return (f"{program} is the work of the {PROJECT} authors and is under the MIT licence. Parts of "
            "the projects listed here were built into it by the compiler and linker. The list is "
            "made from the linker's own record of this build (every object file and archive member "
            "it put in) and from the copyright data of the Debian packages those came from: each "
            "part's copyright and licence are quoted from Debian's copyright file of that package.")


def paragraphs_html(text):
    """A licence text as HTML paragraphs: its lines joined within each paragraph, so that it
    flows to any width; a numbered or lettered clause starts a paragraph of its own."""
    out = []
    current = []
    for line in text.splitlines() + [""]:
        clause = re.match(r"^\s*(\d+\.|\([a-z0-9]+\)|[a-z]\)|[-*]\s)", line)
        if not line.strip() or (clause and current):
            if current:
                out.append("<p>" + html.escape(" ".join(current)) + "</p>")
                current = []
        if line.strip():
            current.append(line.strip())
    return "\n".join(out)


def write_text(analysis, program, licence_file):
    out = [f"Third-party notices: {program}", "=" * (22 + len(program)), "",
           wrap(introduction(program) + f" The MIT licence's text is in {licence_file}."), ""]
    for number, part in enumerate(analysis.parts, 1):
        out.append(f"{number}. {part.title}")
        out.append(f"   Licence:   {part.licence} (SPDX: {part.spdx})")
        for i, line in enumerate(part.copyright):
            out.append(wrap(line, 96, "              ").replace(" " * 14, "   Copyright: " if i == 0 else " " * 14, 1))
        out.append(f"   From:      Debian package {part.package} {part.version}"
                   + (f", {part.homepage}" if part.homepage else ""))
        what = part.sources or part.files
        out.append(wrap(("Sources: " if part.sources else "Files: ") + ", ".join(what), 96, "   "))
        out.append("")
    out += ["Licence texts", "=============", ""]
    for heading, text, packages in texts_in_order(analysis):
        title = f"{heading} (for the parts from {', '.join(packages)})"
        out += [title, "-" * len(title), text, ""]
    return "\n".join(out)


def texts_in_order(analysis):
    """Every licence text the parts name, once: [(heading, text, [packages])], in the parts' order."""
    texts = collections.OrderedDict()
    for part in analysis.parts:
        for heading, text in (t for name_texts in analysis.texts[part.texts_key].values() for t in name_texts):
            packages = texts.setdefault((heading, text.strip("\n")), [])
            if part.package not in packages:
                packages.append(part.package)
    return [(heading, text, packages) for (heading, text), packages in texts.items()]


def write_html(analysis, program, licence_text):
    """The page's part: the project's licence, then the parts and their licences' texts."""
    e = html.escape
    out = [f'<h2 id="LicencesProject">{e(PROJECT)}</h2>',
           paragraphs_html(licence_text),
           "<h2>Parts of other projects in this page</h2>",
           f"<p>{e(introduction(program))}</p>", "<ol>"]
    for part in analysis.parts:
        items = [f"<li><h3>{e(part.title)}</h3><dl>",
                 f"<dt>Licence</dt><dd>{e(part.licence)} (SPDX: {e(part.spdx)})</dd>",
                 f"<dt>Copyright</dt><dd>{'<br>'.join(e(line) for line in part.copyright)}</dd>",
                 f"<dt>From</dt><dd>Debian package {e(part.package)} {e(part.version)}"
                 + (f", {e(part.homepage)}" if part.homepage else "") + "</dd>",
                 f"<dt>{'Sources' if part.sources else 'Files'}</dt>"
                 f"<dd>{e(', '.join(part.sources or part.files))}</dd></dl></li>"]
        out.append("".join(items))
    out += ["</ol>", "<h2>Licence texts</h2>"]
    for heading, text, packages in texts_in_order(analysis):
        out.append(f"<h3>{e(heading)} (for the parts from {e(', '.join(packages))})</h3>\n{paragraphs_html(text)}")
    return "\n".join(out) + "\n"


def dep5_field(name, value):
    lines = value.split("\n")
    out = [f"{name}: {lines[0]}".rstrip()]
    out += [" " + (line if line.strip() else ".") for line in lines[1:]]
    return "\n".join(out)


def write_dep5(analysis, program_path, upstream_contact, source, licence_text):
    """A machine-readable copyright file for the Debian package: the project's files under MIT,
    the program with what was linked into it, and the licences' paragraphs (a licence Debian
    keeps in /usr/share/common-licenses is referred to there, as Debian's own packages do)."""
    comment = ["The Qt 6 libraries and fonts-liberation are not in this package: it depends on "
               "Debian's packages of them, whose copyright files are in /usr/share/doc/."]
    out = [dep5_field("Format", "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"),
           dep5_field("Upstream-Name", PROJECT),
           dep5_field("Upstream-Contact", upstream_contact),
           dep5_field("Source", source),
           dep5_field("Comment", wrap(" ".join(comment), 78)),
           "",
           dep5_field("Files", "*"),
           dep5_field("Copyright", f"2026 the {PROJECT} authors"),
           dep5_field("License", "MIT"),
           ""]
    holders = [f"2026 the {PROJECT} authors"]
    for part in analysis.parts:
        for line in part.copyright:
            if line not in holders:
                holders.append(line)
    licences = ["MIT"]
    for part in analysis.parts:
        if part.licence not in licences:
            licences.append(part.licence)
    linked = ["The program is the project's own code, built with parts of these projects (from the "
              "linker's record of this build and Debian's copyright files of the packages):"]
    for part in analysis.parts:
        linked.append(f"- {part.title}: {part.licence}; Debian package {part.package} {part.version}")
    out += [dep5_field("Files", program_path),
            dep5_field("Copyright", "\n".join(holders)),
            dep5_field("License", ", and ".join(f"{l}" for l in licences) if any(" or " in l for l in licences)
                       else " and ".join(licences)),
            dep5_field("Comment", "\n".join([wrap(linked[0], 78)] + linked[1:])),
            "",
            dep5_field("License", "MIT\n" + licence_text.strip()),
            ""]
    written = {"MIT"}
    for part in analysis.parts:
        for name, texts in analysis.texts[part.texts_key].items():
            if name in written:
                continue
            written.add(name)
            body = []
            for heading, text in texts:
                if debian_copyright.common_licence_text(heading) is not None:
                    body.append(f"On Debian systems the complete text of {heading} is in "
                                f"/usr/share/common-licenses/{heading}.")
                else:
                    body.append(text.strip())
            out += [dep5_field("License", name + "\n" + "\n\n".join(body)), ""]
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=sorted(INPUTS))
    parser.add_argument("--evidence", required=True)
    parser.add_argument("--objdump", default="objdump")
    parser.add_argument("--program", help="linux: the unstripped program")
    parser.add_argument("--script", help="web: the generated script")
    parser.add_argument("--name", required=True, help="the program as the notices name it")
    parser.add_argument("--licence", required=True, help="the project's LICENSE file")
    parser.add_argument("--licence-file-name", default="LICENSE.txt")
    parser.add_argument("--installed-path", default="usr/bin/" + PROJECT)
    parser.add_argument("--contact", default="")
    parser.add_argument("--homepage", default="")
    for fmt in ("text", "html", "dep5", "json"):
        parser.add_argument(f"--output-{fmt}")
    args = parser.parse_args()

    analysis = Analysis(INPUTS[args.kind](args))
    licence_text = pathlib.Path(args.licence).read_text(encoding="utf-8")
    outputs = {
        "text": lambda: write_text(analysis, args.name, args.licence_file_name),
        "html": lambda: write_html(analysis, args.name, licence_text),
        "dep5": lambda: write_dep5(analysis, args.installed_path, args.contact, args.homepage, licence_text),
        "json": lambda: json.dumps(analysis.to_json(args.name), indent=2) + "\n",
    }
    for fmt, write in outputs.items():
        target = getattr(args, f"output_{fmt}")
        if target:
            pathlib.Path(target).write_text(write(), encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
