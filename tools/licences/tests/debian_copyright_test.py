# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Reading Debian's machine-readable copyright files, and their licence names as SPDX."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import debian_copyright  # noqa: E402

COPYRIGHT = """\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: example
Source: https://example.org/

Files: *
Copyright: 2009-2016 the example project
License: ZPL-2.1
 Redistribution and use are permitted.
 .
 Disclaimer: none.

Files: crt/*
       misc/*
Copyright: public-domain
License: public-domain

Files: gdtoa/*
Copyright: 1997-2001 Lucent Technologies
License: Lucent
 Permission to use, copy, modify.

Files: gdtoa/qnan.c gdtoa/qnan.h
Copyright: 2004 David M. Gay
License: David-Gay
 Permission to use.

Files: lib/?.c
Copyright: 2020 Someone
License: Apache-2.0 with LLVM exception
 As an exception, embedded portions need not comply.

License: public-domain
 This file is placed in the Public Domain.
"""


class ParagraphTest(unittest.TestCase):
    def setUp(self):
        self.file = debian_copyright.CopyrightFile("example", COPYRIGHT)

    def test_fields_and_continuation_lines(self):
        self.assertTrue(self.file.machine_readable)
        self.assertEqual(self.file.header.get("Upstream-Name"), "example")
        main = self.file.main_paragraph()
        self.assertEqual(main.licence_name, "ZPL-2.1")
        self.assertEqual(main.licence_text, "Redistribution and use are permitted.\n\nDisclaimer: none.")
        self.assertEqual(self.file.paragraph_for("crt/crtexe.c").patterns, ["crt/*", "misc/*"])

    def test_the_last_paragraph_that_matches_applies(self):
        cases = [
            ("stdio/acrt_iob_func.c", "ZPL-2.1"),
            ("misc/strnlen.c", "public-domain"),
            ("gdtoa/gdtoa.c", "Lucent"),
            ("gdtoa/qnan.c", "David-Gay"),
            ("gdtoa/qnan.cc", "Lucent"),  # a pattern matches the whole path, not its start
            ("gdtoa/sub/deeper.c", "Lucent"),  # "*" reaches into folders
            ("lib/a.c", "Apache-2.0 with LLVM exception"),
            ("lib/ab.c", "ZPL-2.1"),  # "?" is one character
        ]
        for path, licence in cases:
            with self.subTest(path=path):
                self.assertEqual(self.file.paragraph_for(path).licence_name, licence)

    def test_licence_texts(self):
        public = self.file.paragraph_for("crt/x.c")
        self.assertEqual(public.licence_text, "")
        self.assertEqual(self.file.licence_text_of(public), "This file is placed in the Public Domain.")
        self.assertEqual(self.file.licence_text_of(self.file.paragraph_for("gdtoa/qnan.c")), "Permission to use.")

    def test_a_free_text_file_has_no_paragraphs(self):
        free = debian_copyright.CopyrightFile("gcc", "GCC is Copyright (C) 1986 Free Software\nFoundation, Inc.\n")
        self.assertFalse(free.machine_readable)
        with self.assertRaises(LookupError):
            free.paragraph_for("libgcc/x.c")
        self.assertTrue(debian_copyright.states(free.text, "Copyright (C) 1986 Free Software Foundation"))
        self.assertFalse(debian_copyright.states(free.text, "Copyright (C) 1987"))

    def test_a_path_no_paragraph_covers(self):
        narrow = debian_copyright.CopyrightFile("narrow", COPYRIGHT.replace("Files: *\n", "Files: src/*\n"))
        with self.assertRaises(LookupError):
            narrow.paragraph_for("other/file.c")


class SpdxTest(unittest.TestCase):
    def test_debian_names_as_spdx_expressions(self):
        cases = [
            ("Expat", "MIT"),
            ("expat", "MIT"),
            ("ZPL-2.1", "ZPL-2.1"),
            ("GPL-2+", "GPL-2.0-or-later"),
            ("LGPL-2.1+", "LGPL-2.1-or-later"),
            ("Expat or NCSA~Mozilla", "MIT OR NCSA"),
            ("LGPL-3 or GPL-2", "LGPL-3.0-only OR GPL-2.0-only"),
            ("GPL-3+ with GCC-exception-3.1 exception", "GPL-3.0-or-later WITH GCC-exception-3.1"),
            ("Apache-2.0 with LLVM exception", "Apache-2.0 WITH LLVM-exception"),
            ("BSD-3-clause~Kitware", "BSD-3-Clause"),
            ("public-domain", "LicenseRef-public-domain"),
            ("Lucent", "LicenseRef-Lucent"),
            ("GPL-3.0+~OpenSSL", "LicenseRef-GPL-3.0-or-later-OpenSSL"),
            ("GPL-2+ with Autoconf-data exception", "LicenseRef-GPL-2-or-later-with-Autoconf-data-exception"),
            ("MIT and Zlib or ISC", "(MIT AND Zlib) OR ISC"),
            ("GPL-2+ or Artistic-2.0, and BSD-3-clause", "(GPL-2.0-or-later OR Artistic-2.0) AND BSD-3-Clause"),
            ("libjpeg and BSD-3-clause and Zlib", "LicenseRef-libjpeg AND BSD-3-Clause AND Zlib"),
        ]
        for debian, spdx in cases:
            with self.subTest(debian=debian):
                self.assertEqual(debian_copyright.spdx_expression(debian), spdx)


if __name__ == "__main__":
    unittest.main()
