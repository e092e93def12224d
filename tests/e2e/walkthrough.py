"""Runs the installer once as a user would, on a virtual screen, with the given
arguments: answers each message box with its default button (Yes to the
question, OK to a report) and keeps a screenshot of each box and of the
progress window. Used by scripts/run when there is no display, and to make the
README's pictures:  python3 tests/e2e/walkthrough.py OUTPUT_FOLDER [ARGUMENT...]"""

import sys
import time
from pathlib import Path

from harness import WineSession


def walk(session, out, args):
    """Answers boxes until the installer has ended."""
    run = session.run(args=args, virtual_desktop=True)
    progress_seen = False
    deadline = time.monotonic() + 300
    while time.monotonic() < deadline:
        if len(run.boxes()) > run.boxes_seen:
            text = run.wait_box()
            print(f"box {run.boxes_seen}:", text.replace("\r\n", " / "))
            session.screenshot(out / f"box-{run.boxes_seen}.png")
            run.answer_ok()  # Return: the default button, Yes in the question
        elif not progress_seen and session.xdotool("search", "--onlyvisible", "--name", "^Unzip Orvel").stdout.strip():
            time.sleep(1.3)  # the window waits a second before the worker starts
            session.screenshot(out / "progress.png")
            progress_seen = True
        elif not [p for p in session.windows_processes() if "patch.exe" in p]:
            # explorer's desktop stays while the launched configurator runs: the installer alone ends
            return
        time.sleep(0.1)
    raise TimeoutError("the installer did not end within 300 s")


def main(out, args):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    for old in [*out.glob("trace-*.log"), *out.glob("box-*.png")]:
        old.unlink()
    session = WineSession(out).start()  # files stay in OUTPUT_FOLDER/home
    try:
        walk(session, out, args)
        time.sleep(1)
        session.screenshot(out / "launched.png")
        installed = session.desktop / "Orvel Configurator"
        print(f"files below {installed}:")
        for f in sorted(p for p in installed.rglob("*") if p.is_file()):
            print("  ", f.relative_to(installed), f.stat().st_size, "bytes")
        print("screenshots in", out)
    finally:
        session.stop()
        for trace in out.glob("trace-*.log"):
            trace.unlink()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "out/run", sys.argv[2:])
