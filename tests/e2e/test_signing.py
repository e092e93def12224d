"""Signing as the build does it (scripts/sign), with a code-signing
certificate and a time-stamp authority made up for the test: the signature
verifies and covers the whole file, the signed program still updates, and a
changed byte or a failed signing is caught."""

import http.server
import os
import re
import shutil
import socket
import subprocess
import threading

import pytest

from certificates import make_kit, openssl
from harness import PATCH_EXE, REPO, finish
from payload import assert_payload_written
from pe_resources import CERTIFICATE_TABLE, data_directory, sections

SIGN = REPO / "scripts" / "sign"
LOCAL = {"no_proxy": "127.0.0.1", "NO_PROXY": "127.0.0.1"}


@pytest.fixture(scope="module")
def kit(tmp_path_factory):
    return make_kit(tmp_path_factory.mktemp("signing"))


class TimeStampHandler(http.server.BaseHTTPRequestHandler):
    """An RFC 3161 time-stamp server: openssl answers each query."""

    def do_POST(self):
        folder = self.server.kit.folder
        (folder / "query.tsq").write_bytes(self.rfile.read(int(self.headers["Content-Length"])))
        openssl(folder, "ts", "-reply", "-config", "tsa.cnf", "-queryfile", "query.tsq", "-out", "reply.tsr")
        reply = (folder / "reply.tsr").read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, *args):
        pass


@pytest.fixture(scope="module")
def time_stamp_url(kit):
    server = http.server.HTTPServer(("127.0.0.1", 0), TimeStampHandler)
    server.kit = kit
    thread = threading.Thread(target=server.serve_forever)
    thread.start()
    yield f"http://127.0.0.1:{server.server_port}/"
    server.shutdown()
    thread.join(timeout=30)
    assert not thread.is_alive(), "the time-stamp server did not stop within 30 s"
    server.server_close()


def sign(program, kit, *url, password=None, pkcs12=None):
    return subprocess.run([SIGN, program, pkcs12 or kit.pkcs12, password or kit.password, *url],
                          env={**os.environ, **LOCAL}, capture_output=True, text=True, timeout=120)


def verify(program, kit):
    return subprocess.run(["osslsigncode", "verify", "-in", program, "-CAfile", kit.ca, "-TSA-CAfile", kit.ca],
                          env={**os.environ, **LOCAL}, capture_output=True, text=True, timeout=60)


@pytest.fixture(scope="module")
def signed(kit, time_stamp_url, tmp_path_factory):
    program = tmp_path_factory.mktemp("signed") / "patch.exe"
    shutil.copyfile(PATCH_EXE, program)
    result = sign(program, kit, time_stamp_url)
    assert result.returncode == 0, result.stdout + result.stderr
    return program


def test_signature_verifies_with_time_stamp_and_covers_the_whole_file(signed, kit):
    result = verify(signed, kit)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "Signature verification: ok" in result.stdout
    assert re.search(r"Message digest algorithm\s*:\s*SHA256", result.stdout)
    assert "Timestamp Server Signature verification: ok" in result.stdout
    assert "MISMATCH" not in result.stdout
    # Only the certificate table is left out of the signed digest, and it ends the file:
    # nothing was appended that the signature does not vouch for.
    data = signed.read_bytes()
    table, size = data_directory(data, CERTIFICATE_TABLE)
    assert table >= PATCH_EXE.stat().st_size and table + size == len(data)


def test_signed_program_still_updates(signed, wine):
    program = wine.drive_c / "signed" / "patch.exe"
    program.parent.mkdir(exist_ok=True)
    shutil.copyfile(signed, program)
    target = wine.drive_c / "SignedTarget"
    shutil.rmtree(target, ignore_errors=True)
    assert finish(wine.run(exe=program, args=["-update", r"C:\SignedTarget"])) == 0
    assert_payload_written(target)


def test_one_changed_byte_fails_verification(signed, kit, tmp_path):
    data = signed.read_bytes()
    table = data_directory(data, CERTIFICATE_TABLE)[0]
    places = {"DOS header": 2, "code": sections(data)[0][2], "payload": table // 2}
    for place, offset in places.items():
        changed = bytearray(data)
        changed[offset] ^= 0x01
        damaged = tmp_path / "damaged.exe"
        damaged.write_bytes(changed)
        result = verify(damaged, kit)
        assert result.returncode != 0, place
        assert "Signature verification: ok" not in result.stdout, place


def test_failed_signing_leaves_the_program_as_it_was(kit, tmp_path):
    wrong = tmp_path / "wrong-password"
    wrong.write_text("not it\n")
    program = tmp_path / "patch.exe"
    shutil.copyfile(PATCH_EXE, program)
    with socket.socket() as closed:  # bound, never listening: connections are refused
        closed.bind(("127.0.0.1", 0))
        no_server = f"http://127.0.0.1:{closed.getsockname()[1]}/"
        for case, url, password in [("wrong password", (), wrong), ("no time-stamp server", (no_server,), None)]:
            result = sign(program, kit, *url, password=password)
            assert result.returncode != 0, case
            assert f"signing {program} failed" in result.stderr, case
            assert program.read_bytes() == PATCH_EXE.read_bytes(), case
    assert sorted(p.name for p in tmp_path.iterdir()) == ["patch.exe", "wrong-password"]


def test_each_signing_reports_signer_digest_and_time_stamp(kit, time_stamp_url, tmp_path):
    program = tmp_path / "patch.exe"
    for url, time_stamp in [((time_stamp_url,), f"time stamp {time_stamp_url}"), ((), "no time stamp")]:
        shutil.copyfile(PATCH_EXE, program)
        result = sign(program, kit, *url)
        assert result.returncode == 0, result.stdout + result.stderr
        assert result.stdout == f"sign: {program}: signer CN=Throwaway Vendor, digest SHA-256, {time_stamp}\n"


def test_certificate_without_code_signing_purpose_is_refused(kit, tmp_path):
    program = tmp_path / "patch.exe"
    shutil.copyfile(PATCH_EXE, program)
    for name, usages in [("server", "TLS Web Server Authentication"), ("plain", "none")]:
        pkcs12 = kit.folder / f"{name}.p12"
        result = sign(program, kit, pkcs12=pkcs12)
        assert result.returncode != 0, name
        assert (f"the certificate in {pkcs12} (CN=Throwaway {name.title()}) cannot sign programs: it lacks the "
                f"code-signing extended key usage") in result.stderr, name
        assert f"its extended key usage: {usages}\n" in result.stderr, name
        assert f"signing {program} failed" in result.stderr, name
        assert "throw away" not in result.stdout + result.stderr, name
        assert program.read_bytes() == PATCH_EXE.read_bytes(), name
    assert [p.name for p in tmp_path.iterdir()] == ["patch.exe"]


def test_certificate_out_of_its_time_is_refused_naming_its_dates(kit, tmp_path):
    program = tmp_path / "patch.exe"
    shutil.copyfile(PATCH_EXE, program)
    for name, verdict in [
        ("expired", "has expired: it is valid from 2020-01-01 00:00:00 UTC until 2021-01-01 00:00:00 UTC"),
        ("future", "is not valid yet: it is valid from 2099-01-01 00:00:00 UTC until 2099-12-31 12:00:00 UTC"),
    ]:
        pkcs12 = kit.folder / f"{name}.p12"
        expected = f"sign: the certificate in {pkcs12} (CN=Throwaway {name.title()}) {verdict}; Windows rejects"
        for args in [(program, pkcs12, kit.password), ("--check", pkcs12, kit.password)]:
            result = subprocess.run([SIGN, *args], capture_output=True, text=True, timeout=60)
            assert result.returncode == 1, (name, args[0])
            assert result.stderr.startswith(expected), result.stderr
        assert program.read_bytes() == PATCH_EXE.read_bytes(), name


def test_check_alone_takes_a_fit_certificate_and_refuses_the_others(kit):
    wrong = kit.folder / "wrong-password"
    wrong.write_text("not it\n")
    for pkcs12, password, refusal in [
        (kit.pkcs12, kit.password, None),
        (kit.pkcs12, wrong, f"cannot read the certificate in {kit.pkcs12} with the password in {wrong}"),
        (kit.folder / "server.p12", kit.password, "cannot sign programs"),
        (kit.folder / "missing.p12", kit.password, f"cannot read {kit.folder / 'missing.p12'}"),
    ]:
        result = subprocess.run([SIGN, "--check", pkcs12, password], capture_output=True, text=True, timeout=60)
        assert result.returncode == (1 if refusal else 0), result.stderr
        assert result.stdout == ""
        if refusal:
            assert result.stderr.splitlines()[-1].startswith("sign: ") and refusal in result.stderr
            assert "it is left as it was" not in result.stderr  # no program was named


def inspect(program, *args):
    return subprocess.run([REPO / "scripts" / "inspect", program, *args], capture_output=True, text=True,
                          timeout=120)


def test_inspection_names_the_signer_and_catches_a_change(signed, kit, tmp_path):
    for ca, verdict in [(("--ca", str(kit.ca)), f"verifies against {kit.ca}"),
                        ((), "does not verify against the system authorities (Certificate not found in local "
                             "repository: self-signed certificate in certificate chain); for a certificate from a "
                             "private authority name it with --ca FILE")]:
        result = inspect(signed, *ca)
        assert result.returncode == 0, result.stdout + result.stderr
        assert re.search(r"^signature: signed by /CN=Throwaway Vendor, digest SHA256, time stamp \S.*$",
                         result.stdout, re.M), result.stdout
        assert f"\nsignature: {verdict}\n" in result.stdout
    changed = tmp_path / "patch.exe"
    data = bytearray(signed.read_bytes())
    data[2] ^= 0x01  # in the DOS header: the payload stays intact
    changed.write_bytes(data)
    result = inspect(changed, "--ca", str(kit.ca))
    assert result.returncode == 1, result.stdout + result.stderr
    assert "\nsignature: DOES NOT MATCH the program: it was changed after signing\n" in result.stdout


def test_the_release_gate_fails_what_is_not_signed_or_does_not_verify(signed, kit, tmp_path):
    expired = tmp_path / "expired.exe"  # signed as scripts/sign no longer would
    subprocess.run(["osslsigncode", "sign", "-pkcs12", kit.folder / "expired.p12", "-readpass", kit.password,
                    "-h", "sha256", "-in", PATCH_EXE, "-out", expired], check=True, capture_output=True, timeout=60)
    ca = ("--ca", str(kit.ca))
    for program, args, code, line in [
        (PATCH_EXE, (), 0, "signature: none (not signed)"),
        (PATCH_EXE, ("--signed",), 1, "signature: none (not signed); NOT SIGNED, and --signed requires a signature"),
        (signed, ("--signed", *ca), 0, f"signature: verifies against {kit.ca}"),
        (signed, ("--signed",), 1, "signature: does not verify against the system authorities (Certificate not "
                                   "found in local repository: self-signed certificate in certificate chain)"),
        (expired, ca, 1, f"signature: does not verify against {kit.ca} (certificate has expired)"),
        (expired, ("--signed", *ca), 1, f"signature: does not verify against {kit.ca} (certificate has expired)"),
    ]:
        result = inspect(program, *args)
        assert result.returncode == code, (program.name, args, result.stdout + result.stderr)
        assert re.search(f"^{re.escape(line)}", result.stdout, re.M), (args, result.stdout)
