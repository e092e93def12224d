"""Runs the installer once as a user would, on a virtual screen, with the given
arguments: answers each message box with its default button (Yes to the
question, OK to a report), keeps a screenshot of each box, of the progress
window and of what the run launched, and says what happened: the boxes, the
payload files in the target folder with their sizes, the screenshots. Used by
scripts/run when there is no display, and to make the README's pictures:

    python3 tests/e2e/walkthrough.py OUTPUT_FOLDER [ARGUMENT...]

Exits with the installer's exit code, or with 3 when the installer never
started, did not end within five minutes, or ended with 0 without having
written every payload file."""

import re
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path, PureWindowsPath

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools" / "payloadtable"))

from harness import BOX_TITLE, PATCH_EXE, WineSession, wait_until  # noqa: E402
from payload_table import file_digest, load_description  # noqa: E402

PAYLOAD = REPO / "out" / "build" / "win64" / "generated" / "payload.json"
WALK_FAILED = 3  # the installer itself ends with 0, 1 or 2
RUN_LIMIT_S = 300
# The loader names each module it maps, the program's own first; the progress
# bar traces each message it gets, PBM_SETPOS (0402) among them.
TRACE_CHANNELS = "trace+msgbox,trace+loaddll,trace+progress"
BAR_MOVED = re.compile(r"trace:progress:.* msg 0402, wparam 0*[1-9a-f]")


@dataclass
class Walk:
    """What one run showed. exit_code is None when the installer did not end in time."""
    started: bool = False
    boxes: list = field(default_factory=list)
    screenshots: list = field(default_factory=list)
    exit_code: int | None = None


def _trace_index(lines, pattern):
    """The index of the first line that matches, or None."""
    return next((i for i, line in enumerate(lines) if pattern.search(line)), None)


def _loaded(exe):
    return re.compile(r'trace:loaddll:.*Loaded L".*\\\\' + re.escape(exe.name) + '"', re.IGNORECASE)


def _box_name(walk, lines, box_index):
    """question.png for a box before the bar first moved, report.png after it; a second box of
    either kind is numbered."""
    bar = _trace_index(lines, BAR_MOVED)
    boxes = [i for i, line in enumerate(lines) if "MSGBOX_OnInit" in line]
    kind = "question" if bar is None or boxes[box_index] < bar else "report"
    taken = sum(1 for shot in walk.screenshots if shot.stem.startswith(kind))
    return f"{kind}.png" if taken == 0 else f"{kind}-{taken + 1}.png"


def _answer_box(session, run, out, walk):
    shown = set(session.windows(BOX_TITLE, run.pid))
    text = run.wait_box()
    # The trace names the box before it is on screen: the picture waits for its window.
    try:
        wait_until(lambda: set(session.windows(BOX_TITLE, run.pid)) - shown, 10, "the box's window")
    except TimeoutError:
        pass  # the keys still reach it through the focus; the picture may lack it
    walk.boxes.append(text)
    walk.screenshots.append(session.screenshot(out / _box_name(walk, run.trace_lines(), run.boxes_seen - 1)))
    print(f"box {run.boxes_seen} answered with its default button:", text.replace("\r\n", " / "))
    run.answer_ok()  # Return: the default button, Yes in the question


def walk(session, out, args, exe=PATCH_EXE, limit=RUN_LIMIT_S):
    """Starts the installer, answers every box it shows and returns once its process has ended,
    or after limit seconds with the process ended by force."""
    result = Walk()
    run = session.run(exe, args, env={"WINEDEBUG": TRACE_CHANNELS})
    started, progress_taken = _loaded(exe), False
    deadline = time.monotonic() + limit
    try:
        while time.monotonic() < deadline:
            lines = run.trace_lines()
            result.started = result.started or _trace_index(lines, started) is not None
            if len(run.boxes()) > run.boxes_seen:
                _answer_box(session, run, out, result)
            elif not progress_taken and _trace_index(lines, BAR_MOVED) is not None:
                result.screenshots.append(session.screenshot(out / "progress.png"))
                progress_taken = True
            elif run.process.poll() is not None:
                result.exit_code = run.wait_exit()
                result.started = result.started or _trace_index(run.trace_lines(), started) is not None
                return result
            time.sleep(0.1)
        return result
    finally:
        run.kill()


def target_folder(session, args):
    """The Linux folder the installer writes into: the one after -update when given, else the
    desktop's. None for a folder that is not on a drive of the prefix."""
    if len(args) >= 2 and args[0].lower() == "-update" and args[1]:
        folder = PureWindowsPath(args[1])
        if not folder.drive.endswith(":"):
            return None
        return (session.prefix / "dosdevices" / folder.drive.lower()).joinpath(*folder.parts[1:])
    return session.desktop / "Orvel Configurator"


def payload_found(folder, since):
    """[(table path, size or None, whether it holds the payload's bytes written since since)]."""
    found = []
    for entry in load_description(PAYLOAD)["files"]:
        path = folder / entry["path"].replace("\\", "/")
        if not path.is_file():
            found.append((entry["path"], None, False))
            continue
        stat = path.stat()
        written = (stat.st_mtime >= since and stat.st_size == entry["size"]
                   and f"{file_digest(path):016x}" == entry["xxh64"])
        found.append((entry["path"], stat.st_size, written))
    return found


def report(result, folder, found):
    """Prints what the run did; returns the exit code for it."""
    print(f"{len(result.boxes)} box(es) answered")
    if not result.started:
        print("FAILED: the installer never started")
        return WALK_FAILED
    if result.exit_code is None:
        print(f"FAILED: the installer did not end within {RUN_LIMIT_S} s and was ended")
        return WALK_FAILED
    print("the installer ended with exit code", result.exit_code)
    if folder is None:
        print("the target folder is not on a drive of this prefix: its files are not listed")
        return result.exit_code
    print(f"payload files in {folder}:")
    for name, size, written in found:
        state = "missing" if size is None else f"{size} bytes" + ("" if written else ", not written by this run")
        print(f"   {name}: {state}")
    if result.exit_code == 0 and not all(written for _, _, written in found):
        print("FAILED: the installer ended with 0 but did not write every payload file")
        return WALK_FAILED
    return result.exit_code


def main(out, args, exe=PATCH_EXE):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for old in [*out.glob("trace-*.log"), *out.glob("*.png")]:
        old.unlink()
    session = WineSession(out).start()  # files stay in OUTPUT_FOLDER/home
    try:
        session.set_virtual_desktop("1024x768")
        since = time.time()
        result = walk(session, out, args, exe)
        if result.exit_code is not None:
            time.sleep(1)
            result.screenshots.append(session.screenshot(out / "launched.png"))
        folder = target_folder(session, args)
        code = report(result, folder, payload_found(folder, since) if folder else [])
        print(f"screenshots in {out}:", " ".join(shot.name for shot in result.screenshots) or "none")
        return code
    finally:
        session.set_virtual_desktop(None)  # a run with a display uses the same prefix
        session.stop()
        for trace in out.glob("trace-*.log"):
            trace.unlink()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "out/run", sys.argv[2:]))
