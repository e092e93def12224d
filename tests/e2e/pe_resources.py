"""Edits the resource directory of a PE file in place, so a test can run a
program that lacks one of its raw-data resources or carries other bytes in one."""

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


def _align(value, alignment):
    return (value + alignment - 1) // alignment * alignment


def _add_section(data, content):
    """Appends a read-only data section holding content; returns its RVA."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    section_alignment, file_alignment = struct.unpack_from("<II", data, optional + 32)
    headers_size = struct.unpack_from("<I", data, optional + 60)[0]
    table = optional + optional_size
    vsize, vaddr = struct.unpack_from("<8xII", data, table + 40 * (sections - 1))
    header = table + 40 * sections
    if header + 40 > headers_size:
        raise ValueError("no room for another section header")
    rva = _align(vaddr + vsize, section_alignment)
    raw = _align(len(data), file_alignment)
    struct.pack_into("<8sIIIIIIHHI", data, header, b".big", len(content), rva,
                     _align(len(content), file_alignment), raw, 0, 0, 0, 0, 0x40000040)
    struct.pack_into("<H", data, pe + 6, sections + 1)
    struct.pack_into("<I", data, optional + 56, _align(rva + len(content), section_alignment))
    data += bytes(raw - len(data)) + content + bytes(_align(len(content), file_alignment) - len(content))
    return rva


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


def replace_raw_resource(path, res_id, content):
    """Makes a raw-data resource hold content, carried in a section of its own."""
    data = bytearray(path.read_bytes())
    base = _resource_section(data)
    for _, type_id, type_dir in _entries(data, base, 0):
        if type_id != RT_RCDATA:
            continue
        for _, name, languages in _entries(data, base, type_dir & 0x7FFFFFFF):
            if name == res_id:
                leaf = _entries(data, base, languages & 0x7FFFFFFF)[0][2]
                rva = _add_section(data, content)
                struct.pack_into("<II", data, base + leaf, rva, len(content))
                path.write_bytes(bytes(data))
                return
    raise ValueError(f"no raw-data resource {res_id} in {path}")
