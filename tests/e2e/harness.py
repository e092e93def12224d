"""Runs the Windows build of the installer as a user would: under Xvfb and
wine64, in a throwaway prefix with a throwaway HOME. Reads the text of each
message box from Wine's msgbox trace, answers it with keystrokes, takes
screenshots, reads the exit code and leaves no process behind."""

import getpass
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
# The build under test: win64 under wine64, or with PATCH_E2E_BUILD=win32 the
# shipped 32-bit program under the 32-bit Wine that scripts/win32-wine run
# names, with the helper programs of the 32-bit test tree.
BUILD = os.environ.get("PATCH_E2E_BUILD", "win64")
if BUILD == "win32":
    if "PATCH_WINE" not in os.environ:
        raise RuntimeError("PATCH_E2E_BUILD=win32 runs under scripts/win32-wine run, which names its Wine")
    WINE, WINESERVER = os.environ["PATCH_WINE"], os.environ["PATCH_WINESERVER"]
    TEST_TREE = "win32-tests"
    # 32-bit Wine may run under qemu (where the kernel runs no i386 code), several
    # times slower, beside the 64-bit levels: each bound on a wait is that much longer.
    PATIENCE = 3
else:
    WINE, WINESERVER = "/usr/lib/wine/wine64", "/usr/lib/wine/wineserver"
    TEST_TREE = "win64"
    PATIENCE = 1
PATCH_EXE = REPO / "out" / BUILD / "patch.exe"
FIXTURES = REPO / "out" / "build" / TEST_TREE / "tests" / "win" / "fixtures"
BOX_TITLE = "^Unzip Orvel Configurator "  # the caption of every box the installer shows
# Wine cuts a long text short in its trace: the line then ends in '"...'.
BOX_LINE = re.compile(r'MSGBOX_OnInit L"(.*)"(\.\.\.)?\s*$')


class BoxText(str):
    """A message box's text as the trace shows it. A text the trace cut short
    equals every text that begins with it, so a test compares a box that names
    a long path with the whole text it expects."""

    def __new__(cls, text, truncated=False):
        box = super().__new__(cls, text)
        box.truncated = truncated
        return box

    def __eq__(self, other):
        if self.truncated and isinstance(other, str):
            return other.startswith(str(self))
        return str.__eq__(self, other)

    def __ne__(self, other):
        return not self == other

    __hash__ = str.__hash__


def decode_trace_string(s):
    """Undoes Wine's debug escaping of a wide string: \\r \\n \\t \\\\ \\" and \\XXXX."""
    out, i = [], 0
    while i < len(s):
        if s[i] != "\\":
            out.append(s[i])
            i += 1
            continue
        nxt = s[i + 1] if i + 1 < len(s) else ""
        simple = {"r": "\r", "n": "\n", "t": "\t", "\\": "\\", '"': '"'}
        if nxt in simple:
            out.append(simple[nxt])
            i += 2
        elif re.fullmatch(r"[0-9a-fA-F]{4}", s[i + 1:i + 5]):
            out.append(chr(int(s[i + 1:i + 5], 16)))
            i += 5
        else:
            out.append("\\")
            i += 1
    return "".join(out)


def wait_until(predicate, timeout, what, interval=0.1):
    timeout *= PATIENCE
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(interval)
    raise TimeoutError(f"timed out after {timeout} s waiting for {what}")


def finish(run, timeout=60):
    """The exit code of a run, which is ended whatever happens."""
    try:
        return run.wait_exit(timeout)
    finally:
        run.kill()


# What Wine takes from the environment its server starts in, not from each program's.
SERVER_ENVIRONMENT = ("LANG", "LANGUAGE", "LC_", "TZ")


class WineSession:
    """One X server and one Wine prefix, shared by the tests of a session."""

    def __init__(self, root=None):
        """A throwaway folder, or root kept with everything written below it."""
        self.keep = root is not None
        self.root = Path(root).resolve() if root else Path(tempfile.mkdtemp(prefix="patch-e2e-"))
        self.home = self.root / "home"
        self.prefix = self.root / "prefix"
        self.locales = self.root / "locales"
        self.xvfb = None
        self.display = None
        self.own_server = False  # the running server was started with a test's locale or zone

    # --- life cycle -------------------------------------------------------
    def start(self):
        self.home.mkdir(parents=True, exist_ok=True)
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            # Xvfb writes the display's number once it serves it.
            if not select.select([f], [], [], 30)[0]:
                raise TimeoutError("timed out after 30 s waiting for Xvfb to name its display")
            self.display = ":" + f.readline().strip()
        if not self.prefix.exists():
            # Booting this Wine's template once takes about 25 s for a 32-bit prefix under
            # qemu, more on a busy machine; a prefix made from it, a second.
            subprocess.run([REPO / "cmake" / "wine-prefix.sh", self.prefix, self.home], check=True, timeout=600,
                           env=dict(os.environ, PATCH_WINE=WINE, PATCH_WINESERVER=WINESERVER))
        return self

    def stop(self):
        self.kill_wine()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait(timeout=10)
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)

    def env(self, extra=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("WINE", "LC_"))}
        env.update(HOME=str(self.home), WINEPREFIX=str(self.prefix), DISPLAY=self.display or "",
                   WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", LANG="C.UTF-8",
                   LOCPATH=str(self.locales))
        env.update(extra or {})
        return env

    def kill_wine(self):
        """Ends every process of the prefix and the wine server itself."""
        subprocess.run([WINESERVER, "-k"], env=self.env(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)
        subprocess.run([WINESERVER, "-w"], env=self.env(), timeout=30)
        self.own_server = False

    def end_programs(self):
        """Ends the Windows programs a test left running. Wine's server and services stay for
        the next test: starting them again costs about 2 s of processor time, which on a busy
        machine every test would wait for. A server started with a test's locale or zone goes."""
        if self.own_server:
            self.kill_wine()
            return
        for proc, _ in list(self._programs()):
            try:
                os.kill(int(proc.name), signal.SIGKILL)
            except ProcessLookupError:
                pass
        wait_until(lambda: next(self._programs(), None) is None, 30 * PATIENCE, "the test's programs to end")

    def server_for(self, env):
        """A program about to start with env (the test's additions): one with a locale or a zone
        of its own starts a server of its own, from which Wine takes them."""
        if any(key.startswith(SERVER_ENVIRONMENT) for key in env or {}):
            self.kill_wine()
            self.own_server = True

    # --- the machine the program sees --------------------------------------
    @property
    def drive_c(self):
        return self.prefix / "drive_c"

    @property
    def desktop(self):
        """The Linux folder behind the Windows desktop (Wine links it to HOME)."""
        return self.home

    def add_removable_drive(self, letter, folder, label):
        folder = Path(folder)
        folder.mkdir(parents=True, exist_ok=True)
        link = self.prefix / "dosdevices" / f"{letter.lower()}:"
        if link.is_symlink() or link.exists():
            link.unlink()
        link.symlink_to(folder)
        (folder / ".windows-label").write_text(label)
        self.reg(["add", r"HKLM\Software\Wine\Drives", "/v", f"{letter.lower()}:", "/d", "floppy", "/f"])
        self.kill_wine()

    def remove_drive(self, letter):
        link = self.prefix / "dosdevices" / f"{letter.lower()}:"
        if link.is_symlink():
            link.unlink()
        self.reg(["delete", r"HKLM\Software\Wine\Drives", "/v", f"{letter.lower()}:", "/f"], check=False)
        self.kill_wine()

    def set_virtual_desktop(self, size):
        """Puts every program of the prefix on one virtual desktop of size ("1024x768"), which
        draws window frames and captions (for pictures), or with None back on the screen. Set in
        the registry, not by starting the program through explorer, so that the process started
        is the program itself, with its own process id and exit code."""
        key = r"HKCU\Software\Wine\Explorer"
        if size:
            self.reg(["add", key + r"\Desktops", "/v", "Default", "/d", size, "/f"])
            self.reg(["add", key, "/v", "Desktop", "/d", "Default", "/f"])
        else:
            self.reg(["delete", key, "/v", "Desktop", "/f"], check=False)
        self.kill_wine()

    def reg(self, args, check=True):
        subprocess.run([WINE, "reg"] + args, env=self.env(), check=check,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def ensure_locale(self, name):
        """Builds a Linux locale such as pl_PL.UTF-8 into the session's LOCPATH."""
        target = self.locales / name
        if not target.exists():
            self.locales.mkdir(parents=True, exist_ok=True)
            lang, charset = name.split(".")
            subprocess.run(["localedef", "-i", lang, "-f", charset.replace("UTF8", "UTF-8"), str(target)],
                           check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
            if not (target / "LC_CTYPE").exists():
                raise RuntimeError(f"cannot build locale {name}")

    def _programs(self):
        """(process folder in /proc, command line) of the Windows programs running in this
        prefix, Wine's own services left out."""
        marker = f"WINEPREFIX={self.prefix}".encode()
        for proc in Path("/proc").iterdir():
            try:
                if marker not in (proc / "environ").read_bytes().split(b"\0"):
                    continue
                args = (proc / "cmdline").read_bytes().replace(b"\0", b" ").decode("utf-8", "replace").strip()
            except OSError:
                continue
            if ".exe" in args.lower() and not args.lower().startswith("c:\\windows\\"):
                yield proc, args

    def windows_processes(self):
        """Command lines of the Windows programs running in this prefix, Wine's own services left out."""
        return [args for _, args in self._programs()]

    def current_folders(self, fragment):
        """The current folders of the running programs whose command line holds fragment
        (ASCII case ignored). Wine keeps a program's current folder as its Linux one,
        which for a program in another root is read below that root."""
        def current(proc):
            root, cwd = Path(os.readlink(proc / "root")), Path(os.readlink(proc / "cwd"))
            return Path("/") / cwd.relative_to(root) if cwd.is_relative_to(root) else cwd
        return [current(proc) for proc, args in self._programs() if fragment.lower() in args.lower()]

    def windows_path(self, path):
        """The Windows path of a file below drive_c or below the desktop."""
        path = Path(path)
        if path.is_relative_to(self.drive_c):
            return "C:\\" + str(path.relative_to(self.drive_c)).replace("/", "\\")
        desktop = f"C:\\users\\{getpass.getuser()}\\Desktop\\"
        return desktop + str(path.relative_to(self.desktop)).replace("/", "\\")

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)], check=True,
                       timeout=30)
        return Path(path)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env={**os.environ, "DISPLAY": self.display},
                              capture_output=True, text=True, timeout=30)

    def windows(self, title, pid=None):
        """The visible windows whose title matches, of the process pid when given.
        xdotool joins --pid and --name with "or", so the pid is checked window by window."""
        ids = self.xdotool("search", "--onlyvisible", "--name", title).stdout.split()
        if pid is None:
            return ids
        return [w for w in ids if self.xdotool("getwindowpid", w).stdout.strip() == str(pid)]

    def key(self, *keys, window_title=None, pid=None):
        """Types keys into the newest visible window whose title matches, of the process pid
        when given (else where the focus is). With no window manager nobody moves the focus
        for us, and another program's window (a configurator started by a test) may hold it."""
        if window_title:
            ids = self.windows(window_title, pid)
            if pid is not None and not ids:
                # A box is mapped a moment after its trace line, longer under qemu.
                ids = wait_until(lambda: self.windows(window_title, pid), 30, f"a window titled {window_title}")
            if ids:
                self.xdotool("windowfocus", max(ids, key=int))
                time.sleep(0.2)
        result = self.xdotool("key", "--delay", "50", *keys)
        if result.returncode != 0:
            raise RuntimeError(f"xdotool key failed: {result.stderr}")

    def run(self, exe=PATCH_EXE, args=(), env=None, cwd=None):
        """Starts a program."""
        return ProgramRun(self, exe, args, env, cwd)

    def start_program(self, exe, args=(), env=None):
        """Starts another Windows program below drive_c, under its C: path."""
        self.server_for(env)
        return subprocess.Popen([WINE, self.windows_path(exe)] + list(args), env=self.env(env),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class ProgramRun:
    """One run of a Windows program whose message boxes the test reads and answers."""

    def __init__(self, session, exe, args, env, cwd):
        self.session = session
        self.trace = session.root / f"trace-{time.monotonic_ns()}.log"
        self.boxes_seen = 0
        session.server_for(env)
        extra = {"WINEDEBUG": "trace+msgbox"}
        extra.update(env or {})
        self._trace_file = open(self.trace, "wb")
        self.process = subprocess.Popen([WINE, str(exe)] + [str(a) for a in args], env=session.env(extra),
                                        stdout=subprocess.DEVNULL, stderr=self._trace_file, cwd=cwd,
                                        start_new_session=True)
        # The Wine process started here becomes the program: its windows carry this id.
        self.pid = self.process.pid

    def trace_lines(self):
        """The lines Wine's trace has written so far, in the order the program made them."""
        return self.trace.read_bytes().decode("utf-8", "replace").splitlines()

    def boxes(self):
        return [BoxText(decode_trace_string(m.group(1)), bool(m.group(2)))
                for m in map(BOX_LINE.search, self.trace_lines()) if m]

    def wait_box(self, timeout=60):
        """The text of the next message box, once it is on screen."""
        def next_box():
            boxes = self.boxes()
            return boxes[self.boxes_seen:self.boxes_seen + 1]
        text = wait_until(next_box, timeout, "a message box")[0]
        self.boxes_seen += 1
        time.sleep(0.3)  # the box takes keyboard focus right after its WM_INITDIALOG
        return text

    def answer_yes(self):
        self.session.key("Return", window_title=BOX_TITLE, pid=self.pid)

    def answer_no(self):
        self.session.key("Tab", "Return", window_title=BOX_TITLE, pid=self.pid)

    def answer_escape(self):
        """Escape at a Yes/No box: Wine answers neither Yes nor No."""
        self.session.key("Escape", window_title=BOX_TITLE, pid=self.pid)

    def answer_ok(self):
        self.session.key("Return", window_title=BOX_TITLE, pid=self.pid)

    def wait_exit(self, timeout=60):
        try:
            return self.process.wait(timeout=timeout * PATIENCE)
        finally:
            self._trace_file.close()

    def kill(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait(timeout=30)
        self._trace_file.close()
