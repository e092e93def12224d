"""scripts/inspect on the built 64-bit program: what it lists of an intact
program, of a copy whose own table differs from the source tree's, and of a
copy whose payload no longer has its stored digests (damaged after the build,
or embedded from other files than the build digested) or lacks a file."""

import re
import shutil
import subprocess

import pytest

from harness import PATCH_EXE, REPO
from langtexts import shipped_languages
from payload import PAYLOAD_FILES, PAYLOAD_IDS, payload_bytes, table_row
from pe_resources import damage_raw_resource, renumber_raw_resource, replace_raw_resource

INSPECT = REPO / "scripts" / "inspect"


def built_version():
    """The version the 64-bit build was given (-DPATCH_VERSION, remembered in its cache)."""
    cache = (REPO / "out" / "build" / "win64" / "CMakeCache.txt").read_text()
    return re.search(r"^PATCH_VERSION:STRING=(.*)$", cache, re.M).group(1)


def inspect(program, *args):
    return subprocess.run([INSPECT, program, *args], capture_output=True, text=True, timeout=120)


def payload_lines(output, names=PAYLOAD_FILES):
    """file name -> (state, size), from the listing's payload lines, which list names in order."""
    rows = re.findall(r"^  (\w+) +(\d+)  (\d+)  (.+)$", output, re.M)
    assert [name for *_, name in rows] == names, output
    assert [int(res_id) for _, _, res_id, _ in rows] == [PAYLOAD_IDS[n] for n in names], output
    return {name: (state, int(size)) for state, size, _, name in rows}


def test_lists_what_the_built_program_holds():
    result = inspect(PATCH_EXE)
    assert result.returncode == 0, result.stdout + result.stderr
    out = result.stdout
    assert out.startswith(f"{PATCH_EXE}: 64-bit Windows program, {PATCH_EXE.stat().st_size} bytes\n")
    assert f"\nversion: {built_version()}\n" in out
    languages = re.search(r"^languages: (.*)$", out, re.M).group(1)
    assert {int(lcid) for lcid in re.findall(r"(\d+) [^,]+", languages)} == shipped_languages()
    assert "2057 English (United Kingdom)" in languages
    sizes = {name: len(payload_bytes(name)) for name in PAYLOAD_FILES}
    assert payload_lines(out) == {name: ("intact", size) for name, size in sizes.items()}
    assert f"\npayload: {len(PAYLOAD_FILES)} files, {sum(sizes.values())} bytes\n" in out
    assert "\nsignature: none (not signed)\n" in out
    # scripts/build writes the checksum file beside the program, in sha256sum's form.
    check = subprocess.run(["sha256sum", "-c", "patch.exe.sha256"], cwd=PATCH_EXE.parent, capture_output=True,
                           text=True, timeout=60)
    assert check.stdout == "patch.exe: OK\n", check.stdout + check.stderr
    assert re.search(r"^sha256: [0-9a-f]{64}, as patch.exe.sha256 records$", out, re.M), out


@pytest.mark.parametrize("change, state", [
    (lambda program, res_id: damage_raw_resource(program, res_id), "damaged"),  # one flipped byte
    (lambda program, res_id: replace_raw_resource(program, res_id, b"an older file"), "damaged"),
    (lambda program, res_id: renumber_raw_resource(program, res_id, 5999), "missing"),
], ids=["flipped byte", "other bytes embedded", "resource missing"])
def test_a_payload_file_without_its_stored_digest_is_shown_and_fails(tmp_path, change, state):
    program = tmp_path / "patch.exe"
    shutil.copyfile(PATCH_EXE, program)
    shutil.copyfile(PATCH_EXE.with_name("patch.exe.sha256"), tmp_path / "patch.exe.sha256")
    name = PAYLOAD_FILES[3]
    change(program, PAYLOAD_IDS[name])
    result = inspect(program)
    assert result.returncode == 1, result.stdout + result.stderr
    listed = payload_lines(result.stdout)
    assert listed.pop(name)[0] == state
    assert {s for s, _ in listed.values()} == {"intact"}
    assert "\npayload: NOT INTACT" in result.stdout
    assert re.search(r"^sha256: [0-9a-f]{64}, DIFFERS from patch.exe.sha256$", result.stdout, re.M)


def test_every_payload_file_replaced_is_every_file_damaged(tmp_path):
    """A program that kept none of the files it stored the digests of."""
    program = tmp_path / "patch.exe"
    shutil.copyfile(PATCH_EXE, program)
    for name in PAYLOAD_FILES:
        replace_raw_resource(program, PAYLOAD_IDS[name], name.encode())
    result = inspect(program)
    assert result.returncode == 1, result.stdout + result.stderr
    assert payload_lines(result.stdout) == {name: ("damaged", len(name)) for name in PAYLOAD_FILES}


def swap_rows(data, first, second):
    """The table with the rows of two files swapped: a build from a table with their lines swapped."""
    a, b = table_row(data, first), table_row(data, second)
    data[a:a + 24], data[b:b + 24] = data[b:b + 24], data[a:a + 24]
    names = list(PAYLOAD_FILES)
    i, j = names.index(first), names.index(second)
    names[i], names[j] = second, first
    return names


def end_before_last_row(data, _first, _second):
    """The table ending a row early: a build from a table one line shorter (the file stays embedded)."""
    at = table_row(data, PAYLOAD_FILES[-1])
    data[at:at + 24] = bytes(24)
    return PAYLOAD_FILES[:-1]


@pytest.mark.parametrize("change", [swap_rows, end_before_last_row], ids=["rows-in-another-order", "a-row-fewer"])
def test_the_listing_is_the_programs_own_table(tmp_path, change):
    """Not the source tree's: an older program, or one built from another table, lists its own rows."""
    program = tmp_path / "patch.exe"
    data = bytearray(PATCH_EXE.read_bytes())
    names = change(data, PAYLOAD_FILES[0], PAYLOAD_FILES[-1])
    program.write_bytes(data)
    result = inspect(program)
    assert result.returncode == 0, result.stdout + result.stderr
    sizes = {name: len(payload_bytes(name)) for name in names}
    assert payload_lines(result.stdout, names) == {name: ("intact", size) for name, size in sizes.items()}
    assert f"\npayload: {len(names)} files, {sum(sizes.values())} bytes\n" in result.stdout


@pytest.mark.parametrize("content, message", [
    (b"", "empty file"),
    (b"not a program", "not a Windows program (no MZ header)"),
])
def test_what_is_not_a_program_is_refused(tmp_path, content, message):
    path = tmp_path / "patch.exe"
    path.write_bytes(content)
    result = inspect(path)
    assert result.returncode == 1
    assert result.stderr == f"inspect: {path}: {message}\n"
