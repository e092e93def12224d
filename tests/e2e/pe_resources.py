"""Reads the headers of a PE file and the libraries its import tables name, and
edits its resource directory in place so a test can run a program that lacks
one of its raw-data resources."""

import struct

RT_RCDATA = 10
IMPORT_DIRECTORY, RESOURCE_DIRECTORY, CERTIFICATE_TABLE, DELAY_IMPORT_DIRECTORY = 1, 2, 4, 13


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


def _offset(data, rva):
    """The file offset of an address, through the section that holds it."""
    for vsize, vaddr, raw in sections(data):
        if vaddr <= rva < vaddr + max(vsize, 1):
            return raw + (rva - vaddr)
    raise ValueError(f"address {rva:#x} lies in no section")


def _resource_section(data):
    return _offset(data, data_directory(data, RESOURCE_DIRECTORY)[0])


def _library_names(data, directory, entry_size, name_at):
    """The library names of an import table: entries of entry_size bytes, each
    with its name's address at name_at, up to the all-zero entry."""
    rva = data_directory(data, directory)[0]
    names = []
    while rva:
        entry = _offset(data, rva + entry_size * len(names))
        if not any(data[entry:entry + entry_size]):
            return names
        name = _offset(data, struct.unpack_from("<I", data, entry + name_at)[0])
        names.append(data[name:data.index(b"\0", name)].decode("ascii"))
    return names


def imported_libraries(path):
    """The libraries the loader takes for a program, as written in its import
    table and its delay-load table."""
    data = path.read_bytes()
    return _library_names(data, IMPORT_DIRECTORY, 20, 12) + _library_names(data, DELAY_IMPORT_DIRECTORY, 32, 4)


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
