"""The payload the build under test embeds, as the build described it in
payload.json: the table's file names and resource identifiers, the bytes each
file must have once written, and the size and digest the program checks each
resource against."""

import struct

from payload_table import load_description, local_path, payload_digest
from harness import BUILD, REPO
from pe_resources import replace_raw_resource

DESCRIPTION = load_description(REPO / "out" / "build" / BUILD / "generated" / "payload.json")
PAYLOAD_IDS = {f["path"]: f["resource"] for f in DESCRIPTION["files"]}
PAYLOAD_FILES = list(PAYLOAD_IDS)
assert len(PAYLOAD_FILES) == 16, PAYLOAD_FILES


def payload_bytes(name):
    return local_path(DESCRIPTION["root"], name).read_bytes()


def replace_payload_file(program, name, content):
    """Makes a program carry content as the payload file name, the size and
    digest its table row stores changed to match: a program built with that
    file (the total, which only scales the bar, stays)."""
    replace_raw_resource(program, PAYLOAD_IDS[name], content)
    data = program.read_bytes()
    old_digest = struct.pack("<Q", payload_digest(payload_bytes(name)))
    assert data.count(old_digest) == 1, f"the digest of {name} is not in {program} once"
    # The 64-bit row: the name's address, then resource, size and digest side by side.
    old, new = (struct.pack("<iIQ", PAYLOAD_IDS[name], len(b), payload_digest(b))
                for b in (payload_bytes(name), content))
    assert data.count(old) == 1, f"the table row of {name} is not in {program} once"
    program.write_bytes(data.replace(old, new))


def assert_payload_written(folder):
    for name in PAYLOAD_FILES:
        path = folder / name.replace("\\", "/")
        assert path.is_file(), name
        assert path.read_bytes() == payload_bytes(name), name
