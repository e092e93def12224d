"""The installer's run as a user sees it: message boxes, files, processes and
the exit code, for each run mode and target."""

import getpass
import shutil
import time

import pytest

from harness import FIXTURES, PATCH_EXE, ProgramRun, finish, wait_until
from pe_resources import RT_VERSION, damage_raw_resource, renumber_raw_resource, renumber_resource
from langtexts import text
from payload import PAYLOAD_FILES, PAYLOAD_IDS, assert_payload_written, payload_bytes, replace_payload_file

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


@pytest.mark.quiet
@pytest.mark.parametrize("answer", [ProgramRun.answer_no, ProgramRun.answer_escape], ids=["no", "escape"])
def test_interactive_no_device_answered_other_than_yes_ends_at_once(wine, clean_desktop, answer):
    """Only Yes is consent: No, and Escape (which Wine answers with neither), end the run."""
    start_demo_configurator(wine, "Running")
    run = wine.run()
    assert run.wait_box() == question(DESKTOP_TARGET)
    answer(run)
    answered = time.monotonic()
    assert finish(run) == 0
    assert time.monotonic() - answered < 3  # no pause after a refusal
    assert not clean_desktop.exists()
    assert run.boxes() == [question(DESKTOP_TARGET)]
    assert running(wine, "C:\\Running\\")  # nothing was ended


@pytest.mark.win32
def test_interactive_yes_writes_reports_and_launches(wine, clean_desktop, tmp_path):
    run = wine.run()
    assert run.wait_box() == question(DESKTOP_TARGET)
    run.answer_yes()
    assert run.wait_box() == text(DONE, ENGLISH_US)
    assert_payload_written(clean_desktop)
    run.answer_ok()
    assert finish(run) == 0
    assert running(wine, r"Desktop\Orvel Configurator\Orvel Configurator.exe")


def test_interactive_failure_is_reported_with_its_code_and_launches_nothing(wine, clean_desktop, file_holder):
    clean_desktop.mkdir()
    held = clean_desktop / "memmgr.dll"
    held.write_bytes(b"in use")
    file_holder(held)
    run = wine.run()
    assert run.wait_box() == question(DESKTOP_TARGET)
    run.answer_yes()
    assert run.wait_box() == CANNOT_CREATE + "\r\n\r\n" + DESKTOP_TARGET + "memmgr.dll"
    run.answer_ok()
    assert run.wait_box() == text(FAILED, ENGLISH_US) + " (2)"
    run.answer_ok()
    assert finish(run) == 2
    assert len(run.boxes()) == 3  # no success box
    assert not running(wine, r"Desktop\Orvel Configurator\Orvel Configurator.exe")
    assert held.read_bytes() == b"in use"


def test_the_title_ends_in_0_0_0_0_without_a_version_resource(wine, clean_desktop):
    installer = copy_program(wine, "Unversioned", "patch.exe", PATCH_EXE)
    renumber_resource(installer, RT_VERSION, 1, 2)
    run = wine.run(exe=installer)
    assert run.wait_box() == question(DESKTOP_TARGET)
    assert wine.windows(r"^Unzip Orvel Configurator 0\.0\.0\.0$", run.pid)
    run.answer_no()
    assert finish(run) == 0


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


@pytest.mark.win32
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


@pytest.mark.win32
@pytest.mark.parametrize("access, share, outcome", [("rw", "none", 2), ("r", "rw", 1)],
                         ids=["cannot-create", "cannot-delete"])
def test_silent_failure_shows_no_box_and_exits_with_the_outcome_code(wine, clean_desktop, file_holder,
                                                                    access, share, outcome):
    """A file held without sharing can be neither deleted nor opened (2); one
    held without delete sharing cannot be deleted but is there (1)."""
    clean_desktop.mkdir()
    held = clean_desktop / "memmgr.dll"
    held.write_bytes(b"in use")
    holder = file_holder(held, access, share)
    run = wine.run(args=["-silent"])
    assert finish(run) == outcome
    assert held.read_bytes() == b"in use"
    assert run.boxes() == []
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


@pytest.mark.quiet
@pytest.mark.win32
def test_an_error_that_escapes_the_run_is_shown_and_exits_with_1(wine, clean_desktop):
    broken = wine.drive_c / "broken" / "patch.exe"
    broken.parent.mkdir(exist_ok=True)
    shutil.copyfile(PATCH_EXE, broken)
    renumber_raw_resource(broken, 4000, 4001)
    run = wine.run(exe=broken)
    assert run.wait_box() == "Resource 4000 not found"
    # No title is set yet: the box has the program's name as its caption. It
    # is mapped a moment after its trace line, longer under qemu.
    wait_until(lambda: wine.xdotool("search", "--onlyvisible", "--name", "^patch$").stdout.split(), 30,
               "the box captioned with the program's name")
    wine.key("Return", window_title="^patch$")
    answered = time.monotonic()
    assert finish(run) == 1
    assert time.monotonic() - answered < 3  # no pause
    assert not clean_desktop.exists()


def test_an_error_that_escapes_a_silent_run_shows_no_box_and_exits_with_1(wine, clean_desktop):
    broken = copy_program(wine, "broken", "patch.exe", PATCH_EXE)
    renumber_raw_resource(broken, 4000, 4001)
    run = wine.run(exe=broken, args=["-silent"])
    assert finish(run) == 1
    assert run.boxes() == []
    assert not clean_desktop.exists()


def copy_program(wine, folder, name, source):
    program = wine.drive_c / folder / name
    program.parent.mkdir(exist_ok=True)
    shutil.copyfile(source, program)
    return program


def test_an_installer_named_like_the_configurator_does_not_end_itself(wine):
    installer = copy_program(wine, "SelfNamed", CONFIGURATOR, PATCH_EXE)
    target = wine.drive_c / "SelfNamedTarget"
    shutil.rmtree(target, ignore_errors=True)
    run = wine.run(exe=installer, args=["-update", r"C:\SelfNamedTarget"])
    assert finish(run) == 0
    assert run.boxes() == []
    assert_payload_written(target)


@pytest.mark.parametrize("folder, written", [("C:/Slashed/a/b", "Slashed/a/b"), ("x", "Short/x")],
                         ids=["forward-slashes", "one-character"])
def test_a_target_folder_in_any_spelling_is_made(wine, folder, written):
    target = wine.drive_c / written
    shutil.rmtree(wine.drive_c / written.split("/")[0], ignore_errors=True)
    (wine.drive_c / "Short").mkdir(exist_ok=True)
    run = wine.run(args=["-update", folder], cwd=wine.drive_c / "Short")
    assert finish(run) == 0
    assert run.boxes() == []
    assert_payload_written(target)


def test_a_launcher_that_asks_for_a_hidden_window_still_gets_the_work_done(wine):
    launcher = copy_program(wine, "Launcher", "launch_hidden.exe", FIXTURES / "launch_hidden.exe")
    target = wine.drive_c / "HiddenStart"
    shutil.rmtree(target, ignore_errors=True)
    installer = "Z:" + str(PATCH_EXE).replace("/", "\\")
    run = wine.run(exe=launcher, args=[installer, "-update", r"C:\HiddenStart"])
    assert finish(run) == 0
    assert_payload_written(target)


def test_a_run_killed_mid_file_leaves_each_file_old_absent_or_whole(wine):
    """The first file is made large, so the kill lands while it is written; a
    later run then writes everything and leaves no temporary file behind."""
    first, *others = PAYLOAD_FILES
    big_bytes = bytes(range(251)) * (32 * 1024 * 1024 // 251)
    installer = copy_program(wine, "Big", "patch.exe", PATCH_EXE)
    replace_payload_file(installer, first, big_bytes)
    target = wine.drive_c / "Killed"
    shutil.rmtree(target, ignore_errors=True)
    old = {name: b"old " + name.encode() for name in others}
    for name, content in old.items():
        path = target / name.replace("\\", "/")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)

    def something_new():
        return [p for p in target.rglob("*") if p.is_file()
                and str(p.relative_to(target)).replace("/", "\\") not in old]
    run = wine.run(exe=installer, args=["-update", r"C:\Killed"])
    try:
        wait_until(something_new, 60, "the first file to appear", interval=0.005)
    finally:
        run.kill()
    expected = {first: big_bytes, **{name: payload_bytes(name) for name in others}}
    for name in PAYLOAD_FILES:
        path = target / name.replace("\\", "/")
        if path.exists():
            assert path.read_bytes() in (old.get(name), expected[name]), name

    later = wine.run(args=["-update", r"C:\Killed"])
    assert finish(later) == 0
    assert_payload_written(target)
    assert not [p for p in target.rglob("*.tmp")]


@pytest.mark.win32
def test_a_damaged_payload_file_stops_the_run_before_its_old_file_is_touched(wine):
    """One byte of the ninth file's resource changed after the build: the eight
    before it are written, its old file stays, the later ones are not touched."""
    damaged = CONFIGURATOR
    index = PAYLOAD_FILES.index(damaged)
    earlier, later = PAYLOAD_FILES[:index], PAYLOAD_FILES[index + 1:]
    assert earlier and len(later) > 1
    installer = copy_program(wine, "Damaged", "patch.exe", PATCH_EXE)
    damage_raw_resource(installer, PAYLOAD_IDS[damaged])
    target = wine.drive_c / "DamagedTarget"
    shutil.rmtree(target, ignore_errors=True)
    planted = {damaged: b"old configurator", later[0]: b"old " + later[0].encode()}
    for name, content in planted.items():
        path = target / name.replace("\\", "/")
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)

    run = wine.run(exe=installer, args=["-update", r"C:\DamagedTarget"])
    assert run.wait_box() == CANNOT_CREATE + "\r\n\r\n" + r"C:\DamagedTarget" + "\\" + damaged
    run.answer_ok()
    assert run.wait_box() == text(FAILED, ENGLISH_US) + " (2)"
    run.answer_ok()
    assert finish(run) == 2
    for name in earlier:
        assert (target / name.replace("\\", "/")).read_bytes() == payload_bytes(name), name
    for name, content in planted.items():
        assert (target / name.replace("\\", "/")).read_bytes() == content, name
    for name in later[1:]:
        assert not (target / name.replace("\\", "/")).exists(), name
    assert not list(target.rglob("*.tmp"))
    assert not running(wine, r"C:\DamagedTarget" + "\\")
