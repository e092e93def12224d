import pytest

from harness import FIXTURES, PATCH_EXE, WineSession, wait_until


@pytest.fixture(scope="session")
def wine_session():
    if not PATCH_EXE.exists():
        pytest.fail(f"{PATCH_EXE} is missing: run scripts/build first")
    session = WineSession().start()
    yield session
    session.stop()


@pytest.fixture
def wine(wine_session):
    """The shared session, with no Windows program left running after each test."""
    yield wine_session
    wine_session.end_programs()


@pytest.fixture
def file_holder(wine, tmp_path):
    """Starts a Windows process that holds a file open with no sharing, until the test ends."""
    holder_exe = FIXTURES / "holder.exe"
    started = []

    def hold(path, access="rw", share="none"):
        marker = path.parent / (path.name + ".held")
        program = wine.drive_c / "holder.exe"
        program.write_bytes(holder_exe.read_bytes())
        started.append(wine.start_program(program, [wine.windows_path(path), access, share,
                                                    "file:" + wine.windows_path(marker)]))
        # A program starts in seconds under qemu, and more on a busy machine.
        wait_until(marker.exists, 120, "the holder to open the file")
        marker.unlink()
        return started[-1]

    yield hold
    for process in started:
        process.kill()
