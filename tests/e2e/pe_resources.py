"""Reads the headers of a PE file and the libraries its import tables name, and
edits its resources in place so a test can run a program that lacks one of its
resources, carries other bytes in a raw-data one, or carries one damaged (its
bytes or its directory entry)."""

import struct

from pe_image import (  # noqa: F401 (CERTIFICATE_TABLE, RT_VERSION and sections are the tests')
    CERTIFICATE_TABLE, DELAY_IMPORT_DIRECTORY, IMPORT_DIRECTORY, RT_RCDATA, RT_VERSION, data_directory,
    directory_entry, MissingResource, file_offset, optional_header, resource_data_entry, resource_directory_entry,
    sections)


def _library_names(data, directory, entry_size, name_at):
    """The library names of an import table: entries of entry_size bytes, each
    with its name's address at name_at, up to the all-zero entry."""
    rva = data_directory(data, directory)[0]
    names = []
    while rva:
        entry = file_offset(data, rva + entry_size * len(names))
        if not any(data[entry:entry + entry_size]):
            return names
        name = file_offset(data, struct.unpack_from("<I", data, entry + name_at)[0])
        names.append(data[name:data.index(b"\0", name)].decode("ascii"))
    return names


def imported_libraries(path):
    """The libraries the loader takes for a program, as written in its import
    table and its delay-load table."""
    data = path.read_bytes()
    return _library_names(data, IMPORT_DIRECTORY, 20, 12) + _library_names(data, DELAY_IMPORT_DIRECTORY, 32, 4)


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


def _raw_resource(data, res_id, path):
    """The resource section's offset, the directory entry of raw-data resource
    res_id (a number or a name) and the offset of its languages' directory
    within the section."""
    try:
        return resource_directory_entry(data, RT_RCDATA, res_id)
    except MissingResource:
        raise ValueError(f"no raw-data resource {res_id} in {path}") from None


def raw_resource_bytes(path, res_id):
    data = path.read_bytes()
    base, _, languages = _raw_resource(data, res_id, path)
    rva, size = struct.unpack_from("<II", data, resource_data_entry(data, base, languages))
    return data[file_offset(data, rva):file_offset(data, rva) + size]


def renumber_resource(path, type_id, old_id, new_id):
    """Gives resource old_id of type type_id the number new_id: the program
    then lacks old_id."""
    data = bytearray(path.read_bytes())
    _, at, _ = resource_directory_entry(data, type_id, old_id)
    struct.pack_into("<I", data, at, new_id)
    path.write_bytes(bytes(data))


def renumber_raw_resource(path, old_id, new_id):
    _raw_resource(path.read_bytes(), old_id, path)  # names the file when it lacks the resource
    renumber_resource(path, RT_RCDATA, old_id, new_id)


def replace_raw_resource(path, res_id, content):
    """Makes a raw-data resource hold content, carried in a section of its own."""
    data = bytearray(path.read_bytes())
    base, _, languages = _raw_resource(data, res_id, path)
    entry = resource_data_entry(data, base, languages)
    rva = _add_section(data, content)
    struct.pack_into("<II", data, entry, rva, len(content))
    path.write_bytes(bytes(data))


def damage_raw_resource(path, res_id):
    """Inverts the bits of the middle byte of a raw-data resource, where it lies in the file."""
    data = bytearray(path.read_bytes())
    base, _, languages = _raw_resource(data, res_id, path)
    rva, size = struct.unpack_from("<II", data, resource_data_entry(data, base, languages))
    data[file_offset(data, rva) + size // 2] ^= 0xFF
    path.write_bytes(bytes(data))


def flip_resource_entry_bit(path, res_id, field, bit):
    """Flips one bit of the address or the size ("address", "size") in a
    raw-data resource's data entry: a damaged entry, the bytes untouched."""
    data = bytearray(path.read_bytes())
    base, _, languages = _raw_resource(data, res_id, path)
    at = resource_data_entry(data, base, languages) + {"address": 0, "size": 4}[field]
    struct.pack_into("<I", data, at, struct.unpack_from("<I", data, at)[0] ^ (1 << bit))
    path.write_bytes(bytes(data))
