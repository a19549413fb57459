#!/usr/bin/env python3
"""Prints the resource tree of a PE executable, one line per resource:
TYPE/NAME/LANGUAGE SIZE HEX-OF-THE-BYTES, sorted; numbers in decimal, names as text.
   pe_resources.py PROGRAM.exe"""
import struct
import sys


def main(path):
    image = open(path, 'rb').read()
    pe = struct.unpack_from('<I', image, 0x3C)[0]
    sections = struct.unpack_from('<H', image, pe + 6)[0]
    optional = pe + 24
    rsrc_rva, _ = struct.unpack_from('<II', image, optional + 96 + 2 * 8)
    table = optional + struct.unpack_from('<H', image, pe + 20)[0]
    spans = []
    for i in range(sections):
        header = table + 40 * i
        size, rva, raw_size, raw = struct.unpack_from('<IIII', image, header + 8)
        spans.append((rva, max(size, raw_size), raw))

    def at(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise SystemExit(f'{path}: RVA {rva:#x} is in no section')

    def name(value):
        if not value & 0x80000000:
            return str(value)
        offset = at(rsrc_rva + (value & 0x7FFFFFFF))
        length = struct.unpack_from('<H', image, offset)[0]
        return image[offset + 2:offset + 2 + 2 * length].decode('utf-16-le')

    def walk(offset, path_so_far, lines):
        named, numbered = struct.unpack_from('<HH', image, at(rsrc_rva + offset) + 12)
        for i in range(named + numbered):
            entry = at(rsrc_rva + offset) + 16 + 8 * i
            key, target = struct.unpack_from('<II', image, entry)
            here = path_so_far + [name(key)]
            if target & 0x80000000:
                walk(target & 0x7FFFFFFF, here, lines)
            else:
                data_rva, size = struct.unpack_from('<II', image, at(rsrc_rva + target))
                data = image[at(data_rva):at(data_rva) + size]
                lines.append(f"{'/'.join(here)} {size} {data.hex()}")

    lines = []
    if rsrc_rva:
        walk(0, [], lines)
    print('\n'.join(sorted(lines)))


if __name__ == '__main__':
    main(sys.argv[1])
