# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Debian's copyright data of an installed package: /usr/share/doc/PACKAGE/copyright.

A machine-readable file (the DEP-5 format) says for every source file of the package who holds
its copyright and under which licence, in paragraphs of fields; the last Files paragraph whose
patterns match a path is the one that applies to it. python3-debian's debian.copyright reads
such files and finds the paragraph of a source path; this module turns Debian's licence short
names into SPDX expressions and gives the full text of a licence where the file or the system's
common licences hold it. Files in free text are read as text only. Needs Debian's own Python,
/usr/bin/python3, for which python3-debian is installed."""

import functools
import logging
import pathlib
import re
import warnings

from debian import copyright as dep5

# python3-debian says so of each file that takes a liberty with the format (such as an http:
# Format URL) and reads it all the same: nothing for the notices' output.
logging.getLogger("debian.copyright").setLevel(logging.ERROR)

DOC_ROOT = pathlib.Path("/usr/share/doc")
COMMON_LICENSES = pathlib.Path("/usr/share/common-licenses")
FORMAT_PREFIX = "https://www.debian.org/doc/packaging-manuals/copyright-format/"


def field_value(value):
    """A field's value as the format means it: continuation lines without their indent, a lone
    "." standing for an empty line."""
    lines = value.split("\n")
    return "\n".join([lines[0].strip()] + ["" if line.strip() == "." else line.strip()
                                           for line in lines[1:]])


@functools.lru_cache(maxsize=None)
def pattern_regex(pattern):
    """A Files pattern as python3-debian reads it: "*" any run of characters, "/" included, "?"
    one, a backslash before either (or itself) that character; the whole path must match
    (fullmatch: python3-debian 0.1.49, Debian 12's, ends the expression with \\Z, and 1.0,
    Debian 13's, leaves the anchoring to its user)."""
    return dep5.globs_to_re([pattern])


class Paragraph:
    """One paragraph of a copyright file, as python3-debian read it, and its place in the file
    (the header is 0), which names it."""

    def __init__(self, paragraph, index):
        self._paragraph = paragraph
        self.index = index

    def get(self, name, default=None):
        try:
            return field_value(self._paragraph[name])
        except KeyError:
            return default

    @property
    def patterns(self):
        return list(self._paragraph.files) if isinstance(self._paragraph, dep5.FilesParagraph) else []

    @property
    def licence_name(self):
        """The licence's short name: the first line of the License field."""
        return self.get("License", "").split("\n", 1)[0].strip()

    @property
    def licence_text(self):
        """The text that follows the short name in the License field, if any."""
        parts = self.get("License", "").split("\n", 1)
        return parts[1] if len(parts) > 1 else ""

    @property
    def copyright_lines(self):
        return [line.strip() for line in self.get("Copyright", "").split("\n") if line.strip()]


class CopyrightFile:
    def __init__(self, package, text):
        self.package = package
        self.text = text
        self.machine_readable = text.startswith("Format:") and FORMAT_PREFIX in text.split("\n", 1)[0]
        self.paragraphs = []
        self._copyright = None
        if self.machine_readable:
            # Not strict: Debian's own files have fields the format does not name, and a few
            # take liberties with it; python3-debian warns about those, and reads them.
            with warnings.catch_warnings():
                warnings.simplefilter("ignore")
                self._copyright = dep5.Copyright(text.splitlines(), strict=False)
            self.paragraphs = [Paragraph(paragraph, index)
                               for index, paragraph in enumerate(self._copyright.all_paragraphs())]

    @classmethod
    def of_package(cls, package, doc_root=DOC_ROOT):
        path = doc_root / package / "copyright"
        return cls(package, path.read_text(encoding="utf-8"))

    @property
    def header(self):
        return self.paragraphs[0] if self.paragraphs else None

    @property
    def files_paragraphs(self):
        return [p for p in self.paragraphs if p.get("Files") is not None]

    def paragraph_for(self, path):
        """The Files paragraph that applies to a source path: the last one with a pattern that
        matches the whole path. Each pattern is matched alone, as python3-debian translates it:
        its find_files_paragraph (0.1.49) joins a paragraph's patterns into one expression that
        anchors only the last at the end, so that "tools/a.?" there also matches "tools/a.cc"."""
        found = None
        for paragraph in self.files_paragraphs:
            if any(pattern_regex(pattern).fullmatch(path) for pattern in paragraph.patterns):
                found = paragraph
        if found is None:
            raise LookupError(f"{self.package}: no Files paragraph covers {path}")
        return found

    def main_paragraph(self):
        """The paragraph of "Files: *": the licence of the package as a whole."""
        for paragraph in self.files_paragraphs:
            if paragraph.patterns == ["*"]:
                return paragraph
        raise LookupError(f"{self.package}: no 'Files: *' paragraph")

    def standalone_licence_text(self, name):
        """The text of a licence that a stand-alone License paragraph gives (names compare
        without regard to case)."""
        for paragraph in self.paragraphs:
            if paragraph.get("Files") is None and paragraph.get("License") is not None \
                    and paragraph.licence_name.lower() == name.lower() and paragraph.licence_text:
                return paragraph.licence_text
        return None

    def licence_text_of(self, paragraph):
        """The licence text that applies to a Files paragraph: its own, or that of the
        stand-alone License paragraph of its name."""
        return paragraph.licence_text or self.standalone_licence_text(paragraph.licence_name) or ""


# Debian's short names (the copyright format's, and those Debian's packages use) as SPDX ids.
# "+" means "or any later version". Names that are not here become LicenseRef- ids.
SPDX_IDS = {
    "apache-2.0": "Apache-2.0", "artistic-2.0": "Artistic-2.0",
    "bsd-2-clause": "BSD-2-Clause", "bsd-3-clause": "BSD-3-Clause", "bsd-4-clause": "BSD-4-Clause",
    "boost-1.0": "BSL-1.0", "cc0-1.0": "CC0-1.0", "expat": "MIT", "mit": "MIT", "isc": "ISC",
    "mpl-1.1": "MPL-1.1", "mpl-2.0": "MPL-2.0", "ncsa": "NCSA", "x11": "X11", "zlib": "Zlib",
    "zpl-2.1": "ZPL-2.1", "zope-2.1": "ZPL-2.1", "ftl": "FTL", "ofl-1.1": "OFL-1.1",
    "gpl-1": "GPL-1.0-only", "gpl-1+": "GPL-1.0-or-later",
    "gpl-2": "GPL-2.0-only", "gpl-2+": "GPL-2.0-or-later",
    "gpl-3": "GPL-3.0-only", "gpl-3+": "GPL-3.0-or-later",
    "lgpl-2": "LGPL-2.0-only", "lgpl-2+": "LGPL-2.0-or-later",
    "lgpl-2.1": "LGPL-2.1-only", "lgpl-2.1+": "LGPL-2.1-or-later",
    "lgpl-3": "LGPL-3.0-only", "lgpl-3+": "LGPL-3.0-or-later",
    "gfdl-1.2": "GFDL-1.2-only", "gfdl-1.3": "GFDL-1.3-only",
    "fsfullr": "FSFULLR", "fsful": "FSFUL", "mit-open-group": "MIT-open-group",
}
SPDX_EXCEPTIONS = {
    "llvm": "LLVM-exception", "gcc-exception-3.1": "GCC-exception-3.1",
    "gcc-exception-2.0": "GCC-exception-2.0", "qt-1.0": "Qt-GPL-exception-1.0",
    "font": "Font-exception-2.0", "font-exception-2.0": "Font-exception-2.0",
}
# Licences that are templates with the holder's name in them: a Debian variant ("NCSA~LLVM",
# the NCSA licence with the LLVM project's names) is the licence itself.
TEMPLATE_LICENCES = {"bsd-2-clause", "bsd-3-clause", "bsd-4-clause", "expat", "isc", "ncsa", "x11", "zlib"}


def licence_ref(name):
    """A Debian name that SPDX lacks, as an id of our own: "+" (any later version) spelt out."""
    return "LicenseRef-" + re.sub(r"[^A-Za-z0-9.]+", "-", name.replace("+", "-or-later")).strip("-")


def spdx_id(name):
    """One Debian licence name, without "and"/"or", as an SPDX expression."""
    name = name.strip()
    exception = None
    match = re.fullmatch(r"(.+?)\s+with\s+(.+?)\s+exception", name, re.IGNORECASE)
    if match:
        name, exception = match.group(1), match.group(2)
    base, _, variant = name.partition("~")
    key = base.lower()
    if key in SPDX_IDS and (not variant or key in TEMPLATE_LICENCES):
        licence = SPDX_IDS[key]
    else:
        return licence_ref(name if exception is None else f"{name}-with-{exception}-exception")
    if exception is None:
        return licence
    exception_id = SPDX_EXCEPTIONS.get(exception.lower())
    if exception_id is None:
        return licence_ref(f"{name}-with-{exception}-exception")
    return f"{licence} WITH {exception_id}"


def spdx_expression(debian):
    """A Debian License field's expression as SPDX: "and" binds tighter than "or", and a comma
    before either makes everything before it one operand ("A or B, and C")."""
    def split(text, word):
        return [part.strip() for part in re.split(rf"\s+{word}\s+", text, flags=re.IGNORECASE)]

    def alternatives(text):
        options = [conjunction(part) for part in split(text, "or")]
        return options[0] if len(options) == 1 else "(" + " OR ".join(options) + ")"

    def conjunction(text):
        parts = [spdx_id(part) for part in split(text, "and")]
        return parts[0] if len(parts) == 1 else "(" + " AND ".join(parts) + ")"

    groups = re.split(r",\s*(and|or)\s+", debian.strip(), flags=re.IGNORECASE)
    expression = alternatives(groups[0])
    for i in range(1, len(groups), 2):
        operator = " AND " if groups[i].lower() == "and" else " OR "
        expression = "(" + expression + operator + alternatives(groups[i + 1]) + ")"
    return strip_outer_parentheses(expression)


def strip_outer_parentheses(expression):
    while expression.startswith("(") and expression.endswith(")"):
        depth = 0
        for i, c in enumerate(expression):
            depth += (c == "(") - (c == ")")
            if depth == 0 and i < len(expression) - 1:
                return expression
        expression = expression[1:-1]
    return expression


def common_licence_text(name):
    """The text of a licence from the system's common licences (GPL-3, Apache-2.0, ...)."""
    path = COMMON_LICENSES / name
    return path.read_text(encoding="utf-8") if path.is_file() else None


def section_of(text, first_line, last_line_end):
    """The lines of a free-text copyright file from the one that is `first_line` to the first
    one that ends with `last_line_end`, both included."""
    lines = text.splitlines()
    try:
        start = next(i for i, line in enumerate(lines) if line.strip() == first_line)
        end = next(i for i in range(start, len(lines)) if lines[i].rstrip().endswith(last_line_end))
    except StopIteration:
        raise LookupError(f"no section '{first_line}' ... '{last_line_end}'") from None
    return "\n".join(lines[start:end + 1])


def states(text, phrase):
    """Whether a free-text copyright file says a phrase, however its lines are broken."""
    return " ".join(phrase.split()) in " ".join(text.split())
