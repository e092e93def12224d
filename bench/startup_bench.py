"""Time from process start to the progress window on screen, under Xvfb and
wine64 with the wine server kept running, next to the time the demo
configurator (a bare window) takes to show: that is what starting a program
under Wine costs by itself. Runs -update into a fresh folder, so no box and
none of the run's prescribed waits come before the window.

    python3 bench/startup_bench.py [ROUNDS]      (default 15)"""

import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
from harness import PATCH_EXE, WINE, WINESERVER, WineSession  # noqa: E402
from payload import payload_bytes  # noqa: E402


def time_to_window(session, command, title):
    start = time.monotonic()
    process = subprocess.Popen(command, env=session.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - start < 60:
            if session.xdotool("search", "--onlyvisible", "--name", title).stdout.strip():
                return time.monotonic() - start
            time.sleep(0.005)
        raise TimeoutError(title)
    finally:
        process.kill()
        process.wait()


def main(rounds):
    session = WineSession().start()
    server = subprocess.Popen([WINESERVER, "-p", "-f"], env=session.env())
    try:
        demo = session.drive_c / "demo" / "Orvel Configurator.exe"
        demo.parent.mkdir()
        demo.write_bytes(payload_bytes("Orvel Configurator.exe"))
        runs = {"patch.exe -update, start to progress window": ([WINE, str(PATCH_EXE), "-update", r"C:\target"],
                                                               "^Unzip Orvel Configurator"),
                "demo configurator, start to its window": ([WINE, str(demo)], "^Orvel Configurator$")}
        figures = {name: [] for name in runs}
        for _ in range(rounds):
            shutil.rmtree(session.drive_c / "target", ignore_errors=True)
            for name, (command, title) in runs.items():
                figures[name].append(time_to_window(session, command, title))
        for name, values in figures.items():
            print(f"{name}: median {statistics.median(values) * 1000:.0f} ms "
                  f"(min {min(values) * 1000:.0f}, max {max(values) * 1000:.0f}, {rounds} rounds)")
        ours, bare = figures.values()
        # Other work on the machine stretches single rounds a lot; the
        # minimums show what each program costs when it has the processor.
        print(f"ratio: medians {statistics.median(ours) / statistics.median(bare):.2f}, "
              f"minimums {min(ours) / min(bare):.2f}")
    finally:
        session.stop()
        server.wait()


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 15)
