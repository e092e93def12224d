"""What a built program embeds: exactly the payload folder's files, whatever
their modification times; checked after the link against the program's own
table; a size report whose code part no payload change moves; and the same
bytes when the same sources and payload are linked again."""

import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from payload_table import load_description, local_path, read_table
from pe_image import RT_RCDATA, resource
from pe_resources import damage_raw_resource

# Its cases build in one tree of their own, one after another: on one worker.
pytestmark = pytest.mark.xdist_group("embedding-test")

REPO = Path(__file__).resolve().parents[2]
WIN64 = REPO / "out" / "build" / "win64"
CHECK = REPO / "tools" / "payloadtable" / "check_program.py"
TEST_BUILD = REPO / "out" / "build" / "embedding-test"
LONG_AGO = 978307200  # 2001, older than any build


def built_demo():
    description = WIN64 / "generated" / "payload.json"
    if not description.exists():
        pytest.fail(f"{description} is missing: run scripts/build first")
    return load_description(description)


def embedded(program):
    data = program.read_bytes()
    found = {}
    for res_id, name in read_table():
        offset, size = resource(data, RT_RCDATA, res_id)
        found[name] = data[offset:offset + size]
    return found


def folder_files(root):
    return {name: local_path(root, name).read_bytes() for _, name in read_table()}


def build(payload):
    """Builds patch.exe alone, for x64, from the payload folder; its bytes and the size report."""
    env = dict(os.environ, CCACHE_BASEDIR=str(REPO), CCACHE_NOHASHDIR="true")
    subprocess.run(["cmake", "--no-warn-unused-cli", "-S", REPO, "-B", TEST_BUILD, "-G", "Ninja",
                    "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake", "-DCMAKE_BUILD_TYPE=MinSizeRel",
                    "-DBUILD_TESTING=OFF", f"-DLANGTOOL={REPO / 'out' / 'host' / 'langtool'}",
                    f"-DPAYLOAD_DIR={payload}", "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache",
                    "-DCMAKE_C_COMPILER_LAUNCHER=ccache"],
                   cwd=REPO, env=env, check=True, capture_output=True)
    run = subprocess.run(["cmake", "--build", TEST_BUILD, "--target", "patch"], env=env, capture_output=True,
                         text=True)
    assert run.returncode == 0, run.stdout + run.stderr
    report = next(line for line in run.stdout.splitlines() if "code and data" in line)
    return (TEST_BUILD / "installer" / "patch.exe").read_bytes(), report


def code_part(report):
    return report.split("code and data ")[1].split(" bytes")[0]


def copy_dated_back(source, target):
    shutil.copytree(source, target)
    for path in target.rglob("*"):
        os.utime(path, (LONG_AGO, LONG_AGO))


def test_a_program_embeds_its_folders_bytes_whatever_their_dates(tmp_path):
    first, second = tmp_path / "first", tmp_path / "second"
    copy_dated_back(built_demo()["root"], first)
    program, report = build(first)
    assert embedded(TEST_BUILD / "installer" / "patch.exe") == folder_files(first)

    (TEST_BUILD / "installer" / "patch.exe").unlink()
    assert build(first)[0] == program  # linked again later: the same bytes

    copy_dated_back(first, second)  # another release folder, all of it older than the build
    grown = local_path(second, "gfxlib.dll")
    grown.write_bytes(grown.read_bytes() + bytes(404))
    os.utime(grown, (LONG_AGO, LONG_AGO))
    _, second_report = build(second)
    assert embedded(TEST_BUILD / "installer" / "patch.exe") == folder_files(second)
    assert code_part(second_report) == code_part(report)

    changed = local_path(second, "Help\\ORVEL5_Manual_DEU-DEU.mht")
    changed.write_bytes(changed.read_bytes().replace(b"<", b"<!-- x -->\n<", 1))
    os.utime(changed, (LONG_AGO, LONG_AGO))  # changed in place, dated back
    build(second)
    assert embedded(TEST_BUILD / "installer" / "patch.exe") == folder_files(second)

    assert build(first)[0] == program  # and back to the first folder


def check(program, limit=""):
    return subprocess.run([sys.executable, CHECK, program, WIN64 / "generated" / "payload.json",
                           WIN64 / "resources" / "lang" / "patch_texts.img", limit], capture_output=True, text=True)


def test_the_check_after_the_link_names_a_payload_file_that_differs(tmp_path):
    built_demo()
    program = tmp_path / "patch.exe"
    shutil.copyfile(WIN64 / "installer" / "patch.exe", program)
    good = check(program)
    assert good.returncode == 0, good.stderr
    assert "code and data" in good.stdout

    damage_raw_resource(program, 5003)
    bad = check(program)
    assert bad.returncode == 1
    assert "resource 5003 holds" in bad.stderr and "for gfxlib.dll" in bad.stderr


def test_the_size_limit_applies_to_the_code_and_data():
    built_demo()
    program = WIN64 / "installer" / "patch.exe"
    report = check(program).stdout
    code = int(code_part(report))
    padded = int(report.split(" padded to pages")[0].rsplit("(", 1)[1])
    # The limit is on what the code and data take before the file alignment rounds them up to pages.
    assert code < padded and padded % 512 == 0
    assert check(program, str(code)).returncode == 0
    over = check(program, str(code - 1))
    assert over.returncode == 1
    assert f"its code and data take {code} bytes, more than the limit of {code - 1} bytes" in over.stderr
