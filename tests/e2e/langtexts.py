"""The shipped language texts, asked of the project's own reader (the host
langtool, which every Windows build needs), so tests compare what the program
shows with what the language file says, not with a copy or a second reader."""

import re
import subprocess
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
LANG_FILE = REPO / "resources" / "lang" / "patch_texts.lng"
LANGTOOL = REPO / "out" / "host" / "langtool"


def _langtool(*args):
    result = subprocess.run([LANGTOOL, *map(str, args)], capture_output=True, timeout=60)
    assert result.returncode in (0, 1), result.stderr.decode("utf-8", "replace")
    return result


def shipped_languages():
    """The LCIDs the shipped file holds texts in."""
    out = _langtool("check", LANG_FILE).stdout.decode("utf-8")
    listed = re.search(r"^languages:\n((?:  \d+  .*\n)*)", out, re.M)
    assert listed, out
    return {int(lcid) for lcid in re.findall(r"^  (\d+)  ", listed.group(1), re.M)}


def text(text_id, lcid):
    """What the store answers for a text: the language asked for, else English (United Kingdom)."""
    result = _langtool("text", LANG_FILE, text_id, lcid)
    assert result.returncode == 0, result.stderr.decode("utf-8", "replace")
    return result.stdout.decode("utf-8").removesuffix("\n")
