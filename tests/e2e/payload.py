"""The payload the 64-bit test build embeds: the table's file names, read from
the table's source, and the bytes each file must have once written."""

import re
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
BUILD = REPO / "out" / "build" / "win64"
ROW = re.compile(r'^\s*\{L"([^"]+)", (\d+)\},\s*$')


def _table():
    source = (REPO / "installer" / "PayloadFiles.cpp").read_text()
    return [m.group(1).replace("\\\\", "\\") for m in map(ROW.match, source.splitlines()) if m]


def _payload_root():
    cache = (BUILD / "CMakeCache.txt").read_text()
    m = re.search(r"^PAYLOAD_DIR:PATH=(.*)$", cache, re.M)
    return Path(m.group(1)) if m and m.group(1) else BUILD / "resources" / "payload" / "files"


PAYLOAD_FILES = _table()
assert len(PAYLOAD_FILES) == 16, PAYLOAD_FILES


def payload_bytes(name):
    return (_payload_root() / name.replace("\\", "/")).read_bytes()


def assert_payload_written(folder):
    for name in PAYLOAD_FILES:
        path = folder / name.replace("\\", "/")
        assert path.is_file(), name
        assert path.read_bytes() == payload_bytes(name), name
