"""Runs the installer once as a user would, on a virtual screen: answers Yes
to the question and OK to the report, and keeps a screenshot of each step.
Used by scripts/run when there is no display, and to make the README's
pictures:  python3 tests/e2e/walkthrough.py OUTPUT_FOLDER"""

import sys
import time
from pathlib import Path

from harness import WineSession, wait_until


def main(out):
    out = Path(out)
    out.mkdir(parents=True, exist_ok=True)
    session = WineSession(out).start()  # files stay in OUTPUT_FOLDER/home
    try:
        run = session.run(virtual_desktop=True)
        print("question:", run.wait_box(timeout=60).replace("\r\n", " / "))
        session.screenshot(out / "question.png")
        run.answer_yes()
        time.sleep(1.3)  # the window waits a second before the worker starts
        session.screenshot(out / "progress.png")
        print("report:", run.wait_box(timeout=60))
        session.screenshot(out / "report.png")
        run.answer_ok()
        # explorer's desktop stays while the launched configurator runs: wait for the installer alone
        wait_until(lambda: not [p for p in session.windows_processes() if "patch.exe" in p], 60,
                   "the installer to exit")
        time.sleep(1)
        session.screenshot(out / "launched.png")
        installed = session.desktop / "Orvel Configurator"
        print(f"files written below {installed}:")
        for f in sorted(p for p in installed.rglob("*") if p.is_file()):
            print("  ", f.relative_to(installed), f.stat().st_size, "bytes")
        print("screenshots in", out)
    finally:
        session.stop()


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "out/run")
