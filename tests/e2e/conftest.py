import pytest

from harness import PATCH_EXE, WineSession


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
    wine_session.kill_wine()
