"""scripts/inspect PROGRAM [--ca FILE] [--signed]: what a built patch.exe
holds, read from the program itself: its version, the languages of its
language store, the payload files its own table names with their sizes and
whether each still has the digest the build stored for it, its signature, and
whether it matches the SHA-256 file beside it. Exits 1 when anything it holds
is not intact; with --signed, the gate a release script runs, also when the
program is not signed or its signature does not verify."""

import argparse
import hashlib
import mmap
import re
import signal
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(REPO / "tools" / "pe"), str(REPO / "tools" / "payloadtable")]
import pe_image  # noqa: E402
import program_table  # noqa: E402
from pe_image import CERTIFICATE_TABLE, RT_RCDATA, ImageError  # noqa: E402
from payload_table import LANG_STORE_RESOURCE as LANGUAGE_STORE, payload_digest  # noqa: E402

HOST = REPO / "out" / "host"


def host_tool(name):
    tool = HOST / name
    if not tool.is_file():
        raise ImageError(f"{tool} is missing: run scripts/build first")
    return tool


def run(*args):
    return subprocess.run([str(a) for a in args], capture_output=True, text=True, errors="replace")


def file_state(data, row):
    """The row's file as the program holds it: its state and its resource's size."""
    try:
        offset, size = pe_image.resource(data, RT_RCDATA, row.resource)
    except ImageError:
        return "missing", 0
    kept = size == row.size and payload_digest(bytes(data[offset:offset + size])) == row.digest
    return "intact" if kept else "damaged", size


def report_payload(data):
    """Prints one line a file of the program's own table; returns whether every file is intact."""
    table = program_table.read(data)
    states = [file_state(data, row) for row in table]
    print(f"payload: {len(table)} files, {sum(size for _, size in states)} bytes")
    for row, (state, size) in zip(table, states):
        print(f"  {state:8} {size:>12}  {row.resource}  {row.name}")
    intact = all(state == "intact" for state, _ in states)
    if not intact:
        print("payload: NOT INTACT: a damaged file no longer has the digest the build stored for it "
              "(a bad copy, or a build that embedded other files than it digested)")
    return intact


def report_languages(data, work):
    offset, size = pe_image.resource(data, RT_RCDATA, LANGUAGE_STORE)
    image = work / "store.lng2"
    image.write_bytes(data[offset:offset + size])
    result = run(host_tool("langtool"), "check", image)
    listing = result.stdout.split("\nlanguages:\n", 1)
    languages = re.findall(r"^  (\d+)  (.*)$", listing[1], re.M) if len(listing) == 2 else []
    if not languages:
        print(f"languages: the language store (resource {LANGUAGE_STORE}) does not load: "
              f"{result.stderr.replace(str(image), 'store').strip()}")
        return False
    print("languages: " + ", ".join(f"{lcid} {name}" for lcid, name in languages))
    return True


def verify_failure(result):
    """osslsigncode's reason for a signature that does not verify, e.g. "certificate has expired"."""
    for pattern, text in [(r"^\s*Error: (.*)$", result.stdout), (r"Verify error: (.*)$", result.stderr)]:
        found = re.search(pattern, text, re.M)
        if found:
            return found.group(1).strip()
    lines = [line.strip() for line in (result.stderr + result.stdout).splitlines() if line.strip()]
    return lines[-1] if lines else f"osslsigncode exited with {result.returncode}"


def report_signature(path, data, ca, required):
    """Prints who signed the program and whether the signature holds; returns
    whether that passes. A signature that does not verify without --ca may only
    lack a private authority: a note, unless a signature is required."""
    if not pe_image.data_directory(data, CERTIFICATE_TABLE)[0]:
        print("signature: none (not signed)" + ("; NOT SIGNED, and --signed requires a signature" if required else ""))
        return not required
    authority = ["-CAfile", ca, "-TSA-CAfile", ca] if ca else []
    result = run("osslsigncode", "verify", "-in", path, *authority)
    signer = re.search(r"Signer's certificate:\s*-+\s*Signer #0:\s*Subject: (.*)", result.stdout)
    digest = re.search(r"^Message digest algorithm\s*:\s*(\S+)", result.stdout, re.M)
    stamped = re.search(r"^\s*Timestamp time: (.*)$", result.stdout, re.M)
    print(f"signature: signed by {signer.group(1) if signer else 'an unknown signer'}, "
          f"digest {digest.group(1) if digest else 'unknown'}, "
          f"{'time stamp ' + stamped.group(1) if stamped else 'no time stamp'}")
    if result.returncode == 0:
        print(f"signature: verifies against {ca or 'the system authorities'}")
        return True
    if "MISMATCH" in result.stdout:
        print("signature: DOES NOT MATCH the program: it was changed after signing")
        return False
    hint = "" if ca else "; for a certificate from a private authority name it with --ca FILE"
    print(f"signature: does not verify against {ca or 'the system authorities'} ({verify_failure(result)}){hint}")
    return not ca and not required


def report_sha256(path, data):
    actual = hashlib.sha256(data).hexdigest()
    listing = path.with_name(path.name + ".sha256")
    if not listing.is_file():
        print(f"sha256: {actual} (no {listing.name} beside it)")
        return True
    recorded = re.match(r"^([0-9a-fA-F]{64}) [ *]" + re.escape(path.name) + r"$", listing.read_text().strip())
    if recorded and recorded.group(1).lower() == actual:
        print(f"sha256: {actual}, as {listing.name} records")
        return True
    print(f"sha256: {actual}, DIFFERS from {listing.name}")
    return False


def inspect(path, ca, signed):
    with open(path, "rb") as file, mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ) as data:
        bits = pe_image.bits(data)
        print(f"{path}: {bits}-bit Windows program, {len(data)} bytes")
        print(f"version: {pe_image.file_version(data)}")
        with tempfile.TemporaryDirectory(prefix="inspect.") as work:
            languages = report_languages(data, Path(work))
            payload = report_payload(data)
        signature = report_signature(path, data, ca, signed)
        sha256 = report_sha256(path, data)
    return languages and payload and signature and sha256


def main():
    parser = argparse.ArgumentParser(prog="scripts/inspect", description=__doc__.split("\n\n")[0])
    parser.add_argument("program", type=Path, help="a built patch.exe, e.g. out/win32/patch.exe")
    parser.add_argument("--ca", metavar="FILE",
                        help="the certificate (PEM) of the authority that issued the signing certificate, "
                             "when it is not among the system's")
    parser.add_argument("--signed", action="store_true",
                        help="the release gate: also fail when the program is not signed or its signature does "
                             "not verify")
    args = parser.parse_args()
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # `| head` ends the listing quietly
    try:
        if not args.program.is_file():
            raise ImageError("no such file")
        if args.program.stat().st_size == 0:
            raise ImageError("empty file")
        return 0 if inspect(args.program, args.ca, args.signed) else 1
    except (ImageError, struct.error, IndexError) as e:
        print(f"inspect: {args.program}: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
