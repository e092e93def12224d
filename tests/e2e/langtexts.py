"""Reads the shipped language texts from the text form, so tests compare what
the program shows with what the language file says, not with a copy."""

from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
LANG_DIR = REPO / "resources" / "lang"


def read_items(path):
    """(ItemID, ItemLCID) -> text, first occurrence winning, as the store looks up."""
    lines = path.read_bytes().decode("utf-8-sig").splitlines()
    items, block, current, i = {}, "", None, 0
    while i < len(lines):
        key, _, value = lines[i].partition("=")
        i += 1
        if key in ("|||BlockName", "\u010f\u00bb\u017c|||BlockName"):
            block = value
            if block == "Item":
                current = {}
                items.setdefault(len(items), current)
            continue
        if block != "Item" or current is None:
            continue
        if key == "LocalText":
            text = []
            while lines[i] != "|||":
                text.append(lines[i])
                i += 1
            i += 1
            current["LocalText"] = "\r\n".join(text)
        elif key in ("ItemID", "ItemLCID"):
            current[key] = int(value, 0)
    table = {}
    for item in items.values():
        table.setdefault((item.get("ItemID", 0) & 0xFFFFFFFF, item.get("ItemLCID", 0)), item.get("LocalText", ""))
    return table


def shipped_texts():
    files = sorted(LANG_DIR.glob("*.txt")) + sorted(LANG_DIR.glob("*.lng*"))
    table = {}
    for f in files:
        for k, v in read_items(f).items():
            table.setdefault(k, v)
    return table


def text(text_id, lcid):
    """What the store answers for a text: the language asked for, else English (United Kingdom)."""
    table = shipped_texts()
    return table.get((text_id, lcid), table.get((text_id, 2057), "%010d" % text_id))
