"""The 32-bit Wine under qemu registers its handler of i386 programs only
while a command runs: the handler is gone after the command, whether it
succeeds, fails or is ended, and the command's exit status is the run's.
Runs where scripts/win32-wine has made its root (PATCH_WIN32_HOME)."""

import os
import signal
import subprocess
import time
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]
SCRIPT = REPO / "scripts" / "win32-wine"
HOME = Path(os.environ.get("PATCH_WIN32_HOME", "/var/lib/patch-win32"))
pytestmark = pytest.mark.skipif(not (HOME / ".ready").exists(), reason="no 32-bit root made here")
ENV = {**os.environ, "PATCH_WIN32_QEMU": "1"}
HANDLERS = "ls /proc/sys/fs/binfmt_misc | grep '^patch-win32-i386-' || true"


@pytest.fixture(scope="module")
def handlers():
    """The handlers registered now. A mount of binfmt_misc is kept for the
    whole test, as on a machine that has one: a handler outlives its run only
    while some mount holds the handlers' table."""
    holder = subprocess.Popen(["unshare", "-m", "sh", "-c",
                               "mount -t binfmt_misc none /proc/sys/fs/binfmt_misc && echo ready && exec sleep 600"],
                              stdout=subprocess.PIPE, text=True)
    assert holder.stdout.readline() == "ready\n"

    def registered():
        return subprocess.run(["nsenter", "-t", str(holder.pid), "-m", "sh", "-c", HANDLERS],
                              capture_output=True, text=True, check=True).stdout.split()
    yield registered
    holder.kill()
    holder.wait()


@pytest.mark.parametrize("status", [0, 3])
def test_the_handler_lives_as_long_as_the_command(handlers, status):
    before = handlers()
    run = subprocess.run([SCRIPT, "run", "sh", "-c", HANDLERS + f"; exit {status}"], env=ENV,
                         capture_output=True, text=True, timeout=120)
    assert run.returncode == status, run.stderr
    assert len(set(run.stdout.split()) - set(before)) == 1
    assert handlers() == before


def test_an_ended_run_removes_its_handler(handlers):
    before = handlers()
    run = subprocess.Popen([SCRIPT, "run", "sleep", "60"], env=ENV)
    deadline = time.monotonic() + 60
    while len(handlers()) == len(before) and time.monotonic() < deadline:
        time.sleep(0.2)
    assert len(handlers()) == len(before) + 1
    run.send_signal(signal.SIGTERM)
    assert run.wait(timeout=60) != 0
    assert handlers() == before


def test_32_bit_wine_runs_in_the_root():
    """The root's Wine loader is an i386 program: it starts only through the handler."""
    run = subprocess.run([SCRIPT, "run", "sh", "-c", '"$PATCH_WINE" --version'], env=ENV,
                         capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, run.stderr
    assert run.stdout.startswith("wine-")
