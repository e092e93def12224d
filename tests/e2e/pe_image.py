"""Reads and edits a PE file: the libraries its import tables name, and its
resource directory, edited in place so a test can run a program that lacks one
of its raw-data resources."""

import struct

RT_RCDATA = 10
IMPORT_DIRECTORY, RESOURCE_DIRECTORY, DELAY_IMPORT_DIRECTORY = 1, 2, 13


def _directory_rva(data, index):
    """The RVA of a data directory, or 0 when the image has none."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    count = struct.unpack_from("<I", data, directories - 4)[0]
    return struct.unpack_from("<I", data, directories + 8 * index)[0] if index < count else 0


def _offset(data, rva):
    """The file offset of an RVA, through the section that holds it."""
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    table = pe + 24 + optional_size
    for i in range(sections):
        vsize, vaddr, raw = struct.unpack_from("<8xII4xI", data, table + 40 * i)
        if vaddr <= rva < vaddr + max(vsize, 1):
            return raw + (rva - vaddr)
    raise ValueError(f"RVA {rva:#x} lies in no section")


def _name(data, rva):
    start = _offset(data, rva)
    return data[start:data.index(b"\0", start)].decode("ascii")


def _library_names(data, directory, entry_size, name_at):
    """The library names of an import table: entries of entry_size bytes, each
    with its name's RVA at name_at, up to the all-zero entry."""
    rva = _directory_rva(data, directory)
    names = []
    while rva:
        entry = _offset(data, rva + entry_size * len(names))
        if not any(data[entry:entry + entry_size]):
            return names
        names.append(_name(data, struct.unpack_from("<I", data, entry + name_at)[0]))
    return names


def imported_libraries(path):
    """The libraries the loader takes for the program: its import table and its
    delay-load table, each name as written."""
    data = path.read_bytes()
    return _library_names(data, IMPORT_DIRECTORY, 20, 12) + _library_names(data, DELAY_IMPORT_DIRECTORY, 32, 4)


def _entries(data, base, directory):
    named, numbered = struct.unpack_from("<12xHH", data, base + directory)
    first = base + directory + 16
    return [(first + 8 * i,) + struct.unpack_from("<II", data, first + 8 * i) for i in range(named + numbered)]


def renumber_raw_resource(path, old_id, new_id):
    data = bytearray(path.read_bytes())
    base = _offset(data, _directory_rva(data, RESOURCE_DIRECTORY))
    for _, type_id, type_dir in _entries(data, base, 0):
        if type_id != RT_RCDATA:
            continue
        for at, name, _ in _entries(data, base, type_dir & 0x7FFFFFFF):
            if name == old_id:
                struct.pack_into("<I", data, at, new_id)
                path.write_bytes(bytes(data))
                return
    raise ValueError(f"no raw-data resource {old_id} in {path}")
