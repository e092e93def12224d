"""Edits the resource directory of a PE file in place, so a test can run a
program that lacks one of its raw-data resources."""

import struct

RT_RCDATA = 10


def _resource_section(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
    table = optional + optional_size
    for i in range(sections):
        vsize, vaddr, raw = struct.unpack_from("<8xII4xI", data, table + 40 * i)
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
