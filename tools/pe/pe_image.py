"""Reads a PE file: its headers, sections, data directories, import tables and
raw-data resources. Shared by the build's check of a linked program, the
inspection command and the tests."""

import struct

RT_RCDATA = 10
IMPORT_DIRECTORY, RESOURCE_DIRECTORY, CERTIFICATE_TABLE, DELAY_IMPORT_DIRECTORY = 1, 2, 4, 13


def optional_header(data):
    """The optional header's offset and size, and the number of sections."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    return pe + 24, optional_size, sections


def directory_entry(data, index):
    optional = optional_header(data)[0]
    magic = struct.unpack_from("<H", data, optional)[0]
    return optional + (112 if magic == 0x20B else 96) + 8 * index


def data_directory(data, index):
    """The address and size of one of the data directories; the certificate table's address is a file offset."""
    return struct.unpack_from("<II", data, directory_entry(data, index))


def sections(data):
    """(virtual size, virtual address, file offset) of each section, in table order."""
    optional, optional_size, count = optional_header(data)
    table = optional + optional_size
    return [struct.unpack_from("<8xII4xI", data, table + 40 * i) for i in range(count)]


def file_offset(data, rva):
    """The file offset of an address, through the section that holds it."""
    for vsize, vaddr, raw in sections(data):
        if vaddr <= rva < vaddr + max(vsize, 1):
            return raw + (rva - vaddr)
    raise ValueError(f"address {rva:#x} lies in no section")


def resource_section(data):
    return file_offset(data, data_directory(data, RESOURCE_DIRECTORY)[0])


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


def directory_entries(data, base, directory):
    named, numbered = struct.unpack_from("<12xHH", data, base + directory)
    first = base + directory + 16
    return [(first + 8 * i,) + struct.unpack_from("<II", data, first + 8 * i) for i in range(named + numbered)]


def raw_resource_entry(data, res_id, path):
    """The resource section's offset, the directory entry of raw-data resource
    res_id and the offset of its languages' directory within the section."""
    base = resource_section(data)
    for _, type_id, type_dir in directory_entries(data, base, 0):
        if type_id != RT_RCDATA:
            continue
        for at, name, languages in directory_entries(data, base, type_dir & 0x7FFFFFFF):
            if name == res_id:
                return base, at, languages & 0x7FFFFFFF
    raise ValueError(f"no raw-data resource {res_id} in {path}")


def data_entry(data, base, languages):
    """The file offset of the data entry (address, size) of a resource's first language."""
    return base + directory_entries(data, base, languages)[0][2]


def section_headers(data):
    """(name, virtual size, size in the file) of each section, in table order."""
    optional, optional_size, count = optional_header(data)
    table = optional + optional_size
    return [(struct.unpack_from("<8s", data, table + 40 * i)[0].rstrip(b"\0").decode("ascii", "replace"),)
            + struct.unpack_from("<8xI4xI", data, table + 40 * i) for i in range(count)]


def raw_resources(data):
    """{resource number: bytes} of every numbered raw-data resource (its first language)."""
    base = resource_section(data)
    found = {}
    for _, type_id, type_dir in directory_entries(data, base, 0):
        if type_id != RT_RCDATA:
            continue
        for _, name, languages in directory_entries(data, base, type_dir & 0x7FFFFFFF):
            if name & 0x80000000:
                continue  # named, like the window picture
            rva, size = struct.unpack_from("<II", data, data_entry(data, base, languages & 0x7FFFFFFF))
            start = file_offset(data, rva)
            found[name] = bytes(data[start:start + size])
    return found
