"""Reads the headers of a PE file, and edits its resource directory in place so
a test can run a program that lacks one of its raw-data resources."""

import struct

RT_RCDATA = 10
RESOURCE_DIRECTORY, CERTIFICATE_TABLE = 2, 4


def _optional_header(data):
    """The optional header's offset and size, and the number of sections."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    return pe + 24, optional_size, sections


def data_directory(data, index):
    """The address and size of one of the data directories; the certificate table's address is a file offset."""
    optional = _optional_header(data)[0]
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    return struct.unpack_from("<II", data, directories + 8 * index)


def sections(data):
    """(virtual size, virtual address, file offset) of each section, in table order."""
    optional, optional_size, count = _optional_header(data)
    table = optional + optional_size
    return [struct.unpack_from("<8xII4xI", data, table + 40 * i) for i in range(count)]


def _resource_section(data):
    rva = data_directory(data, RESOURCE_DIRECTORY)[0]
    for vsize, vaddr, raw in sections(data):
        if vaddr <= rva < vaddr + max(vsize, 1):
            return raw + (rva - vaddr)
    raise ValueError("no resource section")


def _entries(data, base, directory):
    named, numbered = struct.unpack_from("<12xHH", data, base + directory)
    first = base + directory + 16
    return [(first + 8 * i,) + struct.unpack_from("<II", data, first + 8 * i) for i in range(named + numbered)]


def renumber_raw_resource(path, old_id, new_id):
    data = bytearray(path.read_bytes())
    base = _resource_section(data)
    for _, type_id, type_dir in _entries(data, base, 0):
        if type_id != RT_RCDATA:
            continue
        for at, name, _ in _entries(data, base, type_dir & 0x7FFFFFFF):
            if name == old_id:
                struct.pack_into("<I", data, at, new_id)
                path.write_bytes(bytes(data))
                return
    raise ValueError(f"no raw-data resource {old_id} in {path}")
