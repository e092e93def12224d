"""Reads Wine's loader trace (WINEDEBUG=+pid,+loaddll,+module) of one program
run and finds the libraries that the program took from its own folder.

Wine makes loads of its own that Windows does not: its user32 imports
version.dll and loads uxtheme.dll while the system libraries start, before
the program's entry point, and it resolves the delay-loaded imports of its
system libraries with the ordinary search, ignoring the program's
restriction. Those are Wine's doing and are told apart here:
- before the entry point, a library from the folder counts when the
  program's own import table names it;
- after it, every library loaded from the folder counts, except while Wine
  resolves a delay-loaded import of another module;
- after it, every request by name whose search includes the folder counts,
  even one answered by a library already loaded: with the search restricted
  to the system folder, the program's own requests and those the system
  libraries make for it never look there.
The entry point is where the start-up attachment of the libraries ends: the
last "process_attach ... - END" that carries the start-up context."""

import re
from pathlib import PureWindowsPath

from harness import decode_trace_string

_LINE = re.compile(r"^([0-9a-f]{4}):[0-9a-f]{4}:[a-z]+:[a-z0-9_]+:(\w+) (.*)$")
_LOADED = re.compile(r'^Loaded L"(.*)" at ([0-9A-F]+): (native|builtin)$')
_REQUEST = re.compile(r'^looking for L"(.*)" in (?:L"(.*)"(?:\.\.\.)?|\(null\))$')  # Wine may shorten the path
_DONE = re.compile(r'^(?:Loaded module L"(.*)" at|Found L"(.*)" for L"|Failed to load module L"(.*)";)')
_START_ATTACH_END = re.compile(r'^\(L"[^"]*",0*[1-9A-F][0-9A-F]*\) - END$')
_DELAY_LOAD = re.compile(r"^\(([0-9A-F]+),")


def _events(trace, pid):
    """(function, message) of each trace line of one process."""
    for line in trace.splitlines():
        m = _LINE.match(line)
        if m and m.group(1) == pid:
            yield m.group(2), m.group(3)


def _same(a, b):
    return a.lower() == b.lower()


class _Run:
    def __init__(self, trace, program):
        self.program = PureWindowsPath(program)
        self.pid, self.base = self._process(trace)
        self.events = list(_events(trace, self.pid))
        ends = [i for i, (fn, msg) in enumerate(self.events)
                if fn == "process_attach" and _START_ATTACH_END.match(msg)]
        self.entry = ends[-1] + 1 if ends else len(self.events)

    def _process(self, trace):
        wanted = str(self.program)
        for line in trace.splitlines():
            m = _LINE.match(line)
            loaded = m and m.group(2) == "build_module" and _LOADED.match(m.group(3))
            if loaded and _same(decode_trace_string(loaded.group(1)), wanted):
                return m.group(1), loaded.group(2)
        raise ValueError(f"the trace shows no start of {wanted}")

    def from_folder(self, path):
        path = PureWindowsPath(decode_trace_string(path))
        return path.name if _same(str(path.parent), str(self.program.parent)) else None

    def searches_folder(self, search_path):
        folders = decode_trace_string(search_path).split(";")
        return any(_same(f.rstrip("\\"), str(self.program.parent)) or f == "." for f in folders)


def own_folder_loads(trace, program, imported):
    """Findings, one line each, for the libraries the program took, or looked
    for, in its own folder. program is its Windows path, imported the library
    names of its import table. The run must have had the folder as its current
    folder."""
    run = _Run(trace, program)
    imported = {name.lower() for name in imported}
    findings = []
    delay_load = None  # the library Wine is delay-loading for another module, once asked for
    for index, (fn, msg) in enumerate(run.events):
        started = index >= run.entry
        if fn == "LdrResolveDelayLoadedAPI":
            foreign = _DELAY_LOAD.match(msg).group(1) != run.base
            delay_load = "" if foreign else None
        elif fn == "load_dll" and (m := _REQUEST.match(msg)):
            if delay_load == "":
                delay_load = m.group(1).lower()
            elif started and m.group(2) is not None and run.searches_folder(m.group(2)):
                findings.append(f"{m.group(1)} looked for in the program's folder after the start")
        elif fn == "load_dll" and (m := _DONE.match(msg)):
            done = PureWindowsPath(decode_trace_string(next(g for g in m.groups() if g))).name.lower()
            if delay_load and done == delay_load:
                delay_load = None
        elif fn == "build_module" and (m := _LOADED.match(msg)):
            name = run.from_folder(m.group(1))
            if not name or _same(name, run.program.name):
                continue
            if not started and name.lower() in imported:
                findings.append(f"{name} from the program's folder, named in its import table")
            elif started and delay_load is None:
                findings.append(f"{name} loaded from the program's folder after the start")
    return list(dict.fromkeys(findings))
