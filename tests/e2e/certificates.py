"""Certificates made up for the tests that sign: a throwaway authority, a
vendor's PKCS #12 file with its password file, certificates a vendor may hand
over by mistake, and a time-stamp signer."""

import subprocess
from types import SimpleNamespace


def openssl(folder, *args):
    subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True, timeout=60)


def make_certificate(folder, name, subject, extensions, dates=None):
    """A P-256 key and its certificate, issued by the throwaway CA (ca.pem),
    valid for two days from now or between the two dates (YYYYMMDDHHMMSSZ)."""
    (folder / f"{name}.ext").write_text("\n".join(extensions) + "\n")
    openssl(folder, "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
            "-keyout", f"{name}.key", "-out", f"{name}.csr", "-subj", f"/CN={subject}")
    if not dates:
        openssl(folder, "x509", "-req", "-in", f"{name}.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-CAcreateserial", "-days", "2", "-extfile", f"{name}.ext", "-out", f"{name}.pem")
        return
    # Only the authority's command takes dates of one's choosing.
    (folder / "ca.cnf").write_text("[ca]\ndefault_ca = throwaway\n[throwaway]\ndatabase = ca.index\n"
                                   "new_certs_dir = .\nserial = ca.serial\ndefault_md = sha256\n"
                                   "policy = any\n[any]\ncommonName = supplied\n")
    (folder / "ca.index").touch()
    if not (folder / "ca.serial").exists():
        (folder / "ca.serial").write_text("1000\n")
    openssl(folder, "ca", "-batch", "-notext", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile", "ca.key",
            "-in", f"{name}.csr", "-startdate", dates[0], "-enddate", dates[1], "-extfile", f"{name}.ext",
            "-out", f"{name}.pem")


def make_kit(folder):
    """The authority (ca.pem), vendor.p12 with its password file, and beside them
    second.p12 (another vendor), server.p12, plain.p12, expired.p12, future.p12
    and the time-stamp signer's files (tsa.cnf)."""
    openssl(folder, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
            "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Throwaway CA",
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign")
    for name in ["vendor", "second"]:
        make_certificate(folder, name, f"Throwaway {name.title()}", [
            "basicConstraints=critical,CA:FALSE", "keyUsage=critical,digitalSignature",
            "extendedKeyUsage=codeSigning"])
    make_certificate(folder, "tsa", "Throwaway Time Stamps", [
        "basicConstraints=critical,CA:FALSE", "keyUsage=critical,digitalSignature",
        "extendedKeyUsage=critical,timeStamping"])
    # Certificates a vendor may hand over by mistake: one for a web server, one
    # that names no purpose at all.
    make_certificate(folder, "server", "Throwaway Server", [
        "basicConstraints=critical,CA:FALSE", "keyUsage=critical,digitalSignature",
        "extendedKeyUsage=serverAuth"])
    make_certificate(folder, "plain", "Throwaway Plain", ["basicConstraints=critical,CA:FALSE"])
    # And code-signing certificates out of their time.
    for name, dates in [("expired", ("20200101000000Z", "20210101000000Z")),
                        ("future", ("20990101000000Z", "20991231120000Z"))]:
        make_certificate(folder, name, f"Throwaway {name.title()}", [
            "basicConstraints=critical,CA:FALSE", "keyUsage=critical,digitalSignature",
            "extendedKeyUsage=codeSigning"], dates)
    password = folder / "password"
    password.write_text("throw away\n")  # as `echo` writes it
    for name in ["vendor", "second", "server", "plain", "expired", "future"]:
        openssl(folder, "pkcs12", "-export", "-inkey", f"{name}.key", "-in", f"{name}.pem", "-certfile", "ca.pem",
                "-out", f"{name}.p12", "-passout", f"file:{password}")
    (folder / "tsa.cnf").write_text(
        "[tsa]\ndefault_tsa = throwaway\n[throwaway]\n"
        f"serial = {folder / 'tsa.serial'}\nsigner_cert = {folder / 'tsa.pem'}\n"
        f"signer_key = {folder / 'tsa.key'}\ncerts = {folder / 'ca.pem'}\nsigner_digest = sha256\n"
        "default_policy = 1.3.6.1.4.1.55555.1\ndigests = sha256, sha384, sha512, sha1\n"
        "ess_cert_id_alg = sha256\n")
    return SimpleNamespace(folder=folder, ca=folder / "ca.pem", pkcs12=folder / "vendor.p12",
                           password=password)
