"""A fresh Wine prefix on the real-X test's private desktop
(tests/realx/desktop.py), the Windows programs run in it, and reader.exe,
which tells what Windows knows of them: their windows, the clipboard, the
icons in an executable.

A program given to Wine by its Unix path runs in the process we spawn; its
windows carry that process id (_NET_WM_PID), and every process started from
it carries our tags in its environment."""

import glob
import json
import os
import re
import select
import subprocess
import time
import uuid

from desktop import kill_pids, pids_with_tag, wait_for
from program import StartedProgram, check

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"
MINGW_CC = "x86_64-w64-mingw32-gcc-posix"
HERE = os.path.dirname(os.path.abspath(__file__))

# The Chinese desktop the program is made for. Wine takes its locale from the
# Unix one, which glibc only knows once it is generated (build_locale()).
LOCALE = "zh_CN.UTF-8"


def build_locale(cache_dir):
    """Generates the zh_CN.UTF-8 locale into a folder of ours (LOCPATH), so
    the system's locales stay as they are; returns the folder."""
    target = os.path.join(cache_dir, LOCALE)
    if not os.path.isfile(os.path.join(target, "LC_CTYPE")):
        os.makedirs(cache_dir, exist_ok=True)
        r = subprocess.run(["localedef", "-i", "zh_CN", "-f", "UTF-8", target],
                           capture_output=True)
        if not os.path.isfile(os.path.join(target, "LC_CTYPE")):
            raise RuntimeError("localedef failed: %s" % r.stderr.decode(errors="replace"))
    return cache_dir


def build_reader(out_dir):
    """Compiles reader.exe (tests/wine/reader.c) with MinGW-w64."""
    exe = os.path.join(out_dir, "reader.exe")
    r = subprocess.run([MINGW_CC, "-O2", "-Wall", "-o", exe, os.path.join(HERE, "reader.c")],
                       capture_output=True)
    if r.returncode != 0:
        raise RuntimeError("building reader.exe failed: %s" % r.stderr.decode(errors="replace"))
    return exe


def proc_cmdline(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().split(b"\0")
    except OSError:
        return []


def exe_name_of(pid):
    """The file name of the Windows program a Wine process runs, lower case
    (Wine shows its path, Windows or Unix, as the first word of the process's
    command line), or None."""
    argv = proc_cmdline(pid)
    if not argv or not argv[0]:
        return None
    return re.split(r"[\\/]", argv[0].decode(errors="replace"))[-1].lower()


class WinePrefix:
    """A new prefix in the desktop's temporary folder with a wineserver of its
    own that lives as long as the prefix."""

    def __init__(self, desk, locale_dir):
        self.desk = desk
        self.path = os.path.join(desk.tmp, "wineprefix")
        self.env = dict(desk.env)
        self.env.update({
            "WINEPREFIX": self.path,
            "WINEARCH": "win64",
            "WINELOADER": WINE,
            "WINESERVER": WINESERVER,
            "WINEDEBUG": "-all,err+module",
            # No installer dialogs for Wine's .NET and HTML engines.
            "WINEDLLOVERRIDES": "mscoree=;mshtml=",
            "LOCPATH": locale_dir,
            "LANG": LOCALE,
            "LC_ALL": LOCALE,
        })
        self.server = None
        self.created_in = None

    def drive_c(self, *parts):
        return os.path.join(self.path, "drive_c", *parts)

    def create(self):
        t0 = time.monotonic()
        os.makedirs(self.path)
        # The server first, so that nothing started later (a program with a
        # faked clock among them) starts one of its own.
        self.server = self.desk.spawn([WINESERVER, "--foreground", "--persistent"],
                                      env=self.env, log_name="wineserver")
        ino = os.stat(self.path).st_ino
        # (Debian's Wine keeps it in a folder /tmp/wine-XXXXXX of its own)
        sock = wait_for(lambda: glob.glob("/tmp/.wine-%d/server-*-%x/socket" % (os.getuid(), ino)) +
                        glob.glob("/tmp/wine-*/server-*-%x/socket" % ino), 20)
        check(sock, "wineserver did not open its socket")
        # (Its output goes to a file: the services it starts keep what it
        # writes to open for as long as they run.)
        boot = self.desk.spawn([WINE, "wineboot", "--init"], env=self.env, log_name="wineboot")
        try:
            rc = boot.wait(timeout=240)
        except subprocess.TimeoutExpired:
            rc = "still running after 240 s"
        check(rc == 0, "wineboot --init failed (%s)" % rc)
        check(os.path.isdir(self.drive_c("windows", "system32")), "the prefix has no system32")
        self.created_in = time.monotonic() - t0
        return self

    def stop(self):
        if self.server is None:
            return
        self.desk.run([WINESERVER, "--kill"], env=self.env, timeout=20)
        try:
            self.server.wait(timeout=10)
        except subprocess.TimeoutExpired:
            kill_pids([self.server.pid])
        self.server = None

    def windows_path(self, unix_path):
        """The Windows path of a file in the prefix's drive C or elsewhere (Z:)."""
        path = os.path.abspath(unix_path)
        c = os.path.abspath(self.drive_c()) + os.sep
        if path.startswith(c):
            return "C:\\" + path[len(c):].replace("/", "\\")
        return "Z:" + path.replace("/", "\\")


class WineProgram(StartedProgram):
    """One Windows program started in the prefix, optionally with a faked wall
    clock (libfaketime reaches Wine's clock: Wine reads it from the Unix one)."""

    def __init__(self, prefix, exe, fake_start=None, extra_env=None, log_name=None):
        self.prefix = prefix
        self.desk = prefix.desk
        self.exe = exe
        self.name = os.path.basename(exe).lower()
        self.tag = uuid.uuid4().hex
        env = dict(prefix.env)
        env["REALX_PROG"] = self.tag
        self.clock = None
        if fake_start is not None:
            self.clock = self.desk.fake_clock(self.tag[:8], fake_start)
            env.update(self.clock.env())
            env.pop("FAKETIME", None)
        if extra_env:
            env.update(extra_env)
        self.log_name = log_name or "prog-" + self.tag[:8]
        self.t_spawn = time.monotonic()
        self.proc = self.desk.spawn([WINE, exe], env=env, log_name=self.log_name)
        self._pid = None

    # ----------------------------------------------------------- process
    def processes(self):
        """Unix process ids of everything started for this program."""
        return pids_with_tag(self.tag, "REALX_PROG")

    def pid(self):
        """The Unix process id of the program itself, once it runs (the one we
        spawned when Wine runs it there, else the one start.exe made)."""
        if self._pid is None:
            for p in self.processes():
                if exe_name_of(p) == self.name:
                    self._pid = p
                    break
        return self._pid

    def children_running(self, exe_name):
        """(Unix pid, Windows path) of the processes started from this program
        whose executable is exe_name."""
        out = []
        for p in self.processes():
            if exe_name_of(p) == exe_name.lower():
                out.append((p, proc_cmdline(p)[0].decode(errors="replace")))
        return out

    def stop(self):
        kill_pids([p for p in self.processes() if p != self.proc.pid] + [self.proc.pid],
                  grace=2.0)
        try:
            self.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            pass

    # ----------------------------------------------------------- windows
    def window_pid(self):
        return self.pid()


class Reader:
    """reader.exe running in the prefix, asked one question at a time."""

    def __init__(self, prefix, exe):
        self.desk = prefix.desk
        log = open(self.desk.log_path("reader"), "ab")
        try:
            self.proc = self.desk.spawn([WINE, exe], env=prefix.env, stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=log)
        finally:
            log.close()
        self._buf = b""
        ready = self._line(60)
        check(ready is not None and json.loads(ready).get("ready"),
              "reader.exe did not start: %r" % ready)

    def _line(self, timeout):
        end = time.monotonic() + timeout
        while b"\n" not in self._buf:
            left = end - time.monotonic()
            if left <= 0 or self.proc.poll() is not None:
                return None
            r, _, _ = select.select([self.proc.stdout], [], [], left)
            if r:
                chunk = os.read(self.proc.stdout.fileno(), 1 << 20)
                if not chunk:
                    return None
                self._buf += chunk
        line, self._buf = self._buf.split(b"\n", 1)
        return line.decode("utf-8", errors="replace")

    def ask(self, command, timeout=20):
        self.proc.stdin.write(command.encode("utf-8") + b"\n")
        self.proc.stdin.flush()
        line = self._line(timeout)
        check(line is not None, "reader.exe gave no answer to %r" % command)
        answer = json.loads(line)
        if isinstance(answer, dict) and "error" in answer:
            return None
        return answer

    def windows(self, title=None, pid=None):
        ws = self.ask("windows") or []
        return [w for w in ws if (title is None or w["title"] == title) and
                (pid is None or w["pid"] == pid)]

    def clipboard(self):
        answer = self.ask("clipboard")
        return answer.get("text") if answer else None

    def clear_clipboard(self):
        self.ask("clear")

    def put_on_clipboard(self, text):
        answer = self.ask("paste %s" % text)
        check(answer and answer.get("put"), "could not put %r on the clipboard" % text)

    def icons(self, windows_path):
        return self.ask("icons %s" % windows_path)

    def close(self):
        if self.proc.poll() is None:
            try:
                self.proc.stdin.write(b"quit\n")
                self.proc.stdin.flush()
                self.proc.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                kill_pids([self.proc.pid])
