# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""Reading the linkers' records: what GNU ld's map and wasm-ld's trace say went into a program,
and which of Emscripten's JavaScript files a script holds."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))

import linked_inputs  # noqa: E402

GNU_MAP = """\
Archive member included to satisfy reference by file (symbol)

/usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc.a(_chkstk_ms.o)
                              win32/libkova_win32_window.a(tform1.cpp.obj) (___chkstk_ms)
/usr/lib/gcc/x86_64-w64-mingw32/12-posix/../../../../x86_64-w64-mingw32/lib/libmingwex.a(lib64_libmingwex_a-gdtoa.o)
                              /usr/x86_64-w64-mingw32/lib/libmingwex.a(lib64_libmingwex_a-mingw_pformat.o) (__gdtoa)
core/libkova_core.a(conversion.cpp.obj)
                              win32/CMakeFiles/kova-pb-dp.dir/main.cpp.obj (kova::ConvertOpcode)

Discarded input sections

 .text          0x0000000000000000        0x0 /usr/lib/gcc/x86_64-w64-mingw32/12-posix/crtbegin.o

Memory Configuration

Linker script and memory map

LOAD /usr/x86_64-w64-mingw32/lib/crt2u.o
LOAD /usr/lib/gcc/x86_64-w64-mingw32/12-posix/crtbegin.o
LOAD win32/CMakeFiles/kova-pb-dp.dir/main.cpp.obj
LOAD core/libkova_core.a
LOAD /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc.a
LOAD /usr/x86_64-w64-mingw32/lib/crt2u.o
"""


class GnuMapTest(unittest.TestCase):
    def test_objects_and_archive_members_in_the_linkers_order(self):
        objects, members = linked_inputs.read_gnu_map(GNU_MAP)
        self.assertEqual(objects, ["/usr/x86_64-w64-mingw32/lib/crt2u.o",
                                   "/usr/lib/gcc/x86_64-w64-mingw32/12-posix/crtbegin.o",
                                   "win32/CMakeFiles/kova-pb-dp.dir/main.cpp.obj"])
        self.assertEqual([(a.rsplit("/", 1)[1], m) for a, m in members], [
            ("libgcc.a", "_chkstk_ms.o"), ("libmingwex.a", "lib64_libmingwex_a-gdtoa.o"),
            ("libkova_core.a", "conversion.cpp.obj")])

    def test_the_projects_own_files_are_not_another_projects(self):
        self.assertTrue(linked_inputs.is_system_file("/usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc.a"))
        for own in ("core/libkova_core.a", "/work/kova/build/core/libkova_core.a", "/tmp/x/main.o"):
            self.assertFalse(linked_inputs.is_system_file(own), own)

    def test_names_of_what_was_linked(self):
        self.assertEqual(linked_inputs.Input("p", "/usr/lib/libgcc.a", "_ctors.o").name, "libgcc.a(_ctors.o)")
        self.assertEqual(linked_inputs.Input("p", "/usr/lib/crtbegin.o").name, "crtbegin.o")
        self.assertEqual(linked_inputs.Input("p", "/usr/include/c++/12/", "", "*").name, "/usr/include/c++/12")

    def test_source_names_as_debian_names_them(self):
        self.assertEqual(linked_inputs.relative_source("./mingw-w64-crt/gdtoa/gdtoa.c"),
                         "mingw-w64-crt/gdtoa/gdtoa.c")
        self.assertEqual(linked_inputs.relative_source(
            "/build/emscripten-Q5Hj9W/emscripten-3.1.6~dfsg/system/lib/emmalloc.c", r"^/build/[^/]+/[^/]+/"),
            "system/lib/emmalloc.c")


WASM_TRACE = """\
wasm-ld -o out.wasm --export=stackSave --export-if-defined=malloc --export=__errno_location
/usr/lib/libc.a(memcpy.o)
/usr/lib/libc.a(aliases.o)
/usr/lib/libc.a(stack.o)
/usr/lib/libc.a(errno.o)
removing unused section /usr/lib/libc.a(aliases.o):(__letf2)
removing unused section /usr/lib/libc.a(errno.o):(.bss.__errno_storage)
"""


class WasmTraceTest(unittest.TestCase):
    def test_members_loaded_and_what_was_removed(self):
        loaded, removed = linked_inputs.read_wasm_trace(WASM_TRACE)
        self.assertEqual([m for _, m in loaded], ["memcpy.o", "aliases.o", "stack.o", "errno.o"])
        self.assertEqual(removed[("/usr/lib/libc.a", "aliases.o")], {"__letf2"})
        self.assertEqual(linked_inputs.wasm_exports(WASM_TRACE), {"stackSave", "malloc", "__errno_location"})

    def test_what_survived_the_removal(self):
        cases = [
            # (definitions, removed, exports the script leaves unused, kept?)
            ([("T", "1", "memcpy")], set(), frozenset(), True),
            ([("W", "1", "_Znwm")], set(), frozenset(), True),  # weak: operator new
            # aliases share an address: removing one name removes the function
            ([("T", "1", "__letf2"), ("T", "1", "__eqtf2")], {"__letf2"}, frozenset(), False),
            ([("T", "1", "stackSave")], set(), frozenset({"stackSave"}), False),
            ([("T", "1", "stackSave")], set(), frozenset(), True),  # the script uses it
            ([("T", "1", "__errno_location"), ("B", "0", "__errno_storage")], {".bss.__errno_storage"},
             frozenset({"__errno_location"}), False),
            ([("D", "0", "table")], set(), frozenset(), True),
            ([], set(), frozenset(), False),
        ]
        for definitions, removed, unused, kept in cases:
            with self.subTest(definitions=definitions, removed=removed):
                self.assertEqual(linked_inputs.kept_in_wasm(definitions, removed, unused), kept)

    def test_exports_the_script_wires(self):
        script = 'var _malloc=Module["_malloc"]=asm["h"];var stackSave=Module["stackSave"]=asm["s"];'
        self.assertTrue(linked_inputs.script_uses_export(script, "malloc"))
        self.assertTrue(linked_inputs.script_uses_export(script, "stackSave"))
        self.assertFalse(linked_inputs.script_uses_export(script, "stackAlloc"))


class EmscriptenScriptTest(unittest.TestCase):
    def test_files_that_alone_define_a_function_of_the_script(self):
        with tempfile.TemporaryDirectory() as folder:
            src = pathlib.Path(folder) / "src"
            src.mkdir()
            (src / "preamble.js").write_text("function createWasm() {\n}\nfunction abort(what) {}\n")
            (src / "other.js").write_text("function abort(what) {}\n")
            (src / "library.js").write_text("mergeInto(LibraryManager.library, {\n  emscripten_resize_heap: function() {},\n});\n")
            (src / "unused.js").write_text("function neverCalled() {}\n")
            defined = {f.name for f in linked_inputs.script_library_files(
                "function createWasm(){}function abort(w){}function _emscripten_resize_heap(){}", src)}
            self.assertEqual(defined, {"preamble.js", "library.js"})


if __name__ == "__main__":
    unittest.main()
