"""Reads what the inspection needs of a PE file: its headers, sections and
resources, its version and where its signature lies. The e2e tests share it."""

import struct
from collections import namedtuple

RT_RCDATA, RT_VERSION = 10, 16
IMPORT_DIRECTORY, RESOURCE_DIRECTORY, CERTIFICATE_TABLE, DELAY_IMPORT_DIRECTORY = 1, 2, 4, 13
MACHINE_BITS = {0x14C: 32, 0x8664: 64}

Section = namedtuple("Section", "name vsize vaddr raw_size raw")


class ImageError(ValueError):
    """The file is not a PE image, or is damaged."""


class MissingResource(ImageError):
    pass


def optional_header(data):
    """The optional header's offset and size, and the number of sections."""
    if data[:2] != b"MZ":
        raise ImageError("not a Windows program (no MZ header)")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ImageError("not a Windows program (no PE header)")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    return pe + 24, optional_size, sections


def bits(data):
    """32 or 64, from the machine the image is built for."""
    machine = struct.unpack_from("<H", data, optional_header(data)[0] - 20)[0]
    if machine not in MACHINE_BITS:
        raise ImageError(f"built for machine {machine:#x}, neither x86 nor x64")
    return MACHINE_BITS[machine]


def image_base(data):
    """The address the image is linked for, which its stored pointers assume."""
    optional = optional_header(data)[0]
    if struct.unpack_from("<H", data, optional)[0] == 0x20B:
        return struct.unpack_from("<Q", data, optional + 24)[0]
    return struct.unpack_from("<I", data, optional + 28)[0]


def directory_entry(data, index):
    optional = optional_header(data)[0]
    magic = struct.unpack_from("<H", data, optional)[0]
    return optional + (112 if magic == 0x20B else 96) + 8 * index


def data_directory(data, index):
    """The address and size of one of the data directories; the certificate table's address is a file offset."""
    return struct.unpack_from("<II", data, directory_entry(data, index))


def section_table(data):
    optional, optional_size, count = optional_header(data)
    table = optional + optional_size
    return [Section(*struct.unpack_from("<8sIIII", data, table + 40 * i)) for i in range(count)]


def sections(data):
    """(virtual size, virtual address, file offset) of each section, in table order."""
    return [(s.vsize, s.vaddr, s.raw) for s in section_table(data)]


def file_offset(data, rva):
    """The file offset of an address, through the section that holds it."""
    for vsize, vaddr, raw in sections(data):
        if vaddr <= rva < vaddr + max(vsize, 1):
            return raw + (rva - vaddr)
    raise ImageError(f"address {rva:#x} lies in no section")


def resource_section(data):
    return file_offset(data, data_directory(data, RESOURCE_DIRECTORY)[0])


def resource_entries(data, base, directory):
    """(offset of the entry, its name or identifier, its data or subdirectory) of a resource directory."""
    named, numbered = struct.unpack_from("<12xHH", data, base + directory)
    first = base + directory + 16
    return [(first + 8 * i,) + struct.unpack_from("<II", data, first + 8 * i) for i in range(named + numbered)]


def entry_name(data, base, name):
    """A directory entry's identifier: a number, or the string its high bit points to."""
    if not name & 0x80000000:
        return name
    at = base + (name & 0x7FFFFFFF)
    length = struct.unpack_from("<H", data, at)[0]
    return bytes(data[at + 2:at + 2 + 2 * length]).decode("utf-16-le")


def resource_directory_entry(data, type_id, res_id):
    """The resource section's offset, the directory entry of resource res_id (a
    number or a name) of type type_id and the offset of its languages'
    directory within the section."""
    base = resource_section(data)
    for _, found_type, type_dir in resource_entries(data, base, 0):
        if found_type != type_id:
            continue
        for at, name, languages in resource_entries(data, base, type_dir & 0x7FFFFFFF):
            if entry_name(data, base, name) == res_id:
                return base, at, languages & 0x7FFFFFFF
    raise MissingResource(f"no resource {res_id} of type {type_id}")


def resource_ids(data, type_id):
    """The numeric identifiers of every resource of type type_id."""
    base = resource_section(data)
    for _, found_type, type_dir in resource_entries(data, base, 0):
        if found_type == type_id:
            return [name for _, name, _ in resource_entries(data, base, type_dir & 0x7FFFFFFF)
                    if not name & 0x80000000]
    return []


def resource_data_entry(data, base, languages):
    """The file offset of the data entry (address, size) of a resource's first language."""
    return base + resource_entries(data, base, languages)[0][2]


def resource(data, type_id, res_id):
    """The file offset and size of a resource's bytes (its first language)."""
    base, _, languages = resource_directory_entry(data, type_id, res_id)
    rva, size = struct.unpack_from("<II", data, resource_data_entry(data, base, languages))
    offset = file_offset(data, rva)
    if offset + size > len(data):
        raise ImageError(f"resource {res_id} of type {type_id} runs past the end of the file")
    return offset, size


def file_version(data):
    """The file version of the version resource, as A.B.C.D."""
    offset, size = resource(data, RT_VERSION, 1)
    fixed = bytes(data[offset:offset + size]).find(struct.pack("<I", 0xFEEF04BD))
    if fixed < 0:
        raise ImageError("the version resource holds no fixed file information")
    high, low = struct.unpack_from("<II", data, offset + fixed + 8)
    return f"{high >> 16}.{high & 0xFFFF}.{low >> 16}.{low & 0xFFFF}"
