"""Time from process start to the progress window on screen, under Xvfb and
wine64 with the wine server kept running, next to the time a bare window
program (the demo configurator) takes to show its window: that is what
starting a program under Wine costs by itself. The bare program runs twice:
as built, and with this program's manifest beside it, which asks for the
common controls with visual styles (their library is loaded and started
before the window) and DPI awareness, as the installer must. Runs -update
into a fresh folder, so no box and none of the run's prescribed waits come
before the window.

The moment a window is on screen is taken from the X server's own map
event, not by polling, and each program is started only once the one before
has been torn down: a teardown that overlaps the next start adds tens of
milliseconds of noise to it.

    python3 bench/startup_bench.py [ROUNDS]      (default 15)"""

import ctypes
import re
import select
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
# The paths pytest.ini gives the end-to-end tests, whose harness this shares.
for folder in ("tools/pe", "tools/payloadtable", "tests/e2e"):
    sys.path.insert(0, str(ROOT / folder))
from harness import PATCH_EXE, WINE, WINESERVER, WineSession  # noqa: E402
from payload import payload_bytes  # noqa: E402

MANIFEST = ROOT / "out" / "build" / "win64" / "generated" / "patch.manifest"

SETTLE_S = 0.3  # after a program is ended, before the next starts
_SUBSTRUCTURE_NOTIFY, _PROPERTY_CHANGE = 1 << 19, 1 << 22
_MAP_NOTIFY, _PROPERTY_NOTIFY = 19, 28


class MapWatcher:
    """Tells when the X server maps a top-level window whose title matches."""

    def __init__(self, display_name):
        x = self.x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x.XOpenDisplay(display_name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display_name}")
        x.XSelectInput(self.display, x.XDefaultRootWindow(self.display), _SUBSTRUCTURE_NOTIFY)
        x.XSync(self.display, 0)
        self.event = (ctypes.c_ulong * 24)()  # an XEvent

    def close(self):
        self.x.XCloseDisplay(self.display)

    def forget(self):
        """Drops the events so far."""
        self.x.XSync(self.display, 0)
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, self.event)

    def _title(self, window):
        name = ctypes.c_char_p()
        if not self.x.XFetchName(self.display, window, ctypes.byref(name)) or not name.value:
            return ""
        title = name.value.decode("latin-1")
        self.x.XFree(name)
        return title

    def wait_mapped(self, title, timeout):
        """time.monotonic() when a window titled title (a regular expression)
        was seen mapped, or once mapped, given that title."""
        deadline = time.monotonic() + timeout
        mapped = set()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, self.event)
                kind = self.event[0] & 0xFFFFFFFF
                if kind == _MAP_NOTIFY:
                    window = self.event[5]
                    mapped.add(window)
                    self.x.XSelectInput(self.display, window, _PROPERTY_CHANGE)
                elif kind == _PROPERTY_NOTIFY and self.event[4] in mapped:
                    window = self.event[4]
                else:
                    continue
                if re.search(title, self._title(window)):
                    return time.monotonic()
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError(title)
            select.select([self.x.XConnectionNumber(self.display)], [], [], remaining)


def time_to_window(session, watcher, command, title):
    watcher.forget()
    start = time.monotonic()
    process = subprocess.Popen(command, env=session.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return watcher.wait_mapped(title, 60) - start
    finally:
        process.kill()
        process.wait()
        time.sleep(SETTLE_S)


def main(rounds):
    session = WineSession().start()
    server = subprocess.Popen([WINESERVER, "-p", "-f"], env=session.env())
    watcher = MapWatcher(session.display)
    try:
        programs = {}
        for folder, manifest in (("bare", None), ("manifest", MANIFEST)):
            program = session.drive_c / folder / "Orvel Configurator.exe"
            program.parent.mkdir()
            program.write_bytes(payload_bytes("Orvel Configurator.exe"))
            if manifest:
                shutil.copy(manifest, f"{program}.manifest")
            programs[folder] = program
        runs = {"patch.exe -update, start to progress window": ([WINE, str(PATCH_EXE), "-update", r"C:\target"],
                                                               "^Unzip Orvel Configurator"),
                "bare window": ([WINE, str(programs["bare"])], "^Orvel Configurator$"),
                "bare window with the installer's manifest": ([WINE, str(programs["manifest"])],
                                                              "^Orvel Configurator$")}
        figures = {name: [] for name in runs}
        for _ in range(rounds):
            shutil.rmtree(session.drive_c / "target", ignore_errors=True)
            for name, (command, title) in runs.items():
                figures[name].append(time_to_window(session, watcher, command, title))
        for name, values in figures.items():
            print(f"{name}: median {statistics.median(values) * 1000:.0f} ms "
                  f"(min {min(values) * 1000:.0f}, max {max(values) * 1000:.0f}, {rounds} rounds)")
        ours, *bases = figures.values()
        for name, base in zip(list(runs)[1:], bases):
            # Each round's ratio compares runs made one after the other, under
            # the same load from the rest of the machine.
            paired = statistics.median(a / b for a, b in zip(ours, base))
            print(f"ratio to the {name}: median of rounds {paired:.2f}, "
                  f"of medians {statistics.median(ours) / statistics.median(base):.2f}")
    finally:
        watcher.close()
        session.stop()
        server.wait()


if __name__ == "__main__":
    main(int(sys.argv[1]) if len(sys.argv) > 1 else 15)
