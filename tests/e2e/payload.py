"""The payload the build under test embeds, as the build described it in
payload.json: the table's file names and resource identifiers, the bytes each
file must have once written, and the size and digest the program checks each
resource against."""

import struct

from payload_table import load_description, local_path, payload_digest, read_table
from harness import BUILD, REPO
from pe_resources import replace_raw_resource

DESCRIPTION = load_description(REPO / "out" / "build" / BUILD / "generated" / "payload.json")
PAYLOAD_IDS = {f["path"]: f["resource"] for f in DESCRIPTION["files"]}
PAYLOAD_FILES = list(PAYLOAD_IDS)
# The build under test follows installer/PayloadTable.txt: a row for each line, in its order.
assert [(f["resource"], f["path"]) for f in DESCRIPTION["files"]] == read_table(), PAYLOAD_FILES
assert len(PAYLOAD_FILES) == len(read_table()), PAYLOAD_FILES


def payload_bytes(name):
    return local_path(DESCRIPTION["root"], name).read_bytes()


def row_fields(name, content):
    """A 64-bit table row past the name's address: resource, size and digest side by side."""
    return struct.pack("<iIQ", PAYLOAD_IDS[name], len(content), payload_digest(content))


def table_row(data, name):
    """The offset of the built table's row of name in a 64-bit program: its name's address first."""
    fields = row_fields(name, payload_bytes(name))
    assert data.count(fields) == 1, f"the table row of {name} is not in the program once"
    return data.index(fields) - 8


def replace_payload_file(program, name, content):
    """Makes a program carry content as the payload file name, the size and
    digest its table row stores changed to match: a program built with that
    file (the total, which only scales the bar, stays)."""
    replace_raw_resource(program, PAYLOAD_IDS[name], content)
    data = program.read_bytes()
    old_digest = struct.pack("<Q", payload_digest(payload_bytes(name)))
    assert data.count(old_digest) == 1, f"the digest of {name} is not in {program} once"
    at = table_row(data, name) + 8
    program.write_bytes(data[:at] + row_fields(name, content) + data[at + 16:])


def assert_payload_written(folder):
    for name in PAYLOAD_FILES:
        path = folder / name.replace("\\", "/")
        assert path.is_file(), name
        assert path.read_bytes() == payload_bytes(name), name
