# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""What Debian's copyright data cannot tell by itself.

Debian's copyright files for GCC and the GNU C library are free text, and the objects the
compilers link from them carry no source file names, so their parts are named here by the
files the linker reads. Each licence named here must be stated in the package's own copyright
file, in the words given: the notices quote that file and fail when it says otherwise. The
import libraries' entries, made by dlltool, carry no source file name either; they are looked up
as the .def files they are made from."""

import dataclasses
import re


@dataclasses.dataclass(frozen=True)
class FreeTextPart:
    title: str
    files: tuple  # base names of the files the linker reads (object files and archives)
    paths: tuple  # or folders whose files it is (headers)
    licence: str  # Debian's short name
    spdx: str
    stated: tuple  # phrases the package's copyright file must hold: where it states the licence
    copyright: str  # a pattern that finds the copyright statement in that file (group 1)
    texts: tuple  # ("common:NAME" | "section:FIRST LINE|LAST LINE END", ...) of the licence texts

    def covers(self, path):
        name = path.rsplit("/", 1)[-1]
        return name in self.files or any(path.startswith(folder) for folder in self.paths)


GCC_COPYRIGHT = r"GCC is (Copyright \(C\) [\d, \n]+Free Software Foundation, Inc\.)"
GCC_RUNTIME_TEXTS = ("common:GPL-3",
                     "section:GCC RUNTIME LIBRARY EXCEPTION|requirements of the license of GCC.")

FREE_TEXT_PARTS = (
    FreeTextPart(
        title="GCC runtime library (libgcc)",
        files=("libgcc.a", "libgcc_eh.a", "crtbegin.o", "crtend.o", "crtbeginS.o", "crtendS.o"),
        paths=(),
        licence="GPL-3+ with GCC-exception-3.1 exception",
        spdx="GPL-3.0-or-later WITH GCC-exception-3.1",
        stated=("GCC RUNTIME LIBRARY EXCEPTION", "Version 3.1, 31 March 2009", " - libgcc ("),
        copyright=GCC_COPYRIGHT,
        texts=GCC_RUNTIME_TEXTS),
    FreeTextPart(
        title="GNU C++ library (libstdc++)",
        files=("libstdc++.a",),
        paths=("/usr/include/c++/",),
        licence="GPL-3+ with GCC-exception-3.1 exception",
        spdx="GPL-3.0-or-later WITH GCC-exception-3.1",
        stated=("GCC RUNTIME LIBRARY EXCEPTION", "Version 3.1, 31 March 2009", " - libstdc++-v3"),
        copyright=GCC_COPYRIGHT,
        texts=GCC_RUNTIME_TEXTS),
    FreeTextPart(
        title="GNU C Library (glibc) start files",
        files=("Scrt1.o", "crt1.o", "crti.o", "crtn.o"),
        paths=(),
        licence="LGPL-2.1+",
        spdx="LGPL-2.1-or-later",
        stated=("GNU Lesser General Public", "version 2.1 of the License, or (at your option) any later version"),
        copyright=r"Most of the GNU C library is under the following copyright:\s+(Copyright \(C\) [^\n]+)",
        texts=("common:LGPL-2.1",)),
)

# dlltool's members of an import library: its head, one stub per function, its tail
# (libkernel32h.o, libkernel32s00019.o, libkernel32t.o; libmsvcrt_defs00063.o).
IMPORT_LIBRARY_MEMBER = re.compile(r"^lib([A-Za-z0-9_]+?)(?:_def)?[hst]\d*\.o$")


def import_library_source(archive, member):
    """The .def file an import library's entry is made from, as a path of mingw-w64's source."""
    match = IMPORT_LIBRARY_MEMBER.match(member)
    if not match or not archive.rsplit("/", 1)[-1].startswith("lib" + match.group(1)):
        return None
    return f"mingw-w64-crt/lib-common/{match.group(1)}.def"


def free_text_part(path):
    for part in FREE_TEXT_PARTS:
        if part.covers(path):
            return part
    return None


# Shorter titles for the parts of a package, by the folder of their sources; others are titled
# by the package's upstream name and the folders.
FOLDER_TITLES = {
    "mingw-w64-crt/gdtoa": "gdtoa, David M. Gay's number conversion (in the MinGW-w64 runtime)",
    "mingw-w64-libraries/winpthreads/src": "MinGW-w64 winpthreads (POSIX threads)",
    "mingw-w64-crt/lib-common": "MinGW-w64 import libraries (entries made from its .def files)",
    "system/lib/libcxx": "libc++, the LLVM C++ library (in Emscripten)",
    "system/lib/libcxx/src": "libc++, the LLVM C++ library (in Emscripten)",
    "system/lib/libcxxabi/src": "libc++abi, the LLVM C++ support library (in Emscripten)",
    "system/lib/compiler-rt": "compiler-rt, LLVM's compiler runtime (in Emscripten)",
    "system/lib/libc/musl": "musl C library (in Emscripten)",
    "system/lib": "Emscripten's C library functions and allocator",
    "src": "Emscripten's JavaScript runtime",
}

# The headers of a library, compiled into a program where it uses the library's templates and
# inline functions.
HEADER_TITLES = {
    "qt6-base-dev": "Qt 6 headers (qtbase): templates and inline functions",
}

# The licence of a whole package whose copyright file is free text, for the SBOM's list of the
# tools and of the Debian package's dependencies: an SPDX expression and the phrases of Debian's
# file that state it (a package with a machine-readable file is read from its "Files: *").
GPL3_OR_LATER = "either version 3, or (at your option) any later"
GCC_RUNTIME = ("GCC RUNTIME LIBRARY EXCEPTION", "Version 3.1, 31 March 2009")
PACKAGE_LICENCES = {
    "g++": ("GPL-2.0-or-later", ("either version 2, or (at your option) any later version",)),
    "g++-mingw-w64-x86-64-posix": ("GPL-3.0-or-later", (GPL3_OR_LATER,)),
    "g++-mingw-w64-i686-posix": ("GPL-3.0-or-later", (GPL3_OR_LATER,)),
    "gcc-mingw-w64-x86-64-posix": ("GPL-3.0-or-later", (GPL3_OR_LATER,)),
    "gcc-mingw-w64-i686-posix": ("GPL-3.0-or-later", (GPL3_OR_LATER,)),
    "binutils-mingw-w64-x86-64": ("GPL-3.0-or-later", ("either version 3 of the",)),
    "binutils-mingw-w64-i686": ("GPL-3.0-or-later", ("either version 3 of the",)),
    "zip": ("Info-ZIP", ("Info-ZIP license",)),
    "libgcc-s1": ("GPL-3.0-or-later WITH GCC-exception-3.1", GCC_RUNTIME + (" - libgcc (",)),
    "libstdc++6": ("GPL-3.0-or-later WITH GCC-exception-3.1", GCC_RUNTIME + (" - libstdc++-v3",)),
    "libc6": ("LGPL-2.1-or-later", ("version 2.1 of the License, or (at your option) any later version",)),
    "fonts-liberation": ("GPL-2.0-only WITH Font-exception-2.0",
                         ("GNU General Public License v.2 with the exceptions",
                          "if you create a document which uses this font")),
}
