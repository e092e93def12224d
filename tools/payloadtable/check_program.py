#!/usr/bin/env python3
"""check_program.py PROGRAM PAYLOAD_JSON LANG_IMAGE [LIMIT]

Run after each link of patch.exe, before signing. Fails, naming the file,
when a payload resource in PROGRAM differs from what payload.json says the
build stored in the program's table (size, digest, total), or when the
language store differs from LANG_IMAGE: a program that would fail for every
user is never left as built. Then prints the size report: the program's own
code and data (every section but the resources, with the headers), which no
payload or text change can move, before and after the padding to pages, and
the resources apart. With LIMIT, fails when the code and data before the
padding pass LIMIT bytes."""

import struct
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "pe"))
from payload_table import LANG_STORE_RESOURCE, load_description, payload_digest  # noqa: E402
from pe_image import RT_RCDATA, MissingResource, optional_header, resource, section_table  # noqa: E402


class Mismatch(Exception):
    pass


def resource_bytes(data, res_id):
    try:
        offset, size = resource(data, RT_RCDATA, res_id)
    except MissingResource:
        return None
    return data[offset:offset + size]


def check_payload(data, description):
    total = 0
    for entry in description["files"]:
        content = resource_bytes(data, entry["resource"])
        stored = f"{entry['size']} bytes, digest {entry['xxh64']}"
        if content is None:
            raise Mismatch(f"resource {entry['resource']} ({entry['path']}) is missing; the build stored {stored}")
        found = f"{len(content)} bytes, digest {payload_digest(content):016x}"
        if found != stored:
            raise Mismatch(f"resource {entry['resource']} holds {found}, but the build stored {stored} for "
                           f"{entry['path']} (from {description['root']}): the file changed during the build, "
                           f"build again")
        total += len(content)
    if total != description["total"]:
        raise Mismatch(f"the payload resources hold {total} bytes, the build stored a total of {description['total']}")
    return total


def check_lang(data, image):
    content = resource_bytes(data, LANG_STORE_RESOURCE)
    if content != image.read_bytes():
        raise Mismatch(f"resource {LANG_STORE_RESOURCE} differs from the language store {image}")
    return len(content)


def code_and_data_size(data):
    """The headers and every section but the resources, as laid down before the file alignment pads each
    to a page (which Wine needs to map the image), and as they take the file once padded. The first moves
    with every change of the code; the second only a page at a time."""
    optional, optional_size, count = optional_header(data)
    padded_headers = struct.unpack_from("<I", data, optional + 60)[0]
    own = [s for s in section_table(data) if s.name.rstrip(b"\0") != b".rsrc"]
    laid_down = optional + optional_size + 40 * count + sum(min(s.vsize, s.raw_size) for s in own)
    return laid_down, padded_headers + sum(s.raw_size for s in own)


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__.strip().splitlines()[0], file=sys.stderr)
        return 2
    program, description, image = Path(argv[1]), load_description(argv[2]), Path(argv[3])
    limit = int(argv[4]) if len(argv) == 5 and argv[4] else None
    data = program.read_bytes()
    try:
        payload = check_payload(data, description)
        texts = check_lang(data, image)
    except Mismatch as error:
        print(f"{program.name}: {error}", file=sys.stderr)
        return 1
    code, padded = code_and_data_size(data)
    limit_text = f", limit {limit}" if limit else ""
    print(f"{program.name}: {len(data)} bytes: code and data {code} bytes ({padded} padded to pages{limit_text}); "
          f"resources {len(data) - padded} bytes, of which payload {payload} and language texts {texts}")
    if limit and code > limit:
        print(f"{program.name}: its code and data take {code} bytes, more than the limit of {limit} bytes. The "
              f"link map beside the program ({program.name}.map) shows what each library member adds.",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
