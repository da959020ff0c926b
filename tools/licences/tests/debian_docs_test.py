# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The Debian package's changelog, made from CHANGELOG.md (packaging/linux/debian_docs.py)."""

import gzip
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "packaging" / "linux"))

import debian_docs  # noqa: E402

MARKDOWN = """\
# Changelog

## [Unreleased]

### Fixed
- Not released yet: left out.

## [1.1.0] - 2027-03-01

### Added
- A licence for everyone, and a `LICENSE` file with [a link](https://example.org) that runs on and
  on over the line's end until it has to be wrapped somewhere in the Debian changelog.

### Fixed
- A fault.

## [1.0.0] - 2026-12-15

### Added
- The window.
"""


class ChangelogTest(unittest.TestCase):
    def test_debian_changelog_of_the_released_versions(self):
        text = debian_docs.debian_changelog(MARKDOWN, "kova-pb-dp", "Maintainers <m@example.invalid>")
        self.assertNotIn("Not released yet", text)
        entries = text.split("\n\n kova-pb-dp")[0]
        self.assertTrue(text.startswith("kova-pb-dp (1.1.0) unstable; urgency=medium\n\n  [ Added ]\n"
                                        "  * A licence for everyone, and a LICENSE file with a link that"))
        self.assertIn("\n  [ Fixed ]\n  * A fault.\n", text)
        self.assertIn("\n -- Maintainers <m@example.invalid>  Mon, 01 Mar 2027 00:00:00 +0000\n", text)
        self.assertIn("kova-pb-dp (1.0.0) unstable; urgency=medium", text)
        self.assertTrue(text.endswith(" -- Maintainers <m@example.invalid>  Tue, 15 Dec 2026 00:00:00 +0000\n"))
        self.assertLessEqual(max(len(line) for line in text.splitlines()), debian_docs.LINE_WIDTH)
        self.assertTrue(entries)

    def test_no_released_version(self):
        with self.assertRaises(ValueError):
            debian_docs.debian_changelog("## [Unreleased]\n### Added\n- x\n", "p", "m <m@x>")

    def test_compressed_the_same_whenever(self):
        with tempfile.TemporaryDirectory() as folder:
            first, second = pathlib.Path(folder) / "a.gz", pathlib.Path(folder) / "b.gz"
            debian_docs.write_gzip(b"text", first)
            debian_docs.write_gzip(b"text", second)
            self.assertEqual(first.read_bytes(), second.read_bytes())
            self.assertEqual(first.read_bytes()[4:8], b"\0\0\0\0")  # no time
            self.assertEqual(gzip.decompress(first.read_bytes()), b"text")


if __name__ == "__main__":
    unittest.main()
