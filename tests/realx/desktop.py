"""A private X desktop for running the real program: Xvfb, openbox, a
notification-area host (trayer), a session D-Bus with the accessibility bus,
a PulseAudio server with a null sink whose monitor can be recorded, and a
wall clock faked for the programs started on it (FakeClock).

Both the real-X test (run_realx.py) and the benchmark (scripts/bench) run
their programs here. The benchmark leaves out what would make its figures
depend on more than the programs: no tray host, no accessibility bus, and a
session bus that starts no services.

Every process is started by us, carries a REALX_TAG variable in its
environment (inherited by whatever it spawns, e.g. D-Bus activated services
or a calculator started by the program) and is ended by PID.
"""

import atexit
import calendar
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON = "/usr/bin/python3"

FAKETIME_LIBS = [
    "/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1",
    "/usr/lib/aarch64-linux-gnu/faketime/libfaketimeMT.so.1",
    "/usr/lib/faketime/libfaketimeMT.so.1",
]

# A session bus that starts nothing by itself: D-Bus activation would start
# services (the accessibility bus launcher among them) as a program asks for
# them, and bill the program's start-up for it.
QUIET_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path={path}</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""

_live_sessions = []
_popen_pids = set()   # our direct children; Popen reaps those itself


def become_subreaper():
    """Orphans of our descendants (daemons started by D-Bus activation, a
    calculator the program detaches) become our children instead of init's,
    so we can reap them when we end them."""
    try:
        import ctypes
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(36, 1, 0, 0, 0)  # PR_SET_CHILD_SUBREAPER
    except Exception:
        pass


def _reap(pids):
    for p in pids:
        if p in _popen_pids:
            continue
        try:
            os.waitpid(p, os.WNOHANG)
        except ChildProcessError:
            pass


def find_faketime_lib():
    for p in FAKETIME_LIBS:
        if os.path.exists(p):
            return p
    for root in ("/usr/lib", "/usr/local/lib"):
        for dirpath, _dirs, files in os.walk(root):
            if "libfaketimeMT.so.1" in files:
                return os.path.join(dirpath, "libfaketimeMT.so.1")
    raise RuntimeError("libfaketimeMT.so.1 not found (install libfaketime)")


def wait_for(pred, timeout, interval=0.05):
    """Polls pred() until it returns a truthy value; returns that value or
    None on timeout."""
    end = time.monotonic() + timeout
    while True:
        v = pred()
        if v:
            return v
        if time.monotonic() >= end:
            return None
        time.sleep(interval)


def settled_geometry(x, win, quiet=0.4, timeout=5):
    """Waits until the window's geometry stopped changing."""
    last, since = None, time.monotonic()
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        g = x.geometry(win)
        if g != last:
            last, since = g, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return g
        time.sleep(0.05)
    return last


def _proc_environ(pid):
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            return f.read()
    except OSError:
        return b""


def proc_state(pid):
    """The one-letter state of a process (R, S, T, Z, ...) or None."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0]
    except (OSError, IndexError):
        return None


def _alive(pid):
    return proc_state(pid) not in (None, "Z")


def pids_with_tag(tag, var="REALX_TAG"):
    needle = ("%s=%s" % (var, tag)).encode() + b"\0"
    me = os.getpid()
    out = []
    for d in os.listdir("/proc"):
        if not d.isdigit() or int(d) == me:
            continue
        if b"\0" + needle in b"\0" + _proc_environ(int(d)):
            out.append(int(d))
    return out


def exe_of(pid):
    try:
        return os.readlink("/proc/%d/exe" % pid)
    except OSError:
        return None


def forget_faketime(pids):
    """libfaketime keeps a shared-memory segment and a semaphore in /dev/shm
    for every process it runs in and removes them when that process exits
    normally; a process killed by a signal leaves them behind, and a later
    process that gets the same id under libfaketime then fails to set up
    its own. Removes those of the given processes that have ended."""
    for pid in pids:
        if _alive(pid):
            continue
        for name in ("faketime_shm_%d" % pid, "sem.faketime_sem_%d" % pid):
            try:
                os.unlink(os.path.join("/dev/shm", name))
            except OSError:
                pass


def stop_process(proc, timeout=3.0):
    """Ends a child process started here: politely first, then for good.
    Returns its exit status (negative: the signal that ended it)."""
    if proc is None:
        return None
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    forget_faketime([proc.pid])
    return proc.returncode


def kill_pids(pids, grace=2.0):
    """SIGTERM the given PIDs, then SIGKILL whatever is left after grace."""
    pids = [p for p in pids if p != os.getpid()]
    for p in pids:
        try:
            os.kill(p, signal.SIGTERM)
        except ProcessLookupError:
            pass
    end = time.monotonic() + grace
    while time.monotonic() < end and any(_alive(p) for p in pids):
        time.sleep(0.05)
    for p in pids:
        if _alive(p):
            try:
                os.kill(p, signal.SIGKILL)
            except ProcessLookupError:
                pass
    end = time.monotonic() + 1.0
    while time.monotonic() < end and any(_alive(p) for p in pids):
        time.sleep(0.02)
    _reap(pids)
    forget_faketime(pids)


def epoch_of(when):
    """'2026-12-13 07:29:58' (UTC, the desktop's time zone) -> seconds since
    the epoch; numbers pass through."""
    if isinstance(when, (int, float)):
        return float(when)
    date, clock = when.split()
    y, mo, d = (int(v) for v in date.split("-"))
    h, mi, s = (int(v) for v in clock.split(":"))
    return float(calendar.timegm((y, mo, d, h, mi, s, 0, 0, 0)))


class FakeClock:
    """The wall clock of the programs started with env(): libfaketime adds an
    offset to the real clock and reads that offset from a file on every
    clock read (FAKETIME_NO_CACHE), so the clock can be moved while a
    program runs. The file holds an offset ('+12345.678901'), not a date
    ('@2026-12-13 07:29:58'): a date restarts libfaketime's count at the
    program's first clock read after the file changed, whenever that is,
    where an offset keeps the faked clock a known function of the real one.

    Timers stay on the real monotonic clock (FAKETIME_DONT_FAKE_MONOTONIC)
    and file times are left alone (NO_FAKE_STAT): shifted ones make
    fontconfig think its cache is stale and rewrite it for every other
    program on the machine."""

    def __init__(self, path, start):
        self.path = path
        self.offset = 0.0
        self.set(start)

    def set(self, when):
        """Makes the faked clock read `when` (a date string or seconds since
        the epoch) now, and run on from there at the real clock's pace."""
        self.offset = epoch_of(when) - time.time()
        tmp = self.path + ".new"
        with open(tmp, "w") as f:
            f.write("%+.6f\n" % self.offset)
        os.replace(tmp, self.path)  # never a half-written file for a reader

    def now(self):
        """The faked time, seconds since the epoch."""
        return time.time() + self.offset

    def monotonic_at(self, when):
        """The time.monotonic() at which the faked clock reads `when`."""
        return time.monotonic() + (epoch_of(when) - self.now())

    def env(self):
        return {
            "LD_PRELOAD": find_faketime_lib(),
            "FAKETIME_TIMESTAMP_FILE": self.path,
            "FAKETIME_NO_CACHE": "1",
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            "NO_FAKE_STAT": "1",
        }


class Desktop:
    def __init__(self, width=1280, height=1024, verbose=False, tray=True,
                 accessibility=True, first_display=90, log_dir=None,
                 extra_env=None, log=None, tray_width=None):
        """tray: start a notification-area host (as wide as its icons, or
        tray_width pixels); accessibility: a session
        bus that starts services on demand, with the accessibility bus
        running (otherwise the bus starts nothing); log_dir: where the
        processes' output goes (default: the temporary directory);
        extra_env: added to every process's environment; log: a function
        for progress messages (default: stderr when verbose)."""
        self.size = (width, height)
        self.verbose = verbose
        self.want_tray = tray
        self.tray_width = tray_width
        self.accessibility = accessibility
        self.first_display = first_display
        self.extra_env = dict(extra_env or {})
        self._log = log
        self.tag = uuid.uuid4().hex
        self.tmp = tempfile.mkdtemp(prefix="realx-")
        self.logs = log_dir or self.tmp
        os.makedirs(self.logs, exist_ok=True)
        self.procs = []          # Popen objects we started directly
        self.core = []           # those the desktop itself consists of
        self.display = None
        self.env = None
        self.pulse_socket = os.path.join(self.tmp, "pulse", "native")
        self.sink = "realx_sink"
        self.x = None            # x11.Display
        self.trayer_pid = None
        self.typing_warmed = False
        self._stopped = False
        _live_sessions.append(self)

    # ----------------------------------------------------------- plumbing
    def log(self, msg):
        if self._log is not None:
            self._log(msg)
        elif self.verbose:
            print("  [desktop] %s" % msg, file=sys.stderr, flush=True)

    def _base_env(self):
        home = os.path.join(self.tmp, "home")
        run = os.path.join(self.tmp, "run")
        for d in (home, run, os.path.join(self.tmp, "pulse"),
                  os.path.join(home, ".config"), os.path.join(home, ".cache"),
                  os.path.join(home, ".local", "share")):
            os.makedirs(d, exist_ok=True)
        os.chmod(run, 0o700)
        os.chmod(os.path.join(self.tmp, "pulse"), 0o700)
        conf = os.path.join(self.tmp, "pulse-client.conf")
        with open(conf, "w") as f:
            f.write("autospawn = no\n")
        env = {
            "PATH": "/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin",
            "HOME": home,
            "USER": os.environ.get("USER", "root"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "TZ": "UTC",
            "XDG_RUNTIME_DIR": run,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "PULSE_RUNTIME_PATH": os.path.join(self.tmp, "pulse"),
            "PULSE_STATE_PATH": os.path.join(self.tmp, "pulse"),
            "PULSE_CLIENTCONFIG": conf,
            "NO_AT_BRIDGE": "0" if self.accessibility else "1",
            "REALX_TAG": self.tag,
        }
        env.update(self.extra_env)
        return env

    def log_path(self, name):
        return os.path.join(self.logs, name + ".log")

    def spawn(self, argv, env=None, log_name=None, **kw):
        """Starts a process on the desktop, in a session of its own (a Ctrl-C
        at the terminal reaches only the harness, which then ends everything
        in order)."""
        env = dict(self.env if env is None else env)
        env["REALX_TAG"] = self.tag
        logf = None
        if log_name:
            logf = open(self.log_path(log_name), "ab")
            kw.setdefault("stdout", logf)
            kw.setdefault("stderr", subprocess.STDOUT)
        else:
            kw.setdefault("stdout", subprocess.DEVNULL)
            kw.setdefault("stderr", subprocess.DEVNULL)
        kw.setdefault("stdin", subprocess.DEVNULL)
        kw.setdefault("start_new_session", True)
        try:
            p = subprocess.Popen(argv, env=env, **kw)
        finally:
            if logf:
                logf.close()
        _popen_pids.add(p.pid)
        self.procs = [q for q in self.procs if q in self.core or q.poll() is None]
        self.procs.append(p)
        self.log("started %s pid %d" % (argv[0], p.pid))
        return p

    def run(self, argv, timeout=15, env=None, check=False, input=None):
        env = dict(self.env if env is None else env)
        env["REALX_TAG"] = self.tag
        return subprocess.run(argv, env=env, timeout=timeout, check=check,
                              input=input, capture_output=True)

    def fake_clock(self, name, start):
        """A faked wall clock kept in a file of the desktop's; programs get
        it through its env()."""
        return FakeClock(os.path.join(self.tmp, "clock-%s" % name), start)

    # ------------------------------------------------------------ startup
    def start(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def _start_xvfb(self):
        for n in range(self.first_display, 200):
            if os.path.exists("/tmp/.X%d-lock" % n) or \
                    os.path.exists("/tmp/.X11-unix/X%d" % n):
                continue  # in use, or left behind by a server that did not end cleanly
            rfd, wfd = os.pipe()
            logf = open(self.log_path("xvfb"), "ab")
            p = subprocess.Popen(
                ["Xvfb", ":%d" % n, "-screen", "0",
                 "%dx%dx24" % self.size, "-nolisten", "tcp", "-noreset",
                 "-displayfd", str(wfd)],
                pass_fds=(wfd,), stdin=subprocess.DEVNULL, stdout=logf,
                stderr=subprocess.STDOUT, env=dict(self.env),
                start_new_session=True)
            logf.close()
            _popen_pids.add(p.pid)
            os.close(wfd)
            self.procs.append(p)
            got = b""
            end = time.monotonic() + 15
            while time.monotonic() < end and p.poll() is None:
                r, _, _ = select.select([rfd], [], [], 0.1)
                if r:
                    chunk = os.read(rfd, 64)
                    if not chunk:
                        break
                    got += chunk
                    if b"\n" in got:
                        break
            os.close(rfd)
            if got.strip() == str(n).encode() and p.poll() is None:
                self.log("Xvfb on :%d pid %d" % (n, p.pid))
                return ":%d" % n
            # somebody else took this number meanwhile; try the next one
            kill_pids([p.pid])
            self.procs.remove(p)
        raise RuntimeError("no free X display between :%d and :199" % self.first_display)

    def _start_bus(self):
        bus_path = os.path.join(self.tmp, "bus")
        if self.accessibility:
            argv = ["dbus-daemon", "--session", "--address=unix:path=%s" % bus_path]
        else:
            config = os.path.join(self.tmp, "dbus.conf")
            with open(config, "w") as f:
                f.write(QUIET_BUS_CONFIG.format(path=bus_path))
            argv = ["dbus-daemon", "--config-file=%s" % config]
        p = self.spawn(argv + ["--nofork", "--print-address=1"], stdout=subprocess.PIPE,
                       stderr=open(self.log_path("dbus"), "ab"))
        r, _, _ = select.select([p.stdout], [], [], 10)
        addr = p.stdout.readline().decode().strip() if r else ""
        if not addr:
            raise RuntimeError("dbus-daemon did not report its address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = addr
        self.log("session bus %s" % addr)
        if not self.accessibility:
            return
        # accessibility bus: asking for its address launches it
        a11y = None
        for _ in range(3):
            r = self.run(["dbus-send", "--session", "--print-reply=literal",
                          "--dest=org.a11y.Bus", "/org/a11y/bus",
                          "org.a11y.Bus.GetAddress"], timeout=20)
            if r.returncode == 0 and r.stdout.strip():
                a11y = r.stdout.decode().strip()
                break
            time.sleep(0.5)
        if not a11y:
            raise RuntimeError("accessibility bus did not start: %s"
                               % r.stderr.decode(errors="replace"))
        self.log("a11y bus %s" % a11y)

    def _start(self):
        from x11 import Display
        become_subreaper()
        self.env = self._base_env()
        self.display = self._start_xvfb()
        self.env["DISPLAY"] = self.display
        self.x = Display(self.display)

        self._start_bus()

        # window manager
        self.spawn(["openbox", "--sm-disable"], log_name="openbox")
        if not wait_for(lambda: self.x.get_property(
                self.x.root, "_NET_SUPPORTING_WM_CHECK"), 15):
            raise RuntimeError("openbox did not come up")

        # notification area
        if self.want_tray:
            self.start_tray()

        # sound server with a null sink
        self.spawn(["pulseaudio", "-n", "--daemonize=no", "--system=no",
                    "--exit-idle-time=-1", "--use-pid-file=no",
                    "--disallow-exit", "-F", "/dev/null",
                    "--load=module-native-protocol-unix socket=%s "
                    "auth-anonymous=1" % self.pulse_socket,
                    "--load=module-null-sink sink_name=%s" % self.sink],
                   log_name="pulseaudio")

        def pulse_ready():
            r = self.run(["pactl", "info"], env=self.pulse_env(), timeout=5)
            return r.returncode == 0 and self.sink.encode() in r.stdout
        if not wait_for(pulse_ready, 15, 0.2):
            raise RuntimeError("pulseaudio did not come up")
        self.run(["pactl", "set-default-sink", self.sink], env=self.pulse_env())
        self.core = list(self.procs)
        self.log("desktop ready")

    def start_tray(self):
        """Starts the notification-area host (trayer) and waits until it owns
        the system tray selection. Started again after end_tray(), it takes the
        place of the one that ended among the parts of the desktop."""
        width = (["--widthtype", "pixel", "--width", str(self.tray_width)]
                 if self.tray_width else ["--widthtype", "request"])
        tr = self.spawn(["trayer", "--edge", "top", "--align", "right"] + width +
                        ["--height", "24", "--SetDockType", "true", "--expand", "true",
                         "--transparent", "false", "--tint", "0x404040"],
                        log_name="trayer")
        if self.core:
            self.core = [p for p in self.core if p.pid != self.trayer_pid] + [tr]
        self.trayer_pid = tr.pid
        if not wait_for(lambda: self.x.selection_owner("_NET_SYSTEM_TRAY_S0"), 15):
            raise RuntimeError("trayer did not take the system tray selection")
        return tr

    def end_tray(self):
        """Ends the notification-area host at once (SIGKILL, as a crash
        would) and waits until the system tray selection has no owner."""
        for p in self.procs:
            if p.pid == self.trayer_pid and p.poll() is None:
                p.kill()
                p.wait()
        if not wait_for(lambda: not self.x.selection_owner("_NET_SYSTEM_TRAY_S0"), 5):
            raise RuntimeError("the system tray selection still has an owner after "
                               "trayer ended")

    def pulse_env(self):
        e = dict(self.env)
        e["PULSE_SERVER"] = "unix:%s" % self.pulse_socket
        return e

    def healthy(self):
        """All parts of the desktop still running (and the X server still
        answering)."""
        if not self.core or any(p.poll() is not None for p in self.core):
            return False
        try:
            if self.want_tray:
                return self.x.selection_owner("_NET_SYSTEM_TRAY_S0") != 0
            return self.x.get_property(self.x.root, "_NET_SUPPORTING_WM_CHECK") is not None
        except Exception:
            return False

    # ----------------------------------------------------------- teardown
    def stop(self):
        if self._stopped:
            return
        self._stopped = True
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
            self.x = None
        # everything that inherited our tag (activated services, programs
        # started by the program under test), then what we started directly
        kill_pids(pids_with_tag(self.tag))
        kill_pids([p.pid for p in self.procs if p.poll() is None])
        for p in self.procs:
            try:
                p.wait(timeout=2)
            except Exception:
                pass
        forget_faketime([p.pid for p in self.procs])
        leftover = pids_with_tag(self.tag)
        if leftover:
            kill_pids(leftover, grace=0.5)
        if self in _live_sessions:
            _live_sessions.remove(self)
        if not os.environ.get("REALX_KEEP_TMP"):
            shutil.rmtree(self.tmp, ignore_errors=True)

    # ---------------------------------------------------------- utilities
    def tray_hosts(self):
        """Top-level windows of the notification-area host."""
        x = self.x
        if self.trayer_pid is None:
            return []
        return [w for w in x.children(x.root) if x.pid(w) == self.trayer_pid] + \
            [w for w in x.descendants(x.root)
             if x.pid(w) == self.trayer_pid and x.parent(w) != x.root and
             x.get_property(w, "WM_STATE") is not None]

    def xdotool(self, *args, timeout=15):
        r = self.run(["xdotool"] + [str(a) for a in args], timeout=timeout)
        if r.returncode != 0:
            raise RuntimeError("xdotool %s failed: %s" % (
                " ".join(map(str, args)), r.stderr.decode(errors="replace")))
        return r.stdout.decode()

    def pointer(self):
        out = self.xdotool("getmouselocation", "--shell")
        v = dict(l.split("=", 1) for l in out.split() if "=" in l)
        return int(v["X"]), int(v["Y"])

    def move(self, x, y):
        # (xdotool's --sync waits forever when the pointer is already there)
        x, y = int(x), int(y)
        self.xdotool("mousemove", x, y)
        if not wait_for(lambda: self.pointer() == (x, y), 5):
            raise RuntimeError("pointer did not move to %d,%d" % (x, y))

    def click(self, x, y, button=1, repeat=1):
        # The server has the pointer where it should be before the button goes
        # down (move() waits for that), so the click lands there.
        self.move(x, y)
        if repeat > 1:
            self.xdotool("click", "--repeat", repeat, "--delay", 80, button)
        else:
            self.xdotool("click", button)

    def click_center(self, extents, button=1):
        x, y, w, h = extents
        self.click(x + w // 2, y + h // 2, button)

    def key(self, *keys):
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "60", text)

    def screenshot(self, win, path):
        """Saves window win (an X window id; 'root' for the screen) to path.
        -silent keeps import from ringing the bell."""
        target = "root" if win == "root" else hex(win)
        r = self.run(["import", "-silent", "-window", target, path], timeout=20)
        if r.returncode != 0 or not os.path.exists(path):
            raise RuntimeError("import failed: %s" % r.stderr.decode(errors="replace"))
        return path

    def screenshot_region(self, region, path):
        """Saves the screen rectangle region (x, y, w, h) to path."""
        x, y, w, h = region
        r = self.run(["import", "-silent", "-window", "root", "-crop",
                      "%dx%d+%d+%d" % (w, h, x, y), "+repage", path], timeout=20)
        if r.returncode != 0 or not os.path.exists(path):
            raise RuntimeError("import failed: %s" % r.stderr.decode(errors="replace"))
        return path

    def atspi(self, pid=None, name=None, skip_lists=True, timeout=20):
        """Reads the accessibility tree of the application with the given
        process id in a fresh process (AT-SPI clients cache what they saw)."""
        argv = [PYTHON, os.path.join(HERE, "atspi_read.py")]
        if pid is not None:
            argv += ["--pid", str(pid)]
        if name is not None:
            argv += ["--name", name]
        if not skip_lists:
            argv += ["--all"]
        try:
            r = self.run(argv, timeout=timeout)
        except subprocess.TimeoutExpired:
            return None
        if r.returncode != 0:
            self.log("atspi_read failed: %s" % r.stderr.decode(errors="replace")[-500:])
            return None
        try:
            return json.loads(r.stdout.decode())
        except ValueError:
            return None


class EventListener:
    """A fresh AT-SPI reader that records events of one kind: objects that
    gain focus ('focus') or whose name changes ('name').

    Start it before the program it listens to: an application learns which
    events anybody listens for when it starts, and later only through a
    signal it may not have handled yet when the first event comes. The
    listener reports that it is ready once the registry lists its
    registration."""

    def __init__(self, desk, kind, seconds=120):
        self._start(desk, [PYTHON, os.path.join(HERE, "atspi_read.py"),
                           "--%s-events" % kind, str(seconds)],
                    "AT-SPI %s listener" % kind)

    def _start(self, desk, argv, what, log_name=None):
        """Starts argv, which prints READY and then one JSON line per
        event, and waits for its READY."""
        err = open(desk.log_path(log_name), "ab") if log_name else subprocess.DEVNULL
        try:
            self.proc = desk.spawn(argv, stdout=subprocess.PIPE, stderr=err)
        finally:
            if log_name:
                err.close()
        self.events = []
        self._buf = b""
        if not self._read_until(lambda: self._ready, 15):
            raise RuntimeError("%s did not start" % what)

    _ready = False

    def _pump(self, timeout):
        r, _, _ = select.select([self.proc.stdout], [], [], timeout)
        if not r:
            return False
        chunk = os.read(self.proc.stdout.fileno(), 65536)
        if not chunk:
            return False
        self._buf += chunk
        while b"\n" in self._buf:
            line, self._buf = self._buf.split(b"\n", 1)
            line = line.decode(errors="replace").strip()
            if line == "READY":
                self._ready = True
            elif line:
                try:
                    self.events.append(json.loads(line))
                except ValueError:
                    pass
        return True

    def _read_until(self, pred, timeout):
        end = time.monotonic() + timeout
        while not pred():
            left = end - time.monotonic()
            if left <= 0 or self.proc.poll() is not None and not self._buf:
                return pred()
            self._pump(min(left, 0.1))
        return True

    def pump(self):
        """Takes in what has arrived so far."""
        while self._pump(0):
            pass

    def wait_event(self, pred, timeout, since=0, pid=None):
        """Waits for an event (among those from index `since` on, of the
        process `pid` if given) matching pred; returns it or None."""
        def found():
            for e in self.events[since:]:
                if pid is not None and e.get("pid") != pid:
                    continue
                if pred(e):
                    return e
            return None
        self._read_until(lambda: found() is not None, timeout)
        return found()

    def close(self):
        stop_process(self.proc)


class FocusListener(EventListener):
    def __init__(self, desk, seconds=120):
        super().__init__(desk, "focus", seconds)


class StatusNotifierHost(EventListener):
    """A notification area of the StatusNotifierItem kind on the desktop's
    session bus (sni_host.py): owns org.kde.StatusNotifierWatcher and
    reports items as they register ({"event": "registered", "item":
    "<bus name><path>", "service": <bus name>, "t": ...}) and as their bus
    names go ("unregistered"). Start it before the program's first minimise:
    Qt looks for a host once, when the program makes its first icon."""

    def __init__(self, desk):
        self._start(desk, [PYTHON, os.path.join(HERE, "sni_host.py")],
                    "the StatusNotifierItem host", log_name="sni-host")


def _cleanup_all():
    for s in list(_live_sessions):
        try:
            s.stop()
        except Exception:
            pass


atexit.register(_cleanup_all)
