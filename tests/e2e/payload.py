"""The payload the 64-bit test build embeds: the table's file names and
resource identifiers, read from the table's source, the bytes each file must
have once written, and the digest the program checks each resource against."""

import ctypes
import re
import struct
from pathlib import Path

from pe_resources import replace_raw_resource
from inspect_patch import payload_table  # tools/inspect, on the path through pe_resources

REPO = Path(__file__).resolve().parents[2]
BUILD = REPO / "out" / "build" / "win64"


def _payload_root():
    cache = (BUILD / "CMakeCache.txt").read_text()
    m = re.search(r"^PAYLOAD_DIR:PATH=(.*)$", cache, re.M)
    return Path(m.group(1)) if m and m.group(1) else BUILD / "resources" / "payload" / "files"


PAYLOAD_IDS = dict(payload_table())
PAYLOAD_FILES = list(PAYLOAD_IDS)
assert len(PAYLOAD_FILES) == 16, PAYLOAD_FILES

_xxhash = ctypes.CDLL("libxxhash.so.0")
_xxhash.XXH64.restype = ctypes.c_uint64
_xxhash.XXH64.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_uint64]


def payload_digest(content):
    """XXH64 with seed 0, as the program computes it."""
    return _xxhash.XXH64(content, len(content), 0)


def payload_bytes(name):
    return (_payload_root() / name.replace("\\", "/")).read_bytes()


def replace_payload_file(program, name, content):
    """Makes a program carry content as the payload file name, its stored
    digest changed to match: a program built with that file."""
    replace_raw_resource(program, PAYLOAD_IDS[name], content)
    data = program.read_bytes()
    old, new = (struct.pack("<Q", payload_digest(b)) for b in (payload_bytes(name), content))
    assert data.count(old) == 1, f"the digest of {name} is not in {program} once"
    program.write_bytes(data.replace(old, new))


def assert_payload_written(folder):
    for name in PAYLOAD_FILES:
        path = folder / name.replace("\\", "/")
        assert path.is_file(), name
        assert path.read_bytes() == payload_bytes(name), name
