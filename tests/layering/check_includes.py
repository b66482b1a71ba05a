#!/usr/bin/env python3
"""Checks that every #include "..." of the project's folders follows the allowed table of docs/architecture.md.

The table is every Markdown table there whose last column is headed "May include": a row whose first cell
names a folder (`dsp/`) lists the folders it may include; a row naming a file (`dsp/sampling.cpp`) lists
the headers of other folders that this one file may include besides. A folder always includes itself, and
an include without a folder ("x.h") stays in the including file's folder. The allowed folder edges must
not form a cycle. Exit status 1, naming file and line, on any include the table does not allow.

--pretend FILE=HEADER adds an include of HEADER to FILE before checking, to show what a change would do.
"""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
CODE = re.compile(r"`([^`]+)`")
SOURCES = (".h", ".cpp")


def read_table(path):
    folders, files = {}, {}
    in_table = False
    for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not text.startswith("|"):
            in_table = False
            continue
        cells = [c.strip() for c in text.strip().strip("|").split("|")]
        if cells[-1] == "May include":
            in_table = True
            continue
        if not in_table or set(cells[0]) <= set("-: "):
            continue
        names = CODE.findall(cells[0])
        if len(names) != 1:
            sys.exit(f"{path}:{number}: a row of the table must name one folder or file, in backticks")
        allowed = set(CODE.findall(cells[-1]))
        if names[0].endswith("/"):
            folders[names[0].rstrip("/")] = {a.rstrip("/") for a in allowed}
        else:
            files[names[0]] = allowed
    return folders, files


def find_cycle(folders):
    state = {}

    def visit(folder, trail):
        state[folder] = "open"
        for below in sorted(folders.get(folder, ())):
            if state.get(below) == "open":
                return trail + [folder, below]
            if below not in state:
                cycle = visit(below, trail + [folder])
                if cycle:
                    return cycle
        state[folder] = "done"
        return None

    for folder in sorted(folders):
        if folder not in state:
            cycle = visit(folder, [])
            if cycle:
                return cycle
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", type=pathlib.Path)
    parser.add_argument("--table", type=pathlib.Path, help="default: ROOT/docs/architecture.md")
    parser.add_argument("--pretend", action="append", default=[], metavar="FILE=HEADER")
    args = parser.parse_args()
    root = args.root.resolve()
    table = args.table or root / "docs" / "architecture.md"
    folders, files = read_table(table)
    errors = []

    for folder, allowed in folders.items():
        for name in allowed - folders.keys():
            errors.append(f"{table}: {folder}/ may include {name}/, which the table does not list")
    for name, allowed in files.items():
        if not (root / name).is_file():
            errors.append(f"{table}: {name} is not a file of the project")
    cycle = find_cycle({f: a - {f} for f, a in folders.items()})
    if cycle:
        errors.append(f"{table}: the allowed includes form a cycle: " + " -> ".join(f"{c}/" for c in cycle))

    pretended = {}
    for entry in args.pretend:
        name, _, header = entry.partition("=")
        pretended.setdefault(name, []).append(header)

    for folder in sorted(p.name for p in root.iterdir() if p.is_dir() and not p.name.startswith(".")):
        if folder in folders or folder == "build":
            continue
        if any(f.suffix in SOURCES for f in (root / folder).rglob("*")):
            errors.append(f"{folder}/: holds C++ sources but has no row in {table}")

    for folder, allowed in sorted(folders.items()):
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in SOURCES:
                continue
            name = path.relative_to(root).as_posix()
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            includes = [(n, m.group(1)) for n, text in enumerate(lines, 1) if (m := INCLUDE.match(text))]
            includes += [(len(lines) + 1, header) for header in pretended.get(name, [])]
            for number, header in includes:
                if "/" not in header:
                    continue
                target = header.split("/", 1)[0]
                if target == folder or target in allowed or header in files.get(name, ()):
                    continue
                if target not in folders:
                    errors.append(f'{name}:{number}: includes "{header}" from {target}/, which the table does not list')
                else:
                    may = ", ".join(f"{a}/" for a in sorted(allowed)) or "no other folder"
                    errors.append(f'{name}:{number}: includes "{header}": {folder}/ may include {may} only')

    shown = table.relative_to(root) if table.is_relative_to(root) else table
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} problem(s) with the layering of {shown}")
        return 1
    checked = sum(1 for f in folders for p in (root / f).rglob("*") if p.suffix in SOURCES)
    print(f"every include of {checked} files follows {shown}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
