#!/usr/bin/env python3
"""Checks that every #include of the project's folders follows the allowed table of docs/architecture.md.

The table is every Markdown table there whose last column is headed "May include": a row whose first cell
names a folder (`dsp/`) lists the folders it may include; a row naming a file (`dsp/sampling.cpp`) lists
the headers of other folders that this one file may include besides. A folder always includes itself, and
an include without a folder ("x.h") stays in the including file's folder. The allowed folder edges must
not form a cycle. An include in angle brackets counts when its first folder is one of the project's. A
folder holding CMakeCache.txt is a build tree, whatever its name, and is not read.

--links FILE compares the table with the build's link graph, which CMake writes at configure time (a line
"FOLDER: FOLDER..." for each folder's library and the folders' libraries it links): each library links
exactly the folders of its row, and the folders of its files' rows besides.

Exit status 1, naming file and line, on any include the table does not allow and any link it does not
give. --pretend FILE=HEADER adds an include of HEADER to FILE (in angle brackets when written <HEADER>),
and --pretend-link FOLDER=FOLDER a link, before checking, to show what a change would do.
"""

import argparse
import os
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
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


def source_files(folder):
    """The C++ files under folder, leaving out hidden folders and build trees, following no symlink."""
    found = []
    for top, dirs, names in os.walk(folder):
        if "CMakeCache.txt" in names:
            dirs[:] = []
            continue
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        found += [pathlib.Path(top, n) for n in names if pathlib.Path(n).suffix in SOURCES]
    return sorted(found)


def read_links(path, pretended):
    links = {}
    for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        folder, colon, below = text.partition(":")
        if not colon:
            sys.exit(f"{path}:{number}: not a line FOLDER: FOLDER...")
        links[folder.strip()] = set(below.split())
    for folder, below in pretended:
        links.setdefault(folder, set()).add(below)
    return links


def compare_links(links, folders, files, shown):
    errors = []
    for folder, linked in sorted(links.items()):
        if folder not in folders:
            errors.append(f"{folder}/ builds a library but has no row in {shown}")
            continue
        allowed = folders[folder] - {folder}
        for name, headers in files.items():
            if name.startswith(folder + "/"):
                allowed |= {h.split("/", 1)[0] for h in headers}
        for below in sorted(linked - allowed):
            errors.append(f"{folder}/'s library links {below}/, which its row in {shown} does not allow")
        for below in sorted(allowed - linked):
            errors.append(f"{folder}/'s library does not link {below}/, which its row in {shown} names")
    return errors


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
    parser.add_argument("--links", type=pathlib.Path, help="the link graph CMake writes (layer_links.txt)")
    parser.add_argument("--pretend-link", action="append", default=[], metavar="FOLDER=FOLDER")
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

    top_folders = sorted(
        p.name for p in root.iterdir() if p.is_dir() and not p.is_symlink() and not p.name.startswith(".")
    )
    for folder in top_folders:
        if folder in folders or folder == "build":
            continue
        if source_files(root / folder):
            errors.append(f"{folder}/: holds C++ sources but has no row in {table}")

    checked = 0
    for folder, allowed in sorted(folders.items()):
        for path in source_files(root / folder):
            checked += 1
            name = path.relative_to(root).as_posix()
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            includes = []
            for n, text in enumerate(lines, 1):
                if m := INCLUDE.match(text):
                    quoted = m.group(1) is not None
                    includes.append((n, m.group(1) if quoted else m.group(2), quoted))
            for header in pretended.get(name, []):
                angled = header.startswith("<") and header.endswith(">")
                includes.append((len(lines) + 1, header[1:-1] if angled else header, not angled))
            for number, header, quoted in includes:
                if "/" not in header:
                    continue
                target = header.split("/", 1)[0]
                # <QtCore/QString> and <gtest/gtest.h> name no folder of the project.
                if not quoted and target not in folders and target not in top_folders:
                    continue
                if target == folder or target in allowed or header in files.get(name, ()):
                    continue
                written = f'"{header}"' if quoted else f"<{header}>"
                if target not in folders:
                    errors.append(f"{name}:{number}: includes {written} from {target}/, which the table does not list")
                else:
                    may = ", ".join(f"{a}/" for a in sorted(allowed)) or "no other folder"
                    errors.append(f"{name}:{number}: includes {written}: {folder}/ may include {may} only")

    shown = table.relative_to(root) if table.is_relative_to(root) else table
    if args.links:
        pretended_links = [tuple(entry.partition("=")[::2]) for entry in args.pretend_link]
        errors += compare_links(read_links(args.links, pretended_links), folders, files, shown)
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} problem(s) with the layering of {shown}")
        return 1
    linked = f", and so does the link graph of {args.links}" if args.links else ""
    print(f"every include of {checked} files follows {shown}{linked}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
