"""The payload table a built patch.exe carries (installer/PayloadFiles.h), read
from the program itself: an older program, or one built from another table,
is reported with its own rows, not with the source tree's.

A row is 24 bytes in the 32-bit and the 64-bit program: the address of the
file name (a wide string in the image), the resource number, the size and the
digest (after 4 bytes of padding in the 32-bit program). The table is the
run of such rows that holds most of the program's RT_RCDATA resource numbers;
a row whose resource is gone still has its name and number, so it stays in
the run and shows as missing."""

import struct
from collections import namedtuple

import pe_image
from pe_image import RT_RCDATA, ImageError

ROW_SIZE = 24
LONGEST_NAME = 32767  # characters: the longest path Windows takes
Row = namedtuple("Row", "name resource size digest")


class _Image:
    """The program's sections with file data (the resources apart) and how to
    read a stored pointer."""

    def __init__(self, data):
        self.data = data
        self.pointer = 8 if pe_image.bits(data) == 64 else 4
        self.base = pe_image.image_base(data)
        resources = pe_image.resource_section(data)
        self.sections = [s for s in pe_image.section_table(data) if s.raw_size]
        self.searched = [s for s in self.sections if not s.raw <= resources < s.raw + s.raw_size]

    def wide_string(self, address):
        """The printable wide string at a stored address, or None."""
        rva = address - self.base
        for s in self.sections:
            if s.vaddr <= rva < s.vaddr + min(s.vsize, s.raw_size):
                start, end = s.raw + rva - s.vaddr, s.raw + min(s.vsize, s.raw_size)
                break
        else:
            return None
        for at in range(start, min(end, start + 2 * LONGEST_NAME + 2) - 1, 2):
            if self.data[at:at + 2] == b"\0\0":
                try:
                    text = bytes(self.data[start:at]).decode("utf-16-le")
                except UnicodeDecodeError:
                    return None
                return text if text and text.isprintable() else None
        return None

    def row(self, at, section):
        """The row at file offset at, or None where no row can be."""
        if at < section.raw or at + ROW_SIZE > section.raw + min(section.vsize, section.raw_size):
            return None
        address = int.from_bytes(self.data[at:at + self.pointer], "little")
        resource, size = struct.unpack_from("<iI", self.data, at + self.pointer)
        if self.pointer == 4 and any(self.data[at + 12:at + 16]):
            return None  # the padding before the digest is zero
        if not 0 < resource <= 0xFFFF:
            return None
        name = self.wide_string(address)
        if name is None:
            return None
        return Row(name, resource, size, struct.unpack_from("<Q", self.data, at + 16)[0])

    def run_through(self, at, section):
        """The offset of the first row of the run that holds the row at at, and its rows."""
        while self.row(at - ROW_SIZE, section):
            at -= ROW_SIZE
        rows = []
        while (found := self.row(at + ROW_SIZE * len(rows), section)) is not None:
            rows.append(found)
        return at, rows


def read(data):
    """The program's payload table: [Row] in table order. ImageError when the
    program holds none."""
    image = _Image(data)
    ids = set(pe_image.resource_ids(data, RT_RCDATA))
    seen, runs = set(), []
    for section in image.searched:
        chunk = bytes(data[section.raw:section.raw + min(section.vsize, section.raw_size)])
        for res_id in ids:
            pattern = struct.pack("<i", res_id)
            found = chunk.find(pattern)
            while found >= 0:
                at = section.raw + found - image.pointer
                # Rows start 8-aligned, as their digest aligns them; sections start on pages.
                if (found - image.pointer) % 8 == 0 and at not in seen and image.row(at, section):
                    first, rows = image.run_through(at, section)
                    seen.update(range(first, first + ROW_SIZE * len(rows), ROW_SIZE))
                    runs.append(rows)
                found = chunk.find(pattern, found + 1)
    if not runs:
        raise ImageError("it holds no payload table")
    return max(runs, key=lambda rows: (sum(row.resource in ids for row in rows), len(rows)))
