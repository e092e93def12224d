"""No library comes from the program's own folder. The program is started
from folders others can write to (Downloads), and Windows looks there first
for every library that is not one of its known system libraries: a planted
copy would run with the user's rights."""

import shutil

import pytest

from harness import FIXTURES, PATCH_EXE, REPO, finish
from loader_trace import own_folder_loads
from pe_resources import imported_libraries

# Libraries Windows always takes from its system folder: the known DLLs of
# every Windows from 7 on, and two bound side by side before any folder is
# searched: the common controls (through our manifest) and GDI+ (a known DLL
# from Windows 10 on, the system's own side-by-side assembly before).
SYSTEM_FOLDER_LIBRARIES = {
    "advapi32.dll", "comdlg32.dll", "gdi32.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll",
    "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll", "rpcrt4.dll",
    "sechost.dll", "setupapi.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll",
    "comctl32.dll", "gdiplus.dll",
}
# Libraries that Windows or Wine load on a program's behalf by name, planted
# beside it.
PLANTED = ["version.dll", "uxtheme.dll", "windowscodecs.dll", "propsys.dll", "dwmapi.dll"]
BUILTIN_MARK = b"Wine builtin DLL"


def planting_prone(program):
    return [name for name in imported_libraries(program) if name.lower() not in SYSTEM_FOLDER_LIBRARIES]


@pytest.mark.parametrize("build", ["win32", "win64"])
def test_both_builds_import_only_libraries_from_the_system_folder(build):
    program = REPO / "out" / build / "patch.exe"
    assert program.exists(), f"{program} is missing: run scripts/build first"
    assert planting_prone(program) == []


def test_the_import_check_catches_version_dll():
    assert planting_prone(FIXTURES / "unguarded.exe") == ["VERSION.dll"]


def plant_beside(wine, program):
    """A copy of program in a fresh folder, with the planted libraries beside
    it; its path. They are working copies of Wine's own libraries, since Wine
    itself takes some of them (its user32 imports version.dll), with the mark
    that makes Wine load its built-in library instead cleared, so that they
    are taken as what a user would find there: foreign libraries."""
    folder = wine.drive_c / "Downloads"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir()
    shutil.copyfile(program, folder / program.name)
    for name in PLANTED:
        image = bytearray((wine.drive_c / "windows" / "system32" / name).read_bytes())
        mark = image.find(BUILTIN_MARK, 0, 0x100)  # in the DOS header's stub
        assert mark > 0, name
        image[mark:mark + len(BUILTIN_MARK)] = bytes(len(BUILTIN_MARK))
        (folder / name).write_bytes(image)
    return folder / program.name


def loads_from_own_folder(wine, program, args=()):
    """Runs program with Wine told to prefer the planted libraries and its own
    folder as the current one; its exit code and the planted libraries it
    took, as found in the loader's trace."""
    prefer_planted = ",".join(name.removesuffix(".dll") for name in PLANTED) + "=n,b"
    run = wine.run(exe=program, args=args, cwd=program.parent,
                   env={"WINEDEBUG": "+pid,+loaddll,+module", "WINEDLLOVERRIDES": "mscoree,mshtml=;" + prefer_planted})
    code = finish(run, timeout=120)
    trace = run.trace.read_bytes().decode("utf-8", "replace")
    return code, own_folder_loads(trace, wine.windows_path(program), imported_libraries(program))


@pytest.mark.win32
def test_an_update_takes_no_library_from_the_programs_folder(wine):
    target = wine.drive_c / "Planted"
    shutil.rmtree(target, ignore_errors=True)
    program = plant_beside(wine, PATCH_EXE)
    code, findings = loads_from_own_folder(wine, program, ["-update", wine.windows_path(target)])
    assert code == 0
    assert any("C:\\Planted\\Orvel Configurator.exe" in p for p in wine.windows_processes())  # ran through
    assert findings == []


def test_the_trace_check_catches_a_program_built_the_careless_way(wine):
    code, findings = loads_from_own_folder(wine, plant_beside(wine, FIXTURES / "unguarded.exe"))
    assert code == 0
    assert "VERSION.dll from the program's folder, named in its import table" in findings
    assert "dwmapi.dll loaded from the program's folder after the start" in findings
