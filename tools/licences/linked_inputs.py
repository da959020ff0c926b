# SPDX-FileCopyrightText: 2026 the kova-pb-dp authors
# SPDX-License-Identifier: MIT
"""What a linker really put into a program, read from its own record of the link:

- GNU ld's map file (-Wl,-Map): the object files it loaded and every archive member it pulled
  in (MinGW-w64 for the Windows programs, the system's linker for the Linux program);
- wasm-ld's trace (--trace, --print-gc-sections) for the page's WebAssembly module: the members
  it loaded, less those whose every function and datum it then removed as unused;
- the names the page's script defines, which tell which of Emscripten's JavaScript library files
  went into it.

Each input that is not the project's own is named by the Debian package that installed it and,
where the object carries debugging information, by the source file it was compiled from (its
first compile unit's name), as Debian's copyright file names source files."""

import collections
import dataclasses
import glob
import os
import pathlib
import re
import shutil
import subprocess
import tempfile

EMSCRIPTEN_ROOT = pathlib.Path("/usr/share/emscripten")


@dataclasses.dataclass(frozen=True, order=True)
class Input:
    """One thing of another project in the program: a file (an object file, or an archive and
    its member), the package it came from, and the source file it was compiled from when known."""
    package: str
    path: str  # the file the linker read
    member: str = ""  # the archive member, for an archive
    source: str = ""  # its source file, relative to the upstream source tree

    @property
    def name(self):
        if self.path.endswith("/"):  # a library's headers: their folder
            return self.path.rstrip("/")
        return f"{os.path.basename(self.path)}({self.member})" if self.member else os.path.basename(self.path)


def llvm_tool(name):
    """An LLVM tool: its plain name where the llvm package links it, else the newest versioned
    one (emscripten brings llvm-14's)."""
    if shutil.which(name):
        return name
    versioned = sorted(glob.glob(f"/usr/bin/{name}-[0-9]*"), key=lambda p: int(p.rsplit("-", 1)[1]))
    if not versioned:
        raise FileNotFoundError(f"{name} not found (it comes with LLVM, which emscripten needs)")
    return versioned[-1]


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, text=True, **kwargs).stdout


def is_system_file(path):
    return os.path.isabs(path) and not path.startswith(("/tmp/", "/work/", "/home/", "/root/"))


def owning_packages(paths):
    """The Debian package that installed each file (dpkg -S, asked once for all of them)."""
    real = {path: os.path.realpath(path) for path in paths}
    owners = {}
    if not real:
        return owners
    output = subprocess.run(["dpkg-query", "-S", *sorted(set(real.values()))],
                            capture_output=True, text=True).stdout
    by_file = {}
    for line in output.splitlines():
        packages, _, file = line.partition(": ")
        if file and "," not in packages and not line.startswith("diversion"):
            by_file[file] = packages.split(":")[0]
    for path, resolved in real.items():
        if resolved not in by_file:
            raise LookupError(f"{path}: no Debian package installed this file (dpkg -S)")
        owners[path] = by_file[resolved]
    return owners


# GNU ld's map file ------------------------------------------------------------------------------

def read_gnu_map(map_text):
    """(object files loaded, archive members pulled in) of a GNU ld map: ([path], [(archive,
    member)]), in the linker's order."""
    objects = []
    members = []
    section = None
    for line in map_text.splitlines():
        if line.startswith("Archive member included"):
            section = "members"
            continue
        if line.startswith(("Discarded input sections", "Memory Configuration", "Allocating common",
                            "As-needed library", "Linker script and memory map")):
            section = "script" if line.startswith("Linker script") else None
            continue
        if section == "members" and line and not line[0].isspace():
            match = re.match(r"(.+?\.a)\((.+?)\)(\s|$)", line)
            if match:
                members.append((match.group(1), match.group(2)))
        elif section == "script" and line.startswith("LOAD "):
            path = line[5:].strip()
            if path.endswith((".o", ".obj")) and path not in objects:
                objects.append(path)
    return objects, members


def compile_unit_names(dump, name_value):
    """{file: its first compile unit's name} from a dump of several objects' debugging
    information, which starts each object with "FILE:  file format ..."; name_value reads the
    name out of a DW_AT_name line (None for other lines)."""
    names = {}
    current = None
    for line in dump.splitlines():
        match = re.match(r"^(\S.*?):\s+file format ", line)
        if match:
            current = match.group(1)
            continue
        name = name_value(line)
        if current and name is not None and current not in names:
            names[current] = name
    return names


def objdump_name(line):
    """objdump's form: "DW_AT_name : (indirect line string, offset: 0x1e): NAME" or ": NAME"."""
    match = re.search(r"DW_AT_name\s*:\s*(.*)$", line)
    if not match:
        return None
    value = match.group(1)
    return value.split("): ", 1)[1] if value.startswith("(") else value.strip()


def dwarfdump_name(line):
    """llvm-dwarfdump's form: DW_AT_name ("NAME")."""
    match = re.search(r'DW_AT_name\s*\("(.*)"\)', line)
    return match.group(1) if match else None


def pe_source_names(objdump, files):
    """The first compile unit's name in each PE object's debugging information."""
    if not files:
        return {}
    return compile_unit_names(run([objdump, "--dwarf=info", "--dwarf-depth=1", *files]), objdump_name)


def wasm_source_names(files):
    """The same for WebAssembly objects."""
    if not files:
        return {}
    return compile_unit_names(run([llvm_tool("llvm-dwarfdump"), "--debug-info", "--recurse-depth=0", *files]),
                              dwarfdump_name)


def extract_members(archive, members, into):
    """Copies the named members out of an archive into a folder, with one call of ar. An archive
    that holds two members of one name is refused: which of them the linker took is not known."""
    listing = run(["ar", "t", archive]).splitlines()
    doubled = sorted({m for m in members if listing.count(m) > 1})
    if doubled:
        raise LookupError(f"{archive} holds more than one member named {', '.join(doubled)}")
    folder = pathlib.Path(into)
    folder.mkdir(parents=True)
    wanted = sorted(set(members))
    subprocess.run(["ar", "x", os.path.abspath(archive), *wanted], cwd=folder, check=True, capture_output=True)
    return {member: str(folder / member) for member in wanted}


def extract_all(members, scratch):
    """{(archive, member): its extracted file} for [(archive, member)], in scratch."""
    by_archive = collections.defaultdict(list)
    for archive, member in members:
        by_archive[archive].append(member)
    extracted = {}
    for number, (archive, names) in enumerate(sorted(by_archive.items())):
        for member, path in extract_members(archive, names, pathlib.Path(scratch) / str(number)).items():
            extracted[(archive, member)] = path
    return extracted


def relative_source(name, build_root_pattern=None):
    """A compile unit's name as a path in its upstream source tree: "./mingw-w64-crt/crt/x.c"
    becomes "mingw-w64-crt/crt/x.c", and Debian's build folder before it goes."""
    if build_root_pattern:
        name = re.sub(build_root_pattern, "", name)
    return name[2:] if name.startswith("./") else name.lstrip("/")


def gnu_map_inputs(map_text, objdump):
    """The other projects' inputs of a link recorded in a GNU ld map file."""
    objects, members = read_gnu_map(map_text)
    system_objects = [o for o in objects if is_system_file(o)]
    system_members = [(a, m) for a, m in members if is_system_file(a)]
    owners = owning_packages(system_objects + sorted({a for a, _ in system_members}))
    inputs = []
    with tempfile.TemporaryDirectory() as scratch:
        extracted = extract_all(system_members, scratch)
        sources = pe_source_names(objdump, sorted(extracted.values()) + system_objects)
        for path in system_objects:
            inputs.append(Input(owners[path], os.path.normpath(path), "",
                                relative_source(sources.get(path, ""))))
        for archive, member in system_members:
            source = sources.get(extracted[(archive, member)], "")
            inputs.append(Input(owners[archive], os.path.normpath(archive), member, relative_source(source)))
    return sorted(set(inputs))


# wasm-ld's trace --------------------------------------------------------------------------------

def read_wasm_trace(trace_text):
    """(members loaded [(archive, member)], {(archive, member): names of what was removed})."""
    loaded = []
    removed = collections.defaultdict(set)
    for line in trace_text.splitlines():
        match = re.match(r"removing unused section (.+?\.a)\((.+?)\):\((.*)\)$", line)
        if match:
            removed[(match.group(1), match.group(2))].add(match.group(3))
            continue
        match = re.match(r"(/\S+?\.a)\((.+?)\)$", line.strip())
        if match:
            loaded.append((match.group(1), match.group(2)))
    return loaded, removed


def wasm_definitions(archive):
    """{member: [(kind, address, name)]} of the functions and data an archive's members define."""
    definitions = collections.defaultdict(list)
    for line in run([llvm_tool("llvm-nm"), "--defined-only", "-A", archive]).splitlines():
        match = re.match(r".+?:(.+?): +(\S*) ([A-Za-z]) (\S+)$", line)
        if match and not match.group(4).startswith((".debug", ".L")):
            definitions[match.group(1)].append((match.group(3), match.group(2), match.group(4)))
    return definitions


def kept_in_wasm(definitions, removed, unused_exports=frozenset()):
    """Whether anything a member defines survived the linker's removal of unused code: a
    function (aliases share its address) none of whose names went, or a datum whose section
    did not go. A function the linker kept only because Emscripten has it exported for the
    script (stackSave, ...) does not count when the script does not use it: Emscripten's later
    pass over the module and its script takes it out."""
    functions = collections.defaultdict(set)
    data = []
    for kind, address, name in definitions:
        if kind in "TtWw":  # weak ones too: operator new is weak, for programs to replace
            functions[address].add(name)
        elif kind in "DdBbRrVv":
            data.append(name)
    if any(not (names & removed) and not names <= unused_exports for names in functions.values()):
        return True
    return any(not any(section.endswith("." + name) for section in removed) for name in data)


def wasm_exports(link_output):
    """The functions wasm-ld was told to export (its command line, which em++ -v prints)."""
    return set(re.findall(r"--export(?:-if-defined)?=([A-Za-z_$][\w$]*)", link_output))


def script_uses_export(script_text, name):
    """Whether Emscripten's script wires an export of the module (Module["_malloc"] for a C
    function, Module["stackSave"] for one of its own)."""
    return f'Module["_{name}"]' in script_text or f'Module["{name}"]' in script_text


def wasm_trace_inputs(trace_text, script_text):
    loaded, removed = read_wasm_trace(trace_text)
    unused_exports = frozenset(name for name in wasm_exports(trace_text)
                               if not script_uses_export(script_text, name))
    system = [(a, m) for a, m in loaded if is_system_file(a)]
    owners = owning_packages(sorted({a for a, _ in system}))
    kept = []
    definitions = {}
    for archive, member in system:
        if archive not in definitions:
            definitions[archive] = wasm_definitions(archive)
        if kept_in_wasm(definitions[archive].get(member, []), removed.get((archive, member), set()),
                        unused_exports):
            kept.append((archive, member))
    inputs = []
    with tempfile.TemporaryDirectory() as scratch:
        extracted = extract_all(kept, scratch)
        sources = wasm_source_names(sorted(extracted.values()))
        for archive, member in kept:
            source = relative_source(sources.get(extracted[(archive, member)], ""), r"^/build/[^/]+/[^/]+/")
            inputs.append(Input(owners[archive], os.path.normpath(archive), member, source))
    return sorted(set(inputs))


# Emscripten's JavaScript ------------------------------------------------------------------------

def script_library_files(script_text, src_root):
    """The JavaScript files under src_root whose code is in a generated script: those that
    define, alone among all of them, a function the script defines (a library entry "name:
    function" becomes _name, "$name: function" name)."""
    defined = set(re.findall(r"function ([A-Za-z_$][\w$]*)\(", script_text))
    owners = collections.defaultdict(set)
    for file in sorted(src_root.rglob("*.js")):
        text = file.read_text(encoding="utf-8", errors="replace")
        names = set(re.findall(r"^\s*function\s+([A-Za-z_$][\w$]*)\s*\(", text, re.M))
        for key in re.findall(r"^\s*(\$?[A-Za-z_][\w$]*)\s*:\s*function", text, re.M):
            names.add(key[1:] if key.startswith("$") else "_" + key)
        for name in names:
            owners[name].add(file)
    return sorted({next(iter(owners[name])) for name in defined if len(owners[name]) == 1})


def emscripten_js_inputs(script_text, src_root=EMSCRIPTEN_ROOT / "src"):
    """Emscripten's JavaScript files in a script it generated, as inputs of its package."""
    files = script_library_files(script_text, src_root)
    package = owning_packages([str(f) for f in files]) if files else {}
    return sorted(Input(package[str(f)], str(f), "", str(f.relative_to(src_root.parent))) for f in files)


# An ELF program's use of shared libraries' headers ----------------------------------------------

def elf_symbol_versions(program):
    """The symbol versions a program asks of the shared libraries (GLIBCXX_3.4, Qt_6, ...)."""
    output = run(["readelf", "--version-info", "--wide", program])
    return sorted(set(re.findall(r"Name: (\S+)\s+Flags", output)))


def elf_defined_symbols(program):
    """The demangled names of the symbols an unstripped program defines."""
    return [line.split(" ", 2)[2] for line in run(["nm", "-C", "--defined-only", program]).splitlines()
            if line.count(" ") >= 2]
