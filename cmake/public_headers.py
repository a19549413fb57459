#!/usr/bin/env python3
"""Checks that rooms include each other only through their public headers.

    public_headers.py MANIFEST [STAMP]

Every line of MANIFEST names a room directory and the room's public headers:

    /path/to/compiler/frontend frontend.h

Every `#include "..."` of a source file (.h, .cpp, .c, .S, .inc) below a room
directory is looked up first beside the including file, then in every room directory.
A header of the including file's own room is always fine; a header of another room
must be one of that room's public headers. Each include that breaks the rule is
printed as `file:line: ...`; the exit status is 1 if there was one. STAMP, if given,
is touched after a clean check.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp", ".c", ".S", ".inc")


def read_rooms(manifest):
    rooms = {}
    for line in pathlib.Path(manifest).read_text().splitlines():
        if line.strip():
            directory, *public = line.split()
            rooms[pathlib.Path(directory).resolve()] = set(public)
    return rooms


def room_of(path, rooms):
    for directory in rooms:
        if directory in path.parents:
            return directory
    return None


def included_header(source, name, rooms):
    """The file an include names, or None for a header outside every room."""
    beside = (source.parent / name).resolve()
    if beside.is_file():
        return beside
    for directory in rooms:
        candidate = (directory / name).resolve()
        if candidate.is_file():
            return candidate
    return None


def violations(rooms):
    for directory in rooms:
        sources = sorted(p for p in directory.rglob("*") if p.suffix in SOURCE_SUFFIXES)
        for source in sources:
            lines = source.read_text(errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = included_header(source, match.group(1), rooms)
                owner = header and room_of(header, rooms)
                if owner is None or owner == directory or header.name in rooms[owner]:
                    continue
                public = " ".join(sorted(rooms[owner]))
                yield (f'{source}:{number}: includes "{match.group(1)}", internal to the room '
                       f"{owner.name} (its public headers: {public})")


def main():
    rooms = read_rooms(sys.argv[1])
    found = list(violations(rooms))
    for message in found:
        print(message)
    if found:
        return 1
    if len(sys.argv) > 2:
        pathlib.Path(sys.argv[2]).touch()
    return 0


if __name__ == "__main__":
    sys.exit(main())
