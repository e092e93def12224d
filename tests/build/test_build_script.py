"""scripts/build with a stand-in for cmake: a build that fails, or a setting
refused at configure, leaves no program at out/win32 or out/win64 that it did
not finish itself, nothing is built once a configure is refused, and the
refusal's reason is the last line. --help on the scripts builds nothing."""

import os
import shutil
import subprocess
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]

# Logs each call; a build writes the tree's program, unless FAIL names the step.
FAKE_CMAKE = r"""#!/bin/bash
echo "$*" >>"$FAKE_LOG"
if [ "$1" = --build ]; then
  preset=$3
  [ "build $preset" = "$FAIL" ] && { echo "FAILED: a long link command"; exit 1; }
  mkdir -p "out/build/$preset/installer"
  echo "new $preset" >"out/build/$preset/installer/patch.exe"
  exit 0
fi
preset=$3
if [ "configure $preset" = "$FAIL" ]; then
  printf '%s\n' 'CMake Error at cmake/Signing.cmake:19 (message):' \
    '  Signing refused: the certificate in /v.p12 (CN=V) has expired: it is' '  valid from A until B' \
    'Call Stack (most recent call first):' '  installer/CMakeLists.txt:54 (patch_sign)' '' >&2
  exit 1
fi
"""


@pytest.fixture
def tree(tmp_path):
    """A copy of the scripts with a stand-in cmake, and the programs of an older build in place."""
    root = tmp_path / "repo"
    (root / "scripts").mkdir(parents=True)
    for script in ["build", "run", "sign", "inspect"]:
        shutil.copy2(REPO / "scripts" / script, root / "scripts" / script)
    for folder in ["tools", "cmake"]:
        (root / folder).symlink_to(REPO / folder)
    (root / "scripts" / "setup").write_text("#!/bin/sh\n")
    bin_dir = tmp_path / "bin"
    bin_dir.mkdir()
    for name, text in [("cmake", FAKE_CMAKE), ("wine64", "#!/bin/sh\necho ran >>\"$FAKE_LOG\"\n")]:
        (bin_dir / name).write_text(text)
    for path in [root / "scripts" / "setup", bin_dir / "cmake", bin_dir / "wine64"]:
        path.chmod(0o755)
    for name in ["win32", "win64"]:
        (root / "out" / name).mkdir(parents=True)
        (root / "out" / name / "patch.exe").write_text(f"old {name}")
        (root / "out" / name / "patch.exe.sha256").write_text("old")
    return root, bin_dir, tmp_path / "log"


def run(tree, *args, fail="", script="build"):
    root, bin_dir, log = tree
    env = dict(os.environ, PATH=f"{bin_dir}:{os.environ['PATH']}", FAKE_LOG=str(log), FAIL=fail)
    return subprocess.run([root / "scripts" / script, *args], cwd=root, env=env, capture_output=True, text=True,
                          timeout=60)


def programs(root):
    return {name: (root / "out" / name / "patch.exe").read_text() if (root / "out" / name / "patch.exe").exists()
            else None for name in ["win32", "win64"]}


def calls(tree):
    log = tree[2]
    return log.read_text().splitlines() if log.exists() else []


@pytest.mark.parametrize("fail, left", [
    ("", {"win32": "new win32\n", "win64": "new win64\n"}),
    ("build win64", {"win32": "new win32\n", "win64": None}),
    ("build win32", {"win32": None, "win64": None}),
    ("build host", {"win32": None, "win64": None}),
    ("configure win64", {"win32": None, "win64": None}),
])
def test_a_failed_build_leaves_no_program_it_did_not_finish(tree, fail, left):
    result = run(tree, "--release", fail=fail)
    assert (result.returncode == 0) == (not fail), result.stderr
    root = tree[0]
    assert programs(root) == left
    for name, program in left.items():
        assert (root / "out" / name / "patch.exe.sha256").exists() == (program is not None), name


def test_a_refused_configure_builds_nothing_and_ends_with_its_reason(tree):
    result = run(tree, "--release", "-DSIGN_PKCS12=/v.p12", fail="configure win32")
    assert result.returncode != 0
    # Only the langtool, which the Windows trees' configure needs, is built before it.
    builds = [call.split(" -j")[0] for call in calls(tree) if call.startswith("--build")]
    assert builds == ["--build --preset host --target langtool_for_windows"]
    assert result.stderr.splitlines()[-1] == (
        "build: the win32 build cannot be configured: Signing refused: the certificate in /v.p12 (CN=V) has "
        "expired: it is valid from A until B")


@pytest.mark.parametrize("script", ["build", "run", "sign", "inspect"])
def test_help_prints_the_usage_and_does_nothing_else(tree, script):
    result = run(tree, "--help", script=script)
    assert result.returncode == 0, result.stderr
    assert result.stdout.startswith(f"usage: scripts/{script} ")
    assert calls(tree) == []
    assert programs(tree[0]) == {"win32": "old win32", "win64": "old win64"}
