"""The installer's run as a user sees it: message boxes, files, processes and
the exit code, for each run mode and target."""

import getpass
import shutil
import time

import pytest

from harness import PATCH_EXE, finish, wait_until
from pe_resources import renumber_raw_resource
from langtexts import text
from payload import assert_payload_written, payload_bytes

INTRO, QUESTION, FAILED, DONE = 1083833566, 1658107828, 1174317944, 685903231
CANNOT_CREATE = "zzzNie można utworzyć pliku"
ENGLISH_US, ENGLISH_UK, POLISH = 1033, 2057, 1045
DESKTOP_TARGET = rf"C:\users\{getpass.getuser()}\Desktop\Orvel Configurator" + "\\"
CONFIGURATOR = "Orvel Configurator.exe"


def question(target, label="", lcid=ENGLISH_US):
    prefix = f"[{label}] " if label else ""
    return text(INTRO, lcid) + "\r\n" + prefix + target + "\r\n\r\n" + text(QUESTION, lcid)


def running(wine, fragment):
    return [p for p in wine.windows_processes() if fragment.lower() in p.lower()]


@pytest.fixture
def clean_desktop(wine):
    target = wine.desktop / "Orvel Configurator"
    shutil.rmtree(target, ignore_errors=True)
    yield target
    shutil.rmtree(target, ignore_errors=True)


def start_demo_configurator(wine, folder_name):
    folder = wine.drive_c / folder_name
    folder.mkdir(exist_ok=True)
    (folder / CONFIGURATOR).write_bytes(payload_bytes(CONFIGURATOR))
    wine.start_program(folder / CONFIGURATOR)
    wait_until(lambda: running(wine, folder_name + "\\"), 30, "the configurator to run")
    # A window that shows up later takes the keyboard focus from the installer's box.
    wait_until(lambda: wine.xdotool("search", "--onlyvisible", "--name", "^Orvel Configurator$").stdout.strip(),
               30, "the configurator's window")


def test_interactive_no_device_answered_no_ends_at_once(wine, clean_desktop):
    start_demo_configurator(wine, "Running")
    run = wine.run()
    assert run.wait_box() == question(DESKTOP_TARGET)
    run.answer_no()
    answered = time.monotonic()
    assert finish(run) == 0
    assert time.monotonic() - answered < 3  # no pause after a refusal
    assert not clean_desktop.exists()
    assert run.boxes() == [question(DESKTOP_TARGET)]
    assert running(wine, "C:\\Running\\")  # nothing was ended


def test_interactive_yes_writes_reports_and_launches(wine, clean_desktop, tmp_path):
    run = wine.run()
    assert run.wait_box() == question(DESKTOP_TARGET)
    run.answer_yes()
    assert run.wait_box() == text(DONE, ENGLISH_US)
    assert_payload_written(clean_desktop)
    run.answer_ok()
    assert finish(run) == 0
    assert running(wine, r"Desktop\Orvel Configurator\Orvel Configurator.exe")


def test_removable_device_with_setup_folder_is_the_target(wine, tmp_path):
    device = tmp_path / "device"
    (device / "Setup" / "Configurator").mkdir(parents=True)
    (device / "Setup" / "Configurator" / CONFIGURATOR).write_bytes(b"old")
    wine.add_removable_drive("e", device, "KestrelBox3")
    try:
        run = wine.run()
        assert run.wait_box() == question(r"e:\Setup\Configurator" + "\\", "KestrelBox3")
        run.answer_no()
        assert finish(run) == 0
    finally:
        wine.remove_drive("e")


def test_removable_device_without_configurator_gets_the_default_folder(wine, tmp_path):
    wine.add_removable_drive("f", tmp_path / "device", "ORVEL ONE")
    try:
        run = wine.run()
        assert run.wait_box() == question("f:\\Configurator\\", "ORVEL ONE")
        run.answer_no()
        assert finish(run) == 0
    finally:
        wine.remove_drive("f")


def test_update_into_a_folder_asks_and_reports_nothing(wine):
    target = wine.drive_c / "Tools"
    shutil.rmtree(target, ignore_errors=True)
    run = wine.run(args=["-UPDATE", r"C:\Tools"])
    assert finish(run) == 0
    assert run.boxes() == []
    assert_payload_written(target)
    assert running(wine, r"C:\Tools\Orvel Configurator.exe")
    # started in its own folder, not in ours
    assert wine.current_folders(r"C:\Tools\Orvel Configurator.exe") == [target]


def test_update_without_folder_uses_detection(wine, clean_desktop):
    run = wine.run(args=["-update"])
    assert finish(run) == 0
    assert run.boxes() == []
    assert_payload_written(clean_desktop)
    assert running(wine, r"Desktop\Orvel Configurator\Orvel Configurator.exe")


def test_slash_update_is_an_interactive_run(wine, clean_desktop):
    run = wine.run(args=["/update", r"C:\Tools"])
    assert run.wait_box() == question(DESKTOP_TARGET)
    run.answer_no()
    assert finish(run) == 0


def test_silent_failure_shows_only_the_windows_own_box(wine, clean_desktop, file_holder):
    clean_desktop.mkdir()
    held = clean_desktop / "memmgr.dll"
    held.write_bytes(b"in use")
    holder = file_holder(held)
    run = wine.run(args=["-silent"])
    box = run.wait_box()
    assert box == CANNOT_CREATE + "\r\n\r\n" + DESKTOP_TARGET + "memmgr.dll"
    run.answer_ok()
    assert finish(run) == 0
    assert run.boxes() == [box]
    assert not running(wine, r"Desktop\Orvel Configurator\Orvel Configurator.exe")
    holder.kill()


def test_running_programs_are_ended_before_writing(wine):
    start_demo_configurator(wine, "Running")
    folder = wine.drive_c / "Running"
    (folder / "Orvel Move Files.exe").write_bytes(payload_bytes("Orvel Move Files.exe"))
    wine.start_program(folder / "Orvel Move Files.exe")
    wait_until(lambda: len(running(wine, "C:\\Running\\")) == 2, 30, "both programs to run")
    target = wine.drive_c / "Fresh"
    shutil.rmtree(target, ignore_errors=True)
    run = wine.run(args=["-update", r"C:\Fresh"])
    assert finish(run) == 0
    assert_payload_written(target)
    assert not running(wine, "C:\\Running\\")


@pytest.mark.parametrize("args", [['"-update', "zażółć", '"'], ["-" + "x" * 30000], ["x", "-silent"]],
                         ids=["quotes-and-non-ascii", "30000-characters", "switch-second"])
def test_any_other_command_line_is_an_interactive_run(wine, clean_desktop, args):
    run = wine.run(args=args)
    assert run.wait_box() == question(DESKTOP_TARGET)
    run.answer_no()
    assert finish(run) == 0


@pytest.mark.parametrize("lang, lcid", [("pl_PL.UTF-8", POLISH), ("fr_FR.UTF-8", ENGLISH_UK)])
def test_texts_follow_the_users_locale(wine, clean_desktop, lang, lcid):
    wine.ensure_locale(lang)
    run = wine.run(env={"LANG": lang, "LC_ALL": lang})
    assert run.wait_box() == question(DESKTOP_TARGET, lcid=lcid)
    run.answer_no()
    assert finish(run) == 0


def test_an_error_that_escapes_the_run_is_shown_and_exits_with_1(wine, clean_desktop):
    broken = wine.drive_c / "broken" / "patch.exe"
    broken.parent.mkdir(exist_ok=True)
    shutil.copyfile(PATCH_EXE, broken)
    renumber_raw_resource(broken, 4000, 4001)
    run = wine.run(exe=broken)
    assert run.wait_box() == "Resource 4000 not found"
    run.answer_ok()
    answered = time.monotonic()
    assert finish(run) == 1
    assert time.monotonic() - answered < 3  # no pause
    assert not clean_desktop.exists()
