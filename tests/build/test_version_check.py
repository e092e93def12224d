"""The version number a vendor sets: four parts of 0 to 65,535, or the
configure stops with the reason instead of a resource compiler's error or a
number cut short in the version resource."""

import subprocess
from pathlib import Path

import pytest

CHECK = Path(__file__).resolve().parents[2] / "cmake" / "VersionCheck.cmake"


@pytest.mark.parametrize("version, verdict", [
    ("6.0.1.5", "valid"), ("0.0.0.0", "valid"), ("65535.65535.65535.65535", "valid"),
    ("6.2.0", "must have four parts"), ("1.2.3.4.5", "must have four parts"), ("6.0.1.x", "must have four parts"),
    ("6.0.70000.1", "has the part 70000"), ("6.0.65536.0", "has the part 65536"),
    ("1.2.3.0000001", "has the part 0000001"),
])
def test_a_version_is_taken_only_with_four_16_bit_parts(version, verdict):
    run = subprocess.run(["cmake", f"-DVERSION={version}", "-P", CHECK], capture_output=True, text=True)
    assert (run.returncode == 0) == (verdict == "valid")
    assert verdict in " ".join((run.stdout + run.stderr).split())
