"""Reads the headers of a PE file and the libraries its import tables name, and
edits its resources in place so a test can run a program that lacks one of its
raw-data resources, carries other bytes in one, or carries one damaged."""

import struct

from pe_image import (CERTIFICATE_TABLE, data_directory, data_entry, directory_entry, file_offset, imported_libraries,
                      optional_header, raw_resource_entry, sections)



def _align(value, alignment):
    return (value + alignment - 1) // alignment * alignment


def _add_section(data, content):
    """Appends a read-only data section holding content and returns its RVA. The
    signature, if any, no longer fits the bytes and is dropped."""
    optional, optional_size, count = optional_header(data)
    section_alignment, file_alignment = struct.unpack_from("<II", data, optional + 32)
    header = optional + optional_size + 40 * count
    if header + 40 > struct.unpack_from("<I", data, optional + 60)[0]:
        raise ValueError("no room for another section header")
    certificates, _ = data_directory(data, CERTIFICATE_TABLE)
    if certificates:
        del data[certificates:]
        struct.pack_into("<II", data, directory_entry(data, CERTIFICATE_TABLE), 0, 0)
    vsize, vaddr, _ = sections(data)[-1]
    rva = _align(vaddr + vsize, section_alignment)
    raw = _align(len(data), file_alignment)
    size = _align(len(content), file_alignment)
    struct.pack_into("<8sIIIIIIHHI", data, header, b".big", len(content), rva, size, raw, 0, 0, 0, 0, 0x40000040)
    struct.pack_into("<H", data, optional - 18, count + 1)
    struct.pack_into("<I", data, optional + 56, _align(rva + len(content), section_alignment))
    data += bytes(raw - len(data)) + content + bytes(size - len(content))
    return rva


def renumber_raw_resource(path, old_id, new_id):
    data = bytearray(path.read_bytes())
    _, at, _ = raw_resource_entry(data, old_id, path)
    struct.pack_into("<I", data, at, new_id)
    path.write_bytes(bytes(data))


def replace_raw_resource(path, res_id, content):
    """Makes a raw-data resource hold content, carried in a section of its own."""
    data = bytearray(path.read_bytes())
    base, _, languages = raw_resource_entry(data, res_id, path)
    entry = data_entry(data, base, languages)
    rva = _add_section(data, content)
    struct.pack_into("<II", data, entry, rva, len(content))
    path.write_bytes(bytes(data))


def damage_raw_resource(path, res_id):
    """Inverts the bits of the middle byte of a raw-data resource, where it lies in the file."""
    data = bytearray(path.read_bytes())
    base, _, languages = raw_resource_entry(data, res_id, path)
    rva, size = struct.unpack_from("<II", data, data_entry(data, base, languages))
    data[file_offset(data, rva) + size // 2] ^= 0xFF
    path.write_bytes(bytes(data))
