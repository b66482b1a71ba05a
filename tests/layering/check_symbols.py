#!/usr/bin/env python3
"""Checks that every call between the project's folders follows the allowed table of docs/architecture.md.

The objects CMake lists (a line "library PATH" or "program PATH") are read with nm: an object compiled
from FOLDER/FILE.cpp may refer to what FOLDER itself defines, what the folders of its row define, and, for
a file with a row of its own, what the sources of the headers of that row define (bearing/interpolation.h:
bearing/interpolation.cpp). A name no folder's library defines is the C++, Qt or system libraries', and
not the table's business. Only strong definitions in a folder's library count as the folder's: an inline
function or a template is defined, weakly, by every object that uses it, and a program may stand in for a
system function (a benchmark's counting malloc) that every folder calls. The table is read as the include
check reads it (check_includes.py).

Exit status 1, naming the object's source, the name and where it is defined, on any reference the table
does not allow. --pretend-call FILE=NAME adds a reference to NAME (as nm -C shows it) to FILE's object before
checking, to show what a change would do.
"""

import argparse
import os
import pathlib
import subprocess
import sys

from check_includes import read_table

STRONG = set("TDBRSGC")


def source_of(obj, build):
    """The source a CMake object was compiled from, relative to the project: CMake puts it under the
    target's folder of the build tree as CMakeFiles/TARGET.dir/PATH.o."""
    relative = pathlib.PurePosixPath(os.path.relpath(obj, build)).as_posix()
    before, marker, after = relative.partition("CMakeFiles/")
    if not marker or "/" not in after:
        return None
    path = after.split("/", 1)[1]
    if path.endswith(".o"):
        path = path[: -len(".o")]
    return os.path.normpath(before + path).replace(os.sep, "/")


def read_symbols(nm, objects):
    """Per object, the names it defines strongly and the names it refers to without defining."""
    defined = {o: set() for o in objects}
    undefined = {o: set() for o in objects}
    out = subprocess.run([nm, "-A", "-P", *objects], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        obj, sep, rest = line.rpartition(": ")
        fields = rest.split()
        if not sep or len(fields) < 2 or obj not in defined:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            undefined[obj].add(name)
        elif kind in STRONG:
            defined[obj].add(name)
    return defined, undefined


def demangled(names):
    names = sorted(names)
    try:
        out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True)
    except (OSError, subprocess.CalledProcessError):
        return {n: n for n in names}
    return dict(zip(names, out.stdout.splitlines()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--objects", type=pathlib.Path, required=True, help="the object list CMake writes")
    parser.add_argument("--build", type=pathlib.Path, help="the build tree; default: the list's folder")
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--table", type=pathlib.Path, help="default: ROOT/docs/architecture.md")
    parser.add_argument("--pretend-call", action="append", default=[], metavar="FILE=NAME")
    parser.add_argument("--stamp", type=pathlib.Path, help="written when every reference is allowed")
    args = parser.parse_args()
    root = args.root.resolve()
    build = (args.build or args.objects.parent).resolve()
    table = args.table or root / "docs" / "architecture.md"
    folders, files = read_table(table)
    shown = table.relative_to(root) if table.is_relative_to(root) else table

    sources, in_library = {}, set()
    for line in args.objects.read_text(encoding="utf-8").splitlines():
        kind, _, obj = line.partition(" ")
        source = source_of(obj, build) if obj else None
        if source and source.split("/", 1)[0] in folders:
            sources[obj] = source
            if kind == "library":
                in_library.add(obj)
    defined, undefined = read_symbols(args.nm, sorted(sources))

    readable = demangled(set().union(*defined.values(), *undefined.values()))
    by_readable = {}
    for name, text in readable.items():
        by_readable.setdefault(text, name)
    by_source = {}
    for obj, source in sources.items():
        by_source.setdefault(source, []).append(obj)
    errors = []
    for entry in args.pretend_call:
        source, _, text = entry.partition("=")
        if source not in by_source or text not in by_readable:
            errors.append(f"--pretend-call {entry}: no object of {source} built, or no name {text} in any")
            continue
        undefined[by_source[source][0]].add(by_readable[text])

    definers = {}
    for obj in in_library:
        for name in defined[obj]:
            definers.setdefault(name, set()).add(sources[obj])

    for obj, source in sorted(sources.items(), key=lambda item: item[1]):
        folder = source.split("/", 1)[0]
        allowed_folders = folders[folder] | {folder}
        allowed_stems = {os.path.splitext(h)[0] for h in files.get(source, ())}
        for name in sorted(undefined[obj]):
            where = definers.get(name)
            if not where:
                continue
            if any(w.split("/", 1)[0] in allowed_folders or os.path.splitext(w)[0] in allowed_stems for w in where):
                continue
            may = [f"{a}/" for a in sorted(allowed_folders - {folder})] + sorted(files.get(source, ()))
            errors.append(
                f"{source}: calls {readable.get(name, name)}, defined in {', '.join(sorted(where))}: "
                + (f"{folder}/ may call {', '.join(may)} only" if may else f"{folder}/ may call no other folder")
            )

    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} call(s) across the layering of {shown}")
        return 1
    print(f"every call of {len(sources)} objects follows {shown}")
    if args.stamp:
        args.stamp.write_text("checked\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
