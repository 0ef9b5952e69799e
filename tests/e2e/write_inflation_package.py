#!/usr/bin/env python3
"""Writes a hostile package to the path given: its workbook entry is about
520 KB of DEFLATE that inflates to 512 MiB of zeros, while the ZIP directory
declares 1 MiB. The manifest and the evidence log are empty JSON records, so
a reader gets as far as the workbook entry.
"""
import os
import struct
import sys
import zlib

MIB = 1 << 20
DECLARED_SIZE = MIB


def zero_block():
    """One DEFLATE block of 1 MiB of zeros, flushed so that copies of it chain."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    return compressor.compress(bytes(MIB)) + compressor.flush(zlib.Z_FULL_FLUSH)


def entries():
    # 512 blocks of 1 MiB, then an empty final stored block.
    bomb = zero_block() * 512 + bytes([3, 0])
    return [
        ("manifest.json", 0, b"{}\n", 3),
        ("creation-evidence.json", 0, b"{}\n", 3),
        ("workbook.json", 8, bomb, DECLARED_SIZE),
    ]


def archive(items):
    local, central = bytearray(), bytearray()
    for name, method, data, size in items:
        encoded = name.encode()
        crc = zlib.crc32(data) if method == 0 else 0
        offset = len(local)
        local += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0x800, method, 0, 0x21,
                             crc, len(data), size, len(encoded), 0) + encoded + data
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0x800, method, 0,
                               0x21, crc, len(data), size, len(encoded), 0, 0, 0, 0, 0,
                               offset) + encoded
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(items), len(items), len(central),
                      len(local), 0)
    return bytes(local + central + end)


if __name__ == "__main__":
    os.makedirs(os.path.dirname(os.path.abspath(sys.argv[1])), exist_ok=True)
    with open(sys.argv[1], "wb") as out:
        out.write(archive(entries()))
