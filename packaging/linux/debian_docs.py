# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The documentation files Debian's policy asks of a package, compressed as it asks (gzip at
the highest level, with no name or time in the header, so the bytes depend on the text alone):

  debian_docs.py changelog CHANGELOG.md PACKAGE "MAINTAINER <ADDRESS>" OUT.gz
      the changelog of a native package, in Debian's changelog format, made from CHANGELOG.md:
      one entry per released version, newest first, its sections as "Added:", "Fixed:", ...
  debian_docs.py gzip IN OUT.gz
      a file (the manual page) compressed"""

import datetime
import gzip
import pathlib
import re
import sys
import textwrap

LINE_WIDTH = 80  # Debian's changelog lines: at most 80 characters


def releases(markdown):
    """[(version, date, [(section, [item text])])] of CHANGELOG.md, in its order (newest first);
    the [Unreleased] part is left out."""
    found = []
    section = None
    for line in markdown.splitlines():
        heading = re.match(r"^## \[([^\]]+)\](?: - (\d{4}-\d{2}-\d{2}))?", line)
        if heading:
            if heading.group(2):
                found.append((heading.group(1), heading.group(2), []))
                section = None
            else:
                found.append(None)  # Unreleased: its lines are skipped
            continue
        if not found or found[-1] is None:
            continue
        sub = re.match(r"^### (.+)", line)
        if sub:
            section = (sub.group(1).strip(), [])
            found[-1][2].append(section)
        elif line.startswith("- ") and section is not None:
            section[1].append(line[2:].strip())
        elif line.startswith("  ") and section is not None and section[1]:
            section[1][-1] += " " + line.strip()
    return [entry for entry in found if entry is not None]


def plain(text):
    """Markdown's marks taken out: `code` and [text](link) read as plain text."""
    text = re.sub(r"\[([^\]]+)\]\([^)]+\)", r"\1", text)
    return text.replace("`", "")


def debian_changelog(markdown, package, maintainer):
    entries = []
    for version, date, sections in releases(markdown):
        day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        lines = [f"{package} ({version}) unstable; urgency=medium", ""]
        for name, items in sections:
            lines.append(f"  [ {name} ]")
            for item in items:
                lines += textwrap.wrap(plain(item), LINE_WIDTH, initial_indent="  * ",
                                       subsequent_indent="    ", break_on_hyphens=False)
        lines += ["", f" -- {maintainer}  {day.strftime('%a, %d %b %Y %H:%M:%S +0000')}"]
        entries.append("\n".join(lines))
    if not entries:
        raise ValueError("CHANGELOG.md has no released version")
    return "\n\n".join(entries) + "\n"


def write_gzip(data, output):
    # mtime 0 and no file name in the header: the same text gives the same bytes.
    with open(output, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=raw, mtime=0) as out:
            out.write(data)


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "changelog":
        _, _, changelog, package, maintainer, output = sys.argv
        text = debian_changelog(pathlib.Path(changelog).read_text(encoding="utf-8"), package, maintainer)
        write_gzip(text.encode("utf-8"), output)
    elif len(sys.argv) == 4 and sys.argv[1] == "gzip":
        write_gzip(pathlib.Path(sys.argv[2]).read_bytes(), sys.argv[3])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
