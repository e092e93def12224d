"""The README's first command as a new user runs it: scripts/run in a shell
with no display, which builds, runs the installer on a virtual screen,
answers its boxes and says what happened."""

import os
import shutil
import subprocess

import pytest

from harness import FIXTURES, REPO
from payload import PAYLOAD_FILES, assert_payload_written
from walkthrough import WALK_FAILED, main as walk_main

# Its cases share the run's folder and prefix (out/run), as the command does: on one worker.
pytestmark = pytest.mark.xdist_group("run-folder")

RUN_FOLDER = REPO / "out" / "run"
TARGET = RUN_FOLDER / "home" / "Orvel Configurator"
BOX_SHOTS = ("question.png", "report.png")


def scripts_run(*args):
    """scripts/run from the repository's root, after the last run's files and pictures are gone."""
    shutil.rmtree(TARGET, ignore_errors=True)
    for shot in RUN_FOLDER.glob("*.png"):
        shot.unlink()
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    return subprocess.run([REPO / "scripts" / "run", *args], cwd=REPO, env=env, capture_output=True,
                          text=True, timeout=1200)


def test_run_answers_each_box_writes_the_payload_and_keeps_the_pictures():
    result = scripts_run()
    assert result.returncode == 0, result.stdout + result.stderr
    assert_payload_written(TARGET)
    for shot in (*BOX_SHOTS, "progress.png"):
        assert (RUN_FOLDER / shot).is_file(), shot
    assert "2 box(es) answered" in result.stdout
    for name in PAYLOAD_FILES:
        size = (TARGET / name.replace("\\", "/")).stat().st_size
        assert f"   {name}: {size} bytes\n" in result.stdout, name


def test_silent_run_answers_no_box_and_writes_the_payload():
    result = scripts_run("-silent")
    assert result.returncode == 0, result.stdout + result.stderr
    assert_payload_written(TARGET)
    assert "0 box(es) answered" in result.stdout
    assert not [shot for shot in BOX_SHOTS if (RUN_FOLDER / shot).exists()]


def test_a_program_that_ends_with_0_but_writes_nothing_is_a_failure(tmp_path, capsys):
    # A program that starts and ends at once with 0, as an installer that was ended early looks.
    assert walk_main(tmp_path, [], exe=FIXTURES / "without_version.exe") == WALK_FAILED
    out = capsys.readouterr().out
    assert "ended with 0 but did not write every payload file" in out
    assert "   Orvel Configurator.exe: missing" in out
