"""One running instance of the alarm clock under test, plus helpers to find
its windows (X) and controls (AT-SPI)."""

import os
import signal
import subprocess
import sys
import time
import uuid

from desktop import forget_faketime, kill_pids, pids_with_tag, wait_for

MAIN_TITLE = "闹钟"
ALARM_TITLE = "提示："


class Failure(Exception):
    pass


def check(cond, msg):
    if not cond:
        raise Failure(msg)


def parse_fake(ts):
    """'2026-12-13 07:29:55' -> seconds since midnight (the date is fixed)."""
    hh, mm, ss = (int(x) for x in ts.split()[1].split(":"))
    return hh * 3600 + mm * 60 + ss


def day_seconds(epoch):
    """Seconds since the midnight before `epoch` (UTC, the desktop's zone)."""
    return epoch % 86400


def hms(sec):
    s = float(sec)
    h = int(s // 3600)
    m = int(s % 3600 // 60)
    return "%02d:%02d:%05.2f" % (h, m, s - h * 3600 - m * 60)


# ------------------------------------------------------------ tree helpers
def walk(node):
    if node is None:
        return
    yield node
    for c in node.get("children", []):
        yield from walk(c)


def find_all(node, role=None, name=None, text=None, pred=None):
    out = []
    for n in walk(node):
        if role is not None and n.get("role") != role:
            continue
        if name is not None and n.get("name") != name:
            continue
        if text is not None and n.get("text") != text:
            continue
        if pred is not None and not pred(n):
            continue
        out.append(n)
    return out


def find_one(node, **kw):
    r = find_all(node, **kw)
    return r[0] if r else None


def showing(n):
    return "showing" in n.get("states", []) and n.get("extents") and \
        n["extents"][2] > 0 and n["extents"][3] > 0


def describe(n):
    return "%s %r text=%r at %s" % (n.get("role"), n.get("name"),
                                    n.get("text"), n.get("extents"))


def catches(pid, signum):
    """Whether process pid has a handler of its own for signal signum (its
    SigCgt mask in /proc), or None if that cannot be read."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("SigCgt:"):
                    return bool(int(line.split()[1], 16) >> (signum - 1) & 1)
    except OSError:
        return None
    return None


class StartedProgram:
    """What the real-X and the Wine tests do alike with a program they
    started (self.proc) with its output in the desktop's log self.log_name,
    its wall clock faked (self.clock) and its windows owned by the process
    window_pid()."""

    # ------------------------------------------------------------- clock
    def fake_now(self):
        """The program's faked wall clock, seconds since midnight."""
        return day_seconds(self.clock.now())

    def set_clock(self, when):
        """Puts the program's wall clock at `when` ('2026-12-13 07:29:58')
        now."""
        self.clock.set(when)

    # ----------------------------------------------------------- process
    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            return None

    def log_tail(self, n=15):
        try:
            with open(self.desk.log_path(self.log_name), "rb") as f:
                lines = f.read().decode(errors="replace").splitlines()
        except OSError:
            return ""
        return "\n".join([l for l in lines if l.strip()][-n:])

    # ----------------------------------------------------------- windows
    def windows(self, title=None, viewable=None):
        """The program's X windows (by _NET_WM_PID), with that title."""
        pid = self.window_pid()
        if pid is None:
            return []
        x = self.desk.x
        out = []
        for w in x.descendants(x.root):
            if x.pid(w) != pid:
                continue
            if title is not None and x.name(w) != title:
                continue
            if viewable is not None and (x.map_state(w) == 2) != viewable:
                continue
            out.append(w)
        return out

    def wait_window(self, title, timeout=10):
        r = wait_for(lambda: self.windows(title, viewable=True), timeout)
        return r[0] if r else None


class ScenarioContext:
    """What a scenario of the real-X or the Wine test has at hand: the
    desktop, the programs it started (stopped at its end), cleanups, and
    the problems it found while going on."""

    def __init__(self, desk, verbose):
        self.desk = desk
        self.verbose = verbose
        self.programs = []
        self.cleanups = []
        self.notes = []
        self.problems = []

    def soft(self, cond, msg):
        """A check whose failure is recorded while the scenario goes on, so
        that one run reports every problem it can see."""
        if not cond:
            self.problems.append(msg)
        return bool(cond)

    def note(self, msg):
        self.notes.append(msg)
        if self.verbose:
            print("    . %s" % msg, file=sys.stderr, flush=True)

    def log_hint(self, p):
        t = p.log_tail(8)
        return ("; program output: " + t.replace("\n", " | ")) if t else ""

    def cleanup(self):
        for f in reversed(self.cleanups):
            try:
                f()
            except Exception:
                pass
        for p in self.programs:
            p.stop()


class Program(StartedProgram):
    def __init__(self, desk, binary, fake_start, pulse="ok", extra_env=None):
        """fake_start: '2026-12-13 07:29:55', the wall clock as the program
        sees it when it starts (set_clock() moves it later); pulse: 'ok' (our
        PulseAudio) or 'missing' (a socket that does not exist)."""
        self.desk = desk
        self.binary = binary
        self.fake_start = fake_start
        self.tag = uuid.uuid4().hex
        home = os.path.join(desk.tmp, "prog-" + self.tag[:8])
        for d in (home, os.path.join(home, ".config"),
                  os.path.join(home, ".cache"),
                  os.path.join(home, ".local", "share")):
            os.makedirs(d, exist_ok=True)
        env = desk.pulse_env()
        if pulse == "missing":
            env["PULSE_SERVER"] = "unix:" + os.path.join(desk.tmp, "no-such-pulse-socket")
        env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "QT_QPA_PLATFORM": "xcb",
            "REALX_PROG": self.tag,
        })
        self.clock = desk.fake_clock(self.tag[:8], fake_start)
        env.update(self.clock.env())
        env.pop("FAKETIME", None)  # it would take precedence over the clock's file
        if extra_env:
            for k, v in extra_env.items():
                if v is None:
                    env.pop(k, None)
                else:
                    env[k] = v
        self.log_name = "prog-" + self.tag[:8]
        self.proc = desk.spawn([binary], env=env, log_name=self.log_name)
        # Popen returns once the exec has succeeded
        self.t_exec = time.monotonic()
        self.pid = self.proc.pid

    # ----------------------------------------------------------- process
    def stop(self):
        """Ends the program and everything it started (e.g. a calculator)."""
        others = [p for p in pids_with_tag(self.tag, "REALX_PROG") if p != self.pid]
        if self.alive():
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        kill_pids(others + pids_with_tag(self.tag, "REALX_PROG"), grace=1.0)
        forget_faketime([self.pid] + others)

    # ----------------------------------------------------------- windows
    def window_pid(self):
        return self.pid

    def tray_icons(self):
        """Viewable windows of ours inside the notification-area host."""
        x = self.desk.x
        out = []
        for top in self.desk.tray_hosts():
            for w in x.descendants(top):
                if w in out or x.pid(w) != self.pid or x.map_state(w) != 2:
                    continue
                g = x.geometry(w)
                if g and g[2] > 1 and g[3] > 1:
                    out.append(w)
        return out

    # -------------------------------------------------------- AT-SPI
    def tree(self):
        return self.desk.atspi(pid=self.pid)

    def wait_tree(self, pred, timeout=10, interval=0.1):
        """Polls fresh AT-SPI readings until pred(tree) is truthy; returns
        (tree, value) or (last tree, None)."""
        last = [None]

        def probe():
            t = self.tree()
            last[0] = t
            if t is None:
                return None
            try:
                v = pred(t)
            except (Failure, KeyError, TypeError, IndexError):
                v = None
            return (t, v) if v else None
        r = wait_for(probe, timeout, interval)
        return r if r else (last[0], None)

    def main_frame(self, tree):
        return find_one(tree, role="frame", name=MAIN_TITLE)
