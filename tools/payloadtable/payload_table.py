"""The payload table and the files it names: read by the build (to embed the
files and generate the program's table), by the post-link check, by the tests
and by the benchmark, so that all of them agree on one list."""

import ctypes
import json
import mmap
import os
import re
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
TABLE = REPO / "installer" / "PayloadTable.txt"
ROW = re.compile(r"^(\d+) (\S.*)$")
LANG_STORE_RESOURCE = 4000  # kLangStoreResource of resources/ResourceIds.h, beside the payload

_xxhash = ctypes.CDLL("libxxhash.so.0")
_xxhash.XXH64.restype = ctypes.c_uint64
_xxhash.XXH64.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_uint64]


class PayloadError(Exception):
    """A table or a payload folder the build cannot use; the message says why."""


def payload_digest(content):
    """XXH64 with seed 0, as the program computes it (installer/PayloadDigest)."""
    return _xxhash.XXH64(content, len(content), 0)


def file_digest(path):
    """payload_digest of a file's bytes, hashed where they are mapped: a payload
    of a gigabyte is never copied into memory."""
    with open(path, "rb") as file:
        size = os.fstat(file.fileno()).st_size
        if size == 0:
            return payload_digest(b"")
        with mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_COPY) as mapped:
            view = (ctypes.c_char * size).from_buffer(mapped)
            try:
                return _xxhash.XXH64(ctypes.addressof(view), size, 0)
            finally:
                del view


def read_table(path=TABLE):
    """[(resource number, path with '\\' between folders)] in table order."""
    rows = []
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        m = ROW.match(line)
        if not m:
            raise PayloadError(f"{path}:{number}: expected a resource number, one space and a path: {line}")
        rows.append((int(m.group(1)), m.group(2)))
    ids = [res_id for res_id, _ in rows]
    if len(set(ids)) != len(ids):
        raise PayloadError(f"{path}: a resource number appears twice")
    return rows


def local_path(root, name):
    return Path(root) / name.replace("\\", "/")


def _case_hint(root, name):
    """The path that exists in root and differs from name in case only, if any."""
    found = Path(root)
    for part in name.split("\\"):
        matches = [p for p in found.iterdir() if p.name.lower() == part.lower()] if found.is_dir() else []
        if not matches:
            return None
        found = matches[0]
    return str(found.relative_to(root))


def _unusable(path):
    """Why the table's path cannot be embedded although something is there; None when it can."""
    if path.is_symlink() and not path.exists():
        return "is a link to nothing"
    if path.is_dir():
        return "is a folder"
    if not path.is_file():
        return "is not a regular file" if path.exists() else None
    try:
        with open(path, "rb") as file:
            file.read(1)
    except OSError as error:
        return f"cannot be read ({error.strerror})"
    return None


def _unlisted(root, listed):
    """The files below root that are not among the listed paths, in a stable order."""
    found = []
    for folder, folders, files in os.walk(root):
        folders.sort()
        for name in sorted(files):
            relative = (Path(folder) / name).relative_to(root).as_posix()
            if relative not in listed:
                found.append(relative)
    return found


def check_folder(root, rows):
    """Raises PayloadError naming every file of the table that root lacks or
    cannot give, and every file in it that the table does not list (it would
    not ship, and no one would notice)."""
    root = Path(root)
    if not root.is_dir():
        raise PayloadError(f"The payload folder {root} does not exist or is not a folder")
    missing, unusable = [], []
    listed = {name.replace("\\", "/") for _, name in rows}  # and those told apart by case alone
    for _, name in rows:
        path, shown = local_path(root, name), name.replace("\\", "/")
        reason = _unusable(path)
        if reason:
            unusable.append(f"{shown} {reason}")
        elif not path.is_file():
            hint = _case_hint(root, name)
            listed.add(hint)
            missing.append(shown + (f" (there is {hint}: names must match in case too)" if hint else ""))
    problems = []
    if missing:
        problems.append(f"The payload folder {root} lacks these payload files:\n  " + "\n  ".join(missing))
    if unusable:
        problems.append(f"In the payload folder {root}, these payload files cannot be embedded:\n  "
                        + "\n  ".join(unusable))
    unlisted = _unlisted(root, listed)
    if unlisted:
        problems.append(f"The payload folder {root} holds files that the payload table does not list, "
                        "so they would not ship (add them to the table, or take them out of the folder):\n  "
                        + "\n  ".join(unlisted))
    if problems:
        raise PayloadError("\n".join(problems))


def sizes(root, rows):
    return [local_path(root, name).stat().st_size for _, name in rows]


def describe(root, rows):
    """The table with each file's size and digest, and their total, as stored in payload.json."""
    files = []
    for res_id, name in rows:
        path = local_path(root, name)
        files.append({"path": name, "resource": res_id, "size": path.stat().st_size,
                      "xxh64": f"{file_digest(path):016x}"})
    return {"root": str(root), "files": files, "total": sum(f["size"] for f in files)}


def load_description(path):
    return json.loads(Path(path).read_text(encoding="utf-8"))
