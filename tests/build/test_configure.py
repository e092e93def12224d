"""A Windows tree either configures or stops at configure with what to do:
the host langtool it needs is missing, a thread model is not one of the two,
the tree was set up with the other thread model, or the Wine prefixes of its
tests would lie inside the tree."""

import subprocess
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]
LANGTOOL = REPO / "out" / "host" / "langtool"


def configure(tree, *settings):
    run = subprocess.run(["cmake", "--no-warn-unused-cli", "-S", REPO, "-B", tree, "-G", "Ninja",
                          f"-DCMAKE_TOOLCHAIN_FILE={REPO / 'cmake' / 'mingw-x86_64.cmake'}",
                          "-DCMAKE_BUILD_TYPE=MinSizeRel", *settings], capture_output=True, text=True)
    return run.returncode, " ".join((run.stdout + run.stderr).split())


@pytest.mark.parametrize("settings, message", [
    (["-DBUILD_TESTING=OFF", "-DLANGTOOL=/nonexistent/langtool"],
     "LANGTOOL ('/nonexistent/langtool') names no file. Build it first: cmake --preset host && "
     "cmake --build --preset host --target langtool_for_windows"),
    (["-DBUILD_TESTING=OFF", "-DLANGTOOL="], "LANGTOOL ('') names no file"),
    (["-DBUILD_TESTING=OFF", "-DMINGW_THREADS_i686=pthreads"], "MINGW_THREADS_i686 is 'pthreads': it must be win32 or posix"),
    (["-DBUILD_TESTING=ON", "-DPATCH_WINE_DIR=TREE/wine"], "PATCH_WINE_DIR (TREE/wine) lies inside TREE"),
    (["-DBUILD_TESTING=ON", f"-DPATCH_WINE_DIR={REPO}/out/../out/wine"], f"PATCH_WINE_DIR ({REPO}/out/wine) lies inside {REPO}"),
], ids=["missing langtool", "empty langtool", "unknown thread model", "prefixes in the build tree",
        "prefixes in the sources"])
def test_a_tree_that_cannot_build_stops_at_configure_saying_why(tmp_path, settings, message):
    if not LANGTOOL.exists():
        pytest.fail(f"{LANGTOOL} is missing: run scripts/build first")
    tree = tmp_path / "tree"
    settings = [s.replace("TREE", str(tree)) for s in settings]
    code, output = configure(tree, f"-DLANGTOOL={LANGTOOL}", *settings)
    assert code != 0
    assert message.replace("TREE", str(tree)) in output


def test_a_tree_set_up_with_one_thread_model_stops_when_given_the_other(tmp_path):
    if not LANGTOOL.exists():
        pytest.fail(f"{LANGTOOL} is missing: run scripts/build first")
    tree = tmp_path / "tree"
    code, output = configure(tree, "-DBUILD_TESTING=OFF", f"-DLANGTOOL={LANGTOOL}")
    assert code == 0, output
    code, output = configure(tree, "-DMINGW_THREADS_x86_64=win32")
    assert code != 0
    assert ("This tree was set up with /usr/bin/x86_64-w64-mingw32-g++-posix, and MINGW_THREADS_x86_64 is now "
            "win32: set it up afresh") in output
    # The new choice stays in the cache, where scripts/build finds it.
    assert "MINGW_THREADS_x86_64:STRING=win32" in (tree / "CMakeCache.txt").read_text()
