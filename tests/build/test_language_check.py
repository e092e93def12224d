"""langtool check on the shipped texts with a translator's new language
appended, as a vendor adds one: each slip that loads without complaint is a
warning with the file and line, and the check exits 1; the new language is
named like the shipped ones."""

import subprocess
from pathlib import Path

import pytest

REPO = Path(__file__).resolve().parents[2]
LANGTOOL = REPO / "out" / "host" / "langtool"
SHIPPED = (REPO / "resources" / "lang" / "patch_texts.lng").read_text(encoding="utf-8")

# The program's six texts in Czech, as a translator hands them over.
CZECH = {
    1083833566: "Soubory budou zkopírovány do složky:",
    1658107828: "Pokračovat?",
    1174317944: "Instalace selhala",
    685903231: "Instalace je dokončena.",
    41378447: "Kopírování souborů...",
    1879813897: "Nelze odstranit soubor:",
}


def item(text_id, lcid, text):
    return f"|||BlockName=Item\nItemID={text_id}\nItemLCID={lcid}\nLocalText=\n{text}\n|||\n\n"


def check(tmp_path, translation):
    source = tmp_path / "patch_texts.lng"
    source.write_text(SHIPPED.rstrip("\n") + "\n\n" + "".join(item(*entry) for entry in translation),
                      encoding="utf-8")
    if not LANGTOOL.is_file():
        pytest.fail(f"{LANGTOOL} is missing: run scripts/build first")
    run = subprocess.run([LANGTOOL, "check", source], capture_output=True, text=True, timeout=60)
    return source, SHIPPED.count("\n") + 2, run


def test_a_complete_translation_is_clean_and_named(tmp_path):
    _, _, run = check(tmp_path, [(text_id, 1029, text) for text_id, text in CZECH.items()])
    assert run.returncode == 0, run.stdout + run.stderr
    assert "\n  1029  Czech (Czech Republic)\n" in run.stdout


def test_each_slip_is_a_warning_with_its_line(tmp_path):
    texts = dict(CZECH)
    texts[1174317944] = "Instalace selhala s kódem %d"  # the program adds " (code)" itself
    texts[685903231] = ""
    del texts[41378447]
    translation = [(text_id, 1029, text) for text_id, text in texts.items()]
    translation += [(1234, 1029, "Navíc"), (1083833566, 4242, "Typo")]
    source, first, run = check(tmp_path, translation)
    assert run.returncode == 1, run.stdout + run.stderr
    at = {(text_id, lcid): first + 7 * n for n, (text_id, lcid, _) in enumerate(translation)}  # each item's line
    warnings = [line for line in run.stdout.splitlines() if ": warning: " in line]
    expected = [
        (at[1174317944, 1029] + 4, '"%d" shows as it stands'),
        (at[685903231, 1029] + 3, "the text is empty"),
        (at[1234, 1029], "text 1234 is none the program shows"),
        (at[1234, 1029], "text 1234 is missing in 2057 English (United Kingdom), 1033 English (United States)"),
        (at[1083833566, 4242] + 2, "ItemLCID 4242 is no Windows language"),
    ]
    for line, message in expected:
        assert any(w.startswith(f"{source}: line {line}: warning: {message}") for w in warnings), (line, message,
                                                                                                   warnings)
    # The shipped texts the file lacks somewhere: the one the translation dropped, and in the typo's language
    # every text but the one given there.
    missing = [w for w in warnings if "is missing in" in w and "1234" not in w]
    assert any("text 41378447 is missing in 1029 Czech (Czech Republic), 4242, which the file has" in w
               for w in missing), missing
    assert len(missing) == len(CZECH) - 1
    assert run.stdout.endswith(f"{len(warnings)} warnings\n")
