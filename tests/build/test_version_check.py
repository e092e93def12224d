"""The version number a vendor sets: four parts of 0 to 65,535 without
leading zeros, or the configure stops with the reason instead of a resource
compiler's error, a number cut short in the version resource or a version the
program shows otherwise than it was given. It is a cache setting of the build,
so no tracked file is edited for a release."""

import subprocess
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]
CHECK = REPO / "cmake" / "VersionCheck.cmake"


@pytest.mark.parametrize("version, verdict", [
    ("6.0.1.5", "valid"), ("0.0.0.0", "valid"), ("65535.65535.65535.65535", "valid"), ("10.0.100.0", "valid"),
    ("6.2.0", "must have four parts"), ("1.2.3.4.5", "must have four parts"), ("6.0.1.x", "must have four parts"),
    ("", "must have four parts"),
    ("6.0.70000.1", "has the part 70000"), ("6.0.65536.0", "has the part 65536"),
    ("1.2.3.0000001", "has the part 0000001"),
    ("6.0.01.5", "has the part 01: write each part without leading zeros"),
    ("06.0.1.5", "has the part 06: write each part without leading zeros"),
    ("6.00.1.5", "has the part 00: write each part without leading zeros"),
])
def test_a_version_is_taken_only_with_four_16_bit_parts(version, verdict):
    run = subprocess.run(["cmake", f"-DVERSION={version}", "-P", CHECK], capture_output=True, text=True)
    assert (run.returncode == 0) == (verdict == "valid")
    assert verdict in " ".join((run.stdout + run.stderr).split())


def configure(tree, *settings):
    return subprocess.run(["cmake", "--no-warn-unused-cli", "-S", REPO, "-B", tree, "-G", "Ninja",
                           "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake", "-DBUILD_TESTING=OFF",
                           f"-DLANGTOOL={REPO / 'out' / 'host' / 'langtool'}", *settings],
                          cwd=REPO, capture_output=True, text=True)


def version_resource(tree):
    return (tree / "generated" / "version.rc").read_text()


def test_the_version_is_a_setting_the_build_folder_remembers(tmp_path):
    tree = tmp_path / "tree"
    run = configure(tree)
    assert run.returncode == 0, run.stderr
    assert "FILEVERSION 6,0,1,5\n" in version_resource(tree)  # the default

    run = configure(tree, "-DPATCH_VERSION=6.1.2.0")
    assert run.returncode == 0, run.stderr
    assert "FILEVERSION 6,1,2,0\n" in version_resource(tree)
    assert '"FileVersion", "6.1.2.0\\0"' in version_resource(tree)

    assert configure(tree).returncode == 0  # a later configure keeps it
    assert "FILEVERSION 6,1,2,0\n" in version_resource(tree)

    refused = configure(tree, "-DPATCH_VERSION=6.0.01.5")
    assert refused.returncode != 0
    assert "has the part 01" in " ".join(refused.stderr.split())
