"""The README's first command as a new user runs it: scripts/run in a shell
with no display, which builds, runs the installer on a virtual screen,
answers its boxes and says what happened."""

import os
import shutil
import subprocess

from harness import FIXTURES, REPO
from payload import PAYLOAD_FILES, assert_payload_written
from walkthrough import WALK_FAILED, main as walk_main

RUN_FOLDER = REPO / "out" / "run"
BOX_SHOTS = ("question.png", "report.png")


def scripts_run(*args, folder=None):
    """scripts/run from the repository's root, after the last run's files and pictures are gone:
    in the README's folder (out/run), or in folder through PATCH_RUN_FOLDER."""
    shutil.rmtree((folder or RUN_FOLDER) / "home" / "Orvel Configurator", ignore_errors=True)
    for shot in (folder or RUN_FOLDER).glob("*.png"):
        shot.unlink()
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "PATCH_RUN_FOLDER")}
    env.update({"PATCH_RUN_FOLDER": str(folder)} if folder else {})
    return subprocess.run([REPO / "scripts" / "run", *args], cwd=REPO, env=env, capture_output=True,
                          text=True, timeout=1200)


def test_run_answers_each_box_writes_the_payload_and_keeps_the_pictures():
    result = scripts_run()
    target = RUN_FOLDER / "home" / "Orvel Configurator"
    assert result.returncode == 0, result.stdout + result.stderr
    assert_payload_written(target)
    for shot in (*BOX_SHOTS, "progress.png"):
        assert (RUN_FOLDER / shot).is_file(), shot
    assert "2 box(es) answered" in result.stdout
    for name in PAYLOAD_FILES:
        size = (target / name.replace("\\", "/")).stat().st_size
        assert f"   {name}: {size} bytes\n" in result.stdout, name


def test_silent_run_answers_no_box_and_writes_the_payload(tmp_path):
    # In a folder of its own, so that it can run beside the case above.
    folder = tmp_path / "run"
    result = scripts_run("-silent", folder=folder)
    assert result.returncode == 0, result.stdout + result.stderr
    assert_payload_written(folder / "home" / "Orvel Configurator")
    assert "0 box(es) answered" in result.stdout
    assert not [shot for shot in BOX_SHOTS if (folder / shot).exists()]


def test_a_program_that_ends_with_0_but_writes_nothing_is_a_failure(tmp_path, capsys):
    # A program that starts and ends at once with 0, as an installer that was ended early looks.
    assert walk_main(tmp_path, [], exe=FIXTURES / "without_version.exe") == WALK_FAILED
    out = capsys.readouterr().out
    assert "ended with 0 but did not write every payload file" in out
    assert "   Orvel Configurator.exe: missing" in out
