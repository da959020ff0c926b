# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""The notices as written (text for Windows, HTML for the page, a Debian copyright file) and as
the release check reads them back: every part and licence text found, a missing or foreign part
caught."""

import contextlib
import io
import pathlib
import re
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import check_release  # noqa: E402
import debian_copyright  # noqa: E402
import linked_inputs  # noqa: E402
import notices  # noqa: E402

LICENSE = "MIT License\n\nCopyright (c) 2026 the kova-pb-dp authors\n\nPermission is hereby granted.\n"


def part(title, package, licence, spdx, texts_key, sources=()):
    made = notices.Part(title=title, package=package, version="1.0-1", source_package=package,
                        homepage="https://example.org/", copyright=["2020 Someone"], licence=licence,
                        spdx=spdx, texts_key=texts_key)
    made.inputs = [linked_inputs.Input(package, "/usr/lib/lib.a", "m.o", s) for s in sources]
    return made


def analysis():
    made = object.__new__(notices.Analysis)
    made.parts = [
        part("GCC runtime library (libgcc)", "gcc", "GPL-3+ with GCC-exception-3.1 exception",
             "GPL-3.0-or-later WITH GCC-exception-3.1", ("gcc", "rle")),
        part("mingw-w64: mingw-w64-crt/gdtoa", "mingw", "Lucent", "LicenseRef-Lucent", ("mingw", "lucent"),
             ["mingw-w64-crt/gdtoa/gdtoa.c"]),
        part("Qt 6 headers", "qt", "LGPL-3 or GPL-2", "LGPL-3.0-only OR GPL-2.0-only", ("qt", "main")),
    ]
    made.texts = {
        ("gcc", "rle"): {"GPL-3+ with GCC-exception-3.1 exception": [
            ("GPL-3", "GNU GENERAL PUBLIC LICENSE\nVersion 3"), ("Gcc Runtime Library Exception", "1. Grant.\n2. No weakening.")]},
        ("mingw", "lucent"): {"Lucent": [("Lucent", "Permission to use, copy, modify.")]},
        ("qt", "main"): {"LGPL-3": [("LGPL-3", "GNU LESSER GENERAL PUBLIC LICENSE")],
                         "GPL-2": [("GPL-2", "GNU GENERAL PUBLIC LICENSE\nVersion 2")]},
    }
    return made


def quiet(function, *args):
    checks = check_release.Checks()
    with contextlib.redirect_stdout(io.StringIO()) as out:
        function(checks, *args)
    return checks.failures, out.getvalue()


class TextNoticesTest(unittest.TestCase):
    def setUp(self):
        self.analysis = analysis()
        self.text = notices.write_text(self.analysis, "kova-pb-dp.exe for x64", "LICENSE.txt").replace("\n", "\r\n")

    def test_read_back_as_written(self):
        self.assertEqual(check_release.text_notice_parts(self.text), [p.title for p in self.analysis.parts])
        failures, out = quiet(check_release.check_text_notices, "notices", self.text, self.analysis)
        self.assertEqual(failures, 0, out)

    def test_a_missing_or_foreign_part_a_wrong_licence_or_text_fails(self):
        broken = [
            self.text.replace("2. mingw-w64: mingw-w64-crt/gdtoa", "2. zlib"),
            self.text.replace("(SPDX: LicenseRef-Lucent)", "(SPDX: MIT)"),
            self.text.replace("Lucent (for the parts from mingw)", "Lucent"),
            self.text.replace("\r\n", "\n"),
        ]
        for text in broken:
            with self.subTest(text=text[:0]):
                failures, _ = quiet(check_release.check_text_notices, "notices", text, self.analysis)
                self.assertGreater(failures, 0)

    def test_every_licence_text_once(self):
        texts = notices.texts_in_order(self.analysis)
        self.assertEqual([heading for heading, _, _ in texts],
                         ["GPL-3", "Gcc Runtime Library Exception", "Lucent", "LGPL-3", "GPL-2"])


class PageNoticesTest(unittest.TestCase):
    def test_the_views_parts_and_paragraphs(self):
        page = notices.write_html(analysis(), "The web page", LICENSE)
        titles = re.findall(r"<h3>(.*?)</h3>", re.search(r"<ol>(.*?)</ol>", page, re.S).group(1))
        self.assertEqual(titles, [p.title for p in analysis().parts])
        self.assertIn("<p>Copyright (c) 2026 the kova-pb-dp authors</p>", page)
        # A licence's lines flow as paragraphs; each numbered clause is one.
        self.assertIn("<p>1. Grant.</p>\n<p>2. No weakening.</p>", page)

    def test_markup_in_texts_is_escaped(self):
        made = analysis()
        made.parts[0].title = "<script>"
        self.assertNotIn("<script>", notices.write_html(made, "The web page", LICENSE))


class DebianCopyrightTest(unittest.TestCase):
    def test_a_machine_readable_file_with_every_licence(self):
        made = analysis()
        text = notices.write_dep5(made, "usr/bin/kova-pb-dp", "Maintainers <m@example.invalid>",
                                  "https://example.invalid/", LICENSE)
        copyright = debian_copyright.CopyrightFile("kova-pb-dp", text)
        self.assertTrue(copyright.machine_readable)
        self.assertEqual(copyright.paragraph_for("usr/share/doc/kova-pb-dp/copyright").licence_name, "MIT")
        program = copyright.paragraph_for("usr/bin/kova-pb-dp")
        self.assertEqual(program.licence_name, "MIT, and GPL-3+ with GCC-exception-3.1 exception, and Lucent, "
                                               "and LGPL-3 or GPL-2")
        for name in ("MIT", "GPL-3+ with GCC-exception-3.1 exception", "Lucent", "LGPL-3", "GPL-2"):
            self.assertTrue(copyright.standalone_licence_text(name), name)
        # Licences that Debian keeps are referred to, as Debian's own packages do.
        self.assertIn("/usr/share/common-licenses/", copyright.standalone_licence_text("GPL-2")
                      if debian_copyright.common_licence_text("GPL-2") else "/usr/share/common-licenses/")
        named = [line[2:].split(":")[0] for line in program.get("Comment").splitlines() if line.startswith("- ")]
        self.assertEqual(len(named), len(made.parts))


if __name__ == "__main__":
    unittest.main()
