"""The build's signing, on the 64-bit program alone: a certificate that
cannot sign is refused when the build is configured, before anything is
compiled; the signature follows the signing settings; and a signing that
fails leaves no program behind that a later build would take for done."""

import os
import re
import shutil
import socket
import subprocess
from pathlib import Path

import pytest

from certificates import make_kit
from pe_image import CERTIFICATE_TABLE, data_directory

# Its cases build in one tree of their own, one after another: on one worker.
pytestmark = pytest.mark.xdist_group("signing-test")

REPO = Path(__file__).resolve().parents[2]
TREE = REPO / "out" / "build" / "signing-test"
PROGRAM = TREE / "installer" / "patch.exe"
ENV = dict(os.environ, CCACHE_BASEDIR=str(REPO), CCACHE_NOHASHDIR="true", no_proxy="127.0.0.1")


@pytest.fixture(scope="module")
def kit(tmp_path_factory):
    shutil.rmtree(TREE, ignore_errors=True)  # a tree of its own, new for each run
    return make_kit(tmp_path_factory.mktemp("signing"))


def configure(*settings):
    return subprocess.run(["cmake", "--no-warn-unused-cli", "-S", REPO, "-B", TREE, "-G", "Ninja",
                           "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-x86_64.cmake", "-DCMAKE_BUILD_TYPE=MinSizeRel",
                           "-DBUILD_TESTING=OFF", f"-DLANGTOOL={REPO / 'out' / 'host' / 'langtool'}",
                           "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache", "-DCMAKE_C_COMPILER_LAUNCHER=ccache", *settings],
                          cwd=REPO, env=ENV, capture_output=True, text=True)


def build():
    return subprocess.run(["cmake", "--build", TREE, "--target", "patch"], env=ENV, capture_output=True, text=True)


def signer(kit):
    """The common name of who signed the built program; None when it is not signed."""
    if not data_directory(PROGRAM.read_bytes(), CERTIFICATE_TABLE)[0]:
        return None
    result = subprocess.run(["osslsigncode", "verify", "-in", PROGRAM, "-CAfile", kit.ca], capture_output=True,
                            text=True, timeout=60)
    assert result.returncode == 0, result.stdout + result.stderr
    return re.search(r"Signer #0:\s*Subject: /CN=(.*)", result.stdout).group(1)


def signing(kit, name="vendor", url=""):
    return [f"-DSIGN_PKCS12={kit.folder / f'{name}.p12'}", f"-DSIGN_PASSWORD_FILE={kit.password}",
            f"-DSIGN_TIMESTAMP_URL={url}"]


def test_a_certificate_that_cannot_sign_stops_the_configure(kit, tmp_path):
    wrong = tmp_path / "wrong-password"
    wrong.write_text("not it\n")
    for settings, reason in [
        (signing(kit, "expired"), f"the certificate in {kit.folder / 'expired.p12'} (CN=Throwaway Expired) has "
                                  "expired: it is valid from 2020-01-01 00:00:00 UTC until 2021-01-01 00:00:00 UTC"),
        (signing(kit, "future"), "is not valid yet: it is valid from 2099-01-01 00:00:00 UTC"),
        (signing(kit, "server"), "cannot sign programs: it lacks the code-signing extended key usage"),
        (signing(kit)[:1] + [f"-DSIGN_PASSWORD_FILE={wrong}"], f"{kit.pkcs12} with the password in {wrong}"),
    ]:
        result = configure(*settings)
        assert result.returncode != 0, reason
        message = " ".join(result.stderr.split())
        assert "Signing refused: " in message and reason in message, result.stderr
        assert "throw away" not in result.stdout + result.stderr
        assert not PROGRAM.exists()


def test_the_signature_follows_the_settings_and_a_failed_signing_leaves_no_program(kit):
    assert configure(*signing(kit)).returncode == 0
    assert build().returncode == 0
    assert signer(kit) == "Throwaway Vendor"

    assert configure(*signing(kit, "second")).returncode == 0
    assert build().returncode == 0
    assert signer(kit) == "Throwaway Second"

    with socket.socket() as closed:  # bound, never listening: the time-stamp server refuses
        closed.bind(("127.0.0.1", 0))
        assert configure(*signing(kit, url=f"http://127.0.0.1:{closed.getsockname()[1]}/")).returncode == 0
        failed = build()
    assert failed.returncode != 0
    assert "osslsigncode could not sign it" in failed.stdout + failed.stderr
    assert not PROGRAM.exists()  # not left unsigned where the signed one belongs

    assert configure(*signing(kit)).returncode == 0
    assert build().returncode == 0
    assert signer(kit) == "Throwaway Vendor"

    assert configure("-DSIGN_PKCS12=").returncode == 0
    assert build().returncode == 0
    assert signer(kit) is None
