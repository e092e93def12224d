"""The payload table generator: what it embeds follows the files' contents,
never their modification times; it refuses a payload the program cannot
carry and a folder that lacks files, saying why."""

import json
import os
import subprocess
import sys
from pathlib import Path

import pytest
from payload_table import payload_digest

REPO = Path(__file__).resolve().parents[2]
TOOL = REPO / "tools" / "payloadtable" / "payloadtable.py"


def generate(table, root, out, bits=64, check_only=False):
    args = [sys.executable, TOOL, "--table", table, "--root", root, "--bits", str(bits)]
    args += ["--check-only"] if check_only else ["--out", out]
    return subprocess.run(args, capture_output=True, text=True)


@pytest.fixture
def payload(tmp_path):
    table = tmp_path / "table.txt"
    table.write_text("# two files\n5001 a.bin\n5000 Sub\\b.bin\n")
    root = tmp_path / "files"
    (root / "Sub").mkdir(parents=True)
    (root / "a.bin").write_bytes(b"first")
    (root / "Sub" / "b.bin").write_bytes(b"second file")
    return table, root, tmp_path / "out"


def test_outputs_describe_the_files_in_table_order(payload):
    table, root, out = payload
    assert generate(table, root, out).returncode == 0
    described = json.loads((out / "payload.json").read_text())
    assert [(f["path"], f["resource"], f["size"]) for f in described["files"]] == [
        ("a.bin", 5001, 5), ("Sub\\b.bin", 5000, 11)]
    assert described["total"] == 16
    source = (out / "PayloadTable.cpp").read_text()
    first, second = (f"0x{payload_digest(content):016x}u" for content in (b"first", b"second file"))
    assert f'{{L"a.bin", 5001, 5u, {first}}},\n    {{L"Sub\\\\b.bin", 5000, 11u, {second}}},' in source
    assert "TotalPayloadSize = 16u;" in source
    assert f'5000 RCDATA "{root}/Sub/b.bin"' in (out / "payload.rc").read_text()


def test_a_changed_file_older_than_the_outputs_still_changes_them(payload):
    table, root, out = payload
    generate(table, root, out)
    before = {p.name: (p.read_text(), p.stat().st_mtime_ns) for p in out.iterdir()}
    assert generate(table, root, out).returncode == 0  # nothing changed: nothing rewritten
    assert {p.name: (p.read_text(), p.stat().st_mtime_ns) for p in out.iterdir()} == before
    changed = root / "a.bin"
    changed.write_bytes(b"FIRST")  # same size, other bytes, and dated back as cp -a would
    os.utime(changed, ns=(1, 1))
    assert generate(table, root, out).returncode == 0
    after = json.loads((out / "payload.json").read_text())
    assert after["files"][0]["xxh64"] != json.loads(before["payload.json"][0])["files"][0]["xxh64"]
    assert (out / "PayloadTable.cpp").read_text() != before["PayloadTable.cpp"][0]


@pytest.mark.parametrize("bits, last, taken", [(32, 258291200, True), (32, 258291201, False), (64, 258291201, True)],
                         ids=["32-bit-at-the-limit", "32-bit-one-byte-more", "64-bit-past-the-32-bit-limit"])
def test_the_payload_limit_of_each_program(tmp_path, bits, last, taken):
    """Sparse files, so a payload of gigabytes costs no disk."""
    table = tmp_path / "table.txt"
    table.write_text("5000 a.bin\n5001 b.bin\n")
    root = tmp_path / "files"
    root.mkdir()
    for name, size in (("a.bin", 1000000000), ("b.bin", last)):
        (root / name).touch()
        os.truncate(root / name, size)
    run = generate(table, root, tmp_path / "out", bits)
    if taken:
        assert run.returncode == 0, run.stderr
        assert f"TotalPayloadSize = {1000000000 + last}u;" in (tmp_path / "out" / "PayloadTable.cpp").read_text()
    else:
        assert run.returncode == 1
        assert "The payload is 1258291201 bytes; the 32-bit program can carry at most 1258291200 bytes" in run.stderr
        assert not (tmp_path / "out").exists()


def unreadable(path):
    """A file that cannot be read: without rights for others, a kernel file that refuses even root."""
    path.unlink()
    if os.geteuid() == 0:
        path.symlink_to("/proc/sys/vm/drop_caches")
    else:
        path.write_bytes(b"secret")
        path.chmod(0)


def replace_with_folder(path):
    path.unlink()
    path.mkdir()
    (path / "inside.bin").write_bytes(b"x")


def add_unlisted(root):
    (root / "Manual.pdf").write_bytes(b"a new manual")
    (root / "Sub" / "extra" / "notes.txt").parent.mkdir()
    (root / "Sub" / "extra" / "notes.txt").write_bytes(b"")


@pytest.mark.parametrize("damage, message", [
    (lambda root: None, "lacks these payload files:\n  missing.bin"),
    (lambda root: (root / "Sub").rename(root / "sub"), "Sub/b.bin (there is sub/b.bin: names must match in case too)"),
    (lambda root: os.rename(root, root.with_name("elsewhere")), "does not exist or is not a folder"),
    (lambda root: replace_with_folder(root / "a.bin"), "cannot be embedded:\n  a.bin is a folder"),
    (lambda root: ((root / "a.bin").unlink(), (root / "a.bin").symlink_to(root / "gone")),
     "cannot be embedded:\n  a.bin is a link to nothing"),
    (lambda root: unreadable(root / "a.bin"), "cannot be embedded:\n  a.bin cannot be read (Permission denied)"),
    (lambda root: os.mkfifo((root / "a.bin").unlink() or root / "a.bin"), "a.bin is not a regular file"),
    (add_unlisted, "holds files that the payload table does not list, so they would not ship (add them to the "
                   "table, or take them out of the folder):\n  Manual.pdf\n  Sub/extra/notes.txt"),
], ids=["missing-file", "case-differs", "no-folder", "folder-at-a-name", "dangling-link", "unreadable", "fifo",
        "unlisted-files"])
def test_a_folder_that_lacks_files_is_refused_with_the_reason(payload, damage, message):
    table, root, out = payload
    table.write_text(table.read_text() + ("5002 missing.bin\n" if "missing" in message else ""))
    damage(root)
    run = generate(table, root, out, check_only=True)
    assert run.returncode == 1
    assert message in run.stderr
    assert "there is" in message or "there is" not in run.stderr  # only a real case mismatch is called one
    assert not out.exists()


# Prints what the program sees of the generated table: its rows and the last one.
TABLE_READER = r"""
#include <cstdio>
#include "installer/PayloadFiles.h"
int main() {
  const TPayloadFile& last = PayloadFiles.back();
  std::printf("%zu %d %ls %u\n", PayloadFiles.size(), last.ResID, last.FileName, TotalPayloadSize);
}
"""


@pytest.mark.parametrize("change, rows, last", [
    (lambda lines: lines + ["5016 Help\\New manual.pdf"], 17, (5016, "Help\\New manual.pdf")),
    (lambda lines: lines[:-1], 15, (5010, "OrvelUpdateDrivers\\usbdev.sys")),
], ids=["a-line-more", "a-line-less"])
def test_a_line_in_the_table_is_a_row_in_the_program(tmp_path, change, rows, last):
    """The shipped table changed by one line and nothing else: the generated
    table compiles against the program's header with that many rows."""
    lines = [line for line in (REPO / "installer" / "PayloadTable.txt").read_text().splitlines()
             if line and not line.startswith("#")]
    table = tmp_path / "table.txt"
    table.write_text("\n".join(change(lines)) + "\n")
    root = tmp_path / "files"
    for line in change(lines):
        path = root / line.split(" ", 1)[1].replace("\\", "/")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(line.encode())
    out = tmp_path / "out"
    run = generate(table, root, out)
    assert run.returncode == 0, run.stderr
    (tmp_path / "reader.cpp").write_text(TABLE_READER)
    program = tmp_path / "reader"
    subprocess.run(["g++", "-std=c++20", f"-I{REPO}", "-o", program, tmp_path / "reader.cpp", out / "PayloadTable.cpp"],
                   check=True)
    total = sum(len(line.encode()) for line in change(lines))
    assert subprocess.run([program], capture_output=True, text=True, check=True).stdout == \
        f"{rows} {last[0]} {last[1]} {total}\n"
