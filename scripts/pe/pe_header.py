#!/usr/bin/env python3
"""Reads a PE file's headers: where its fixed fields and data directories are, its CPU and its
sections, and where an RVA lies in the file. The one reader behind the ARM64 post-link steps and
the real-editor checks' choice of editor.
Usage: pe_header.py machine FILE   (prints the CPU field as four hex digits: 8664, 014c, aa64)"""
import struct
import sys
from typing import NamedTuple


class Section(NamedTuple):
    virtual_size: int
    rva: int
    raw_offset: int


class PeHeader(NamedTuple):
    signature: int  # the offset of "PE\0\0"; the file header follows it
    machine: int
    optional: int  # the offset of the optional header
    directories: int  # the offset of the data directories
    sections: list


def read_header(image, tool, path):
    """The headers of the PE file held in image; ends the program, named as tool, if it is none."""
    signature = struct.unpack_from("<I", image, 0x3C)[0]
    if image[signature:signature + 4] != b"PE\0\0":
        sys.exit(f"{tool}: {path} is not a PE file")
    machine, sections, optional_size = struct.unpack_from("<HH12xH", image, signature + 4)
    optional = signature + 24
    # The data directories follow the fixed fields, 96 bytes of them in PE32, 112 in PE32+.
    directories = optional + (112 if struct.unpack_from("<H", image, optional)[0] == 0x20B else 96)
    table = optional + optional_size
    spans = []
    for n in range(sections):
        size, rva, _, raw = struct.unpack_from("<IIII", image, table + n * 40 + 8)
        spans.append(Section(size, rva, raw))
    return PeHeader(signature, machine, optional, directories, spans)


def directory(image, header, index):
    """Data directory index's (RVA, size): 0 the exports, 6 the debug directory."""
    return struct.unpack_from("<II", image, header.directories + index * 8)


def file_offset(header, rva):
    """Where in the file the RVA's byte is, or None when no section holds it."""
    for section in header.sections:
        if section.rva <= rva < section.rva + section.virtual_size:
            return section.raw_offset + rva - section.rva
    return None


def main(argv):
    if len(argv) != 3 or argv[1] != "machine":
        sys.exit(__doc__)
    with open(argv[2], "rb") as pe:
        image = pe.read()
    print(f"{read_header(image, 'pe_header', argv[2]).machine:04x}")


if __name__ == "__main__":
    main(sys.argv)
