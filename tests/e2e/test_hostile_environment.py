"""The run against a hostile environment and a damaged program: a link planted
at a temporary name, a damaged resource directory entry, a window picture
that cannot be drawn, a target folder too long for the shell."""

import shutil

import pytest

from harness import BOX_TITLE, PATCH_EXE, finish, wait_until
from langtexts import text
from payload import PAYLOAD_FILES, PAYLOAD_IDS, assert_payload_written, payload_bytes
from pe_resources import flip_resource_entry_bit, raw_resource_bytes, replace_raw_resource
from test_run_sequence import CANNOT_CREATE, CONFIGURATOR, ENGLISH_US, FAILED, copy_program

PICTURE = "TFORM1_IMAGE1"


def long_folder(wine, length=1113):
    """A fresh folder below C: of short names whose Windows path, with its
    closing '\\', has about length characters: (that path, its Linux path)."""
    shutil.rmtree(wine.drive_c / "Long", ignore_errors=True)
    folder = "C:\\Long"
    while len(folder) + 1 < length:
        folder += "\\" + "d" * 8
    folder += "\\"
    return folder, wine.drive_c / folder[3:].replace("\\", "/")


@pytest.mark.parametrize("field", ["address", "size"])
def test_a_payload_entry_pointing_past_the_program_is_a_damaged_payload_file(wine, field):
    """Bit 28 of the configurator's resource entry flipped: the files before it
    are written, the run stops there with error 2 and its path, its old file stays."""
    index = PAYLOAD_FILES.index(CONFIGURATOR)
    installer = copy_program(wine, "DamagedEntry", "patch.exe", PATCH_EXE)
    flip_resource_entry_bit(installer, PAYLOAD_IDS[CONFIGURATOR], field, 28)
    target = wine.drive_c / "DamagedEntryTarget"
    shutil.rmtree(target, ignore_errors=True)
    target.mkdir()
    (target / CONFIGURATOR).write_bytes(b"old configurator")

    run = wine.run(exe=installer, args=["-update", r"C:\DamagedEntryTarget"])
    assert run.wait_box() == CANNOT_CREATE + "\r\n\r\n" + r"C:\DamagedEntryTarget" + "\\" + CONFIGURATOR
    run.answer_ok()
    assert run.wait_box() == text(FAILED, ENGLISH_US) + " (2)"
    run.answer_ok()
    assert finish(run) == 2  # the outcome code
    for name in PAYLOAD_FILES[:index]:
        assert (target / name.replace("\\", "/")).read_bytes() == payload_bytes(name), name
    assert (target / CONFIGURATOR).read_bytes() == b"old configurator"
    assert not list(target.rglob("*.tmp"))


def test_a_language_store_entry_pointing_past_the_program_is_a_missing_store(wine):
    installer = copy_program(wine, "DamagedStore", "patch.exe", PATCH_EXE)
    flip_resource_entry_bit(installer, 4000, "address", 28)
    target = wine.drive_c / "DamagedStoreTarget"
    shutil.rmtree(target, ignore_errors=True)
    run = wine.run(exe=installer, args=["-update", r"C:\DamagedStoreTarget"])
    assert run.wait_box() == "Resource 4000 not found"
    wine.key("Return", window_title="^patch$", pid=run.pid)
    assert finish(run) == 1
    assert not target.exists()


def undecodable_picture(installer):
    replace_raw_resource(installer, PICTURE, raw_resource_bytes(installer, PICTURE)[:33] + bytes(64))


@pytest.mark.win32
@pytest.mark.parametrize("mode, damage, env", [
    ("-update", None, {"WINEDLLOVERRIDES": "mscoree,mshtml=;gdiplus=d"}),
    ("-silent", undecodable_picture, {}),
    ("-update", lambda installer: flip_resource_entry_bit(installer, PICTURE, "address", 28), {}),
], ids=["gdiplus-unavailable", "undecodable-silent", "entry-pointing-past-the-program"])
def test_a_picture_that_cannot_be_drawn_leaves_the_window_without_it(wine, mode, damage, env):
    """The window shows, the work is done and the run ends, without a box."""
    installer = copy_program(wine, "Picture", "patch.exe", PATCH_EXE)
    if damage:
        damage(installer)
    target = wine.drive_c / "PictureTarget" if mode == "-update" else wine.desktop / "Orvel Configurator"
    shutil.rmtree(target, ignore_errors=True)
    args = [mode, r"C:\PictureTarget"] if mode == "-update" else [mode]
    try:
        run = wine.run(exe=installer, args=args, env=env)
        wait_until(lambda: wine.windows(BOX_TITLE, run.pid), 30, "the progress window")
        assert finish(run) == 0
        assert run.boxes() == []
        assert_payload_written(target)
    finally:
        shutil.rmtree(target, ignore_errors=True)


def test_a_target_past_260_characters_launches_the_configurator(wine):
    """About 300 characters of long names: too long for the shell, whose short
    form starts the configurator, in the target folder."""
    shutil.rmtree(wine.drive_c / "Long", ignore_errors=True)
    name = "Orvel Configurator Target Folder Number "
    folder = "C:\\Long\\" + "\\".join(name + str(i) for i in range(6)) + "\\"
    assert 270 < len(folder + CONFIGURATOR) < 330
    target = wine.drive_c / folder[3:].replace("\\", "/")
    run = wine.run(args=["-update", folder])
    assert finish(run) == 0
    assert run.boxes() == []
    assert_payload_written(target)
    # The configurator, under its short name, is the one program left running.
    assert wine.current_folders(".exe") == [target]


def test_a_target_too_long_for_the_shell_ends_normally_after_its_update(wine):
    """The shell is not handed the configurator's path (Wine's crashes on it);
    Wine 8 cannot start a program from such a path any other way either, so
    the run ends as after any launch, its files written."""
    folder, target = long_folder(wine)
    run = wine.run(args=["-update", folder])
    assert finish(run) == 0
    assert run.boxes() == []
    assert_payload_written(target)


def test_a_box_that_names_a_long_path_is_read_whole(wine, file_holder):
    """Wine's trace cuts the box's text short; the test still compares all of it."""
    folder, target = long_folder(wine)
    target.mkdir(parents=True)
    held = target / "memmgr.dll"
    held.write_bytes(b"in use")
    file_holder(held)
    run = wine.run(args=["-update", folder])
    box = run.wait_box()
    assert box.truncated
    assert box == CANNOT_CREATE + "\r\n\r\n" + folder + "memmgr.dll"
    run.answer_ok()
    assert run.wait_box() == text(FAILED, ENGLISH_US) + " (2)"
    run.answer_ok()
    assert finish(run) == 2  # the outcome code
    assert held.read_bytes() == b"in use"
