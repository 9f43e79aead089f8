"""Screens other than the test's 1280x1024 one: where a window's frame is
and what the desktop leaves free for windows (its work area), a panel that
windows keep clear of, and a nested X server whose screen can shrink and grow
while a program runs on it.

Xvfb's screen has one size for good; Xephyr, shown in a window on the
test's Xvfb and started with -resizeable, takes a new size from RandR
(`xrandr -s 800x600` on its display) like a laptop's screen when a monitor is
unplugged or the resolution is changed. NestedX runs openbox there (and, on
request, trayer as its notification area) and stands in for the Desktop where
a program runs on it (program.Program, the harness's clicking and typing): its
`x` is the nested display, `run` and `xdotool` act there; whatever else is
asked of it goes to the Desktop.
"""

import os
import select
import subprocess
import time

import ctypes

import x11
from desktop import Desktop, kill_pids, wait_for

_lib = x11._lib
_lib.XCreateSimpleWindow.restype = x11.Window
_lib.XCreateSimpleWindow.argtypes = [
    ctypes.c_void_p, x11.Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
    ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
_lib.XChangeProperty.argtypes = [
    ctypes.c_void_p, x11.Window, x11.Atom, x11.Atom, ctypes.c_int, ctypes.c_int,
    ctypes.c_void_p, ctypes.c_int]
_lib.XMapWindow.argtypes = [ctypes.c_void_p, x11.Window]
XA_ATOM, XA_CARDINAL, XA_WM_SIZE_HINTS = 4, 6, 41
USPosition, USSize = 1, 2
PropModeReplace = 0


def work_area(x):
    """The desktop's work area (x, y, w, h): the screen without the panels,
    as the window manager publishes it (_NET_WORKAREA of the current
    desktop)."""
    p = x.get_property(x.root, "_NET_WORKAREA")
    if not p or len(p[2]) < 4:
        return None
    cur = x.get_property(x.root, "_NET_CURRENT_DESKTOP")
    i = cur[2][0] if cur and cur[2] and len(p[2]) >= 4 * (cur[2][0] + 1) else 0
    return tuple(int(v) for v in p[2][4 * i:4 * i + 4])


def add_panel(x, width):
    """Puts a panel along the right edge of the screen, `width` pixels wide,
    as desktop panels are: a dock window that reserves its strip of the
    screen (_NET_WM_STRUT_PARTIAL), which the window manager leaves out of
    the work area. It lasts as long as the connection `x`."""
    d = x._d
    sw, sh = screen_size(x)
    win = _lib.XCreateSimpleWindow(d, x.root, sw - width, 0, width, sh, 0, 0, 0x404040)

    def put(name, type_, values):
        data = (ctypes.c_long * len(values))(*values)
        _lib.XChangeProperty(d, win, x.atom(name), type_, 32, PropModeReplace, data,
                             len(values))
    # where it is put, not where the window manager would place a window
    put("WM_NORMAL_HINTS", XA_WM_SIZE_HINTS,
        [USPosition | USSize, sw - width, 0, width, sh] + [0] * 13)
    put("_NET_WM_WINDOW_TYPE", XA_ATOM, [x.atom("_NET_WM_WINDOW_TYPE_DOCK")])
    put("_NET_WM_STRUT", XA_CARDINAL, [0, width, 0, 0])
    put("_NET_WM_STRUT_PARTIAL", XA_CARDINAL, [0, width, 0, 0, 0, 0, 0, sh - 1, 0, 0, 0, 0])
    _lib.XMapWindow(d, win)
    x.sync()
    if not wait_for(lambda: work_area(x) == (0, 0, sw - width, sh) and
                    x.map_state(win) == 2 and x.geometry(win) == (sw - width, 0, width, sh), 15):
        raise RuntimeError("the panel of %d pixels at the right edge is at %s, the work area %s"
                           % (width, x.geometry(win), work_area(x)))
    return win


def screen_size(x):
    g = x.geometry(x.root)
    return (g[2], g[3]) if g else None


def frame(x, win):
    """The window with the window manager's frame around it (x, y, w, h) on
    the screen, from its inside and the frame's extents (_NET_FRAME_EXTENTS),
    or None before the window manager has framed it."""
    g = x.geometry(win)
    ext = x.get_property(win, "_NET_FRAME_EXTENTS")
    if g is None or not ext or len(ext[2]) != 4:
        return None
    left, right, top, bottom = (int(v) for v in ext[2])
    return (g[0] - left, g[1] - top, g[2] + left + right, g[3] + top + bottom)


def inside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


def describe_rect(rect):
    return "%dx%d at %d,%d" % (rect[2], rect[3], rect[0], rect[1]) if rect else "none"


def settled_frame(x, win, quiet=0.4, timeout=5):
    """The window's frame once it stopped changing (None if never framed)."""
    last, since = None, time.monotonic()
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        f = frame(x, win) if x.map_state(win) == 2 else None
        if f != last:
            last, since = f, time.monotonic()
        elif f is not None and time.monotonic() - since >= quiet:
            return f
        time.sleep(0.02)
    return last


def frames_while_appearing(p, title, timeout=20, quiet=0.6):
    """Watches the program's window titled `title` from before it is mapped
    until its frame has stayed put for `quiet` seconds: returns (window,
    the distinct frames it was seen at while viewable, in order)."""
    x = p.desk.x
    end = time.monotonic() + timeout
    win = None
    while win is None and time.monotonic() < end:
        found = p.windows(title)
        win = found[0] if found else None
        if win is None:
            time.sleep(0.01)
    seen = []
    since = time.monotonic()
    while win is not None and time.monotonic() < end:
        f = frame(x, win) if x.map_state(win) == 2 else None
        if f is not None and (not seen or seen[-1] != f):
            seen.append(f)
            since = time.monotonic()
        elif seen and time.monotonic() - since >= quiet:
            break
        time.sleep(0.005)
    return win, seen


class NestedX:
    """An X server with a screen of its own size, nested in the desktop's:
    Xephyr -resizeable in a window on the Xvfb, with openbox on it."""

    def __init__(self, desk, width, height, first_display=120):
        self.desk = desk
        self.size = (width, height)
        self.first_display = first_display
        self.display = None
        self.env = None
        self.x = None
        self.xephyr = None
        self.trayer_pid = None
        self.typing_warmed = True  # (no typing into its programs)

    def __getattr__(self, name):
        return getattr(self.desk, name)

    # what the desktop does, on the nested display
    run = Desktop.run
    xdotool = Desktop.xdotool
    pointer = Desktop.pointer
    move = Desktop.move
    click = Desktop.click
    click_center = Desktop.click_center
    key = Desktop.key
    tray_hosts = Desktop.tray_hosts
    pulse_env = Desktop.pulse_env
    screenshot = Desktop.screenshot

    def start(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def _start(self):
        desk = self.desk
        for n in range(self.first_display, 200):
            if os.path.exists("/tmp/.X%d-lock" % n) or os.path.exists("/tmp/.X11-unix/X%d" % n):
                continue
            rfd, wfd = os.pipe()
            try:
                p = desk.spawn(["Xephyr", ":%d" % n, "-resizeable", "-screen",
                                "%dx%d" % self.size, "-nolisten", "tcp", "-noreset",
                                "-displayfd", str(wfd)],
                               log_name="xephyr-%d" % n, pass_fds=(wfd,))
            finally:
                os.close(wfd)
            got = b""
            end = time.monotonic() + 15
            while time.monotonic() < end and p.poll() is None and b"\n" not in got:
                r, _, _ = select.select([rfd], [], [], 0.1)
                if r:
                    chunk = os.read(rfd, 64)
                    if not chunk:
                        break
                    got += chunk
            os.close(rfd)
            if got.strip() == str(n).encode() and p.poll() is None:
                self.xephyr = p
                self.display = ":%d" % n
                break
            kill_pids([p.pid])
        if self.display is None:
            raise RuntimeError("Xephyr did not start on a free display from :%d"
                               % self.first_display)
        self.env = dict(desk.env, DISPLAY=self.display)
        self.x = x11.Display(self.display)
        if screen_size(self.x) != self.size:
            raise RuntimeError("Xephyr's screen is %s, not %s" % (screen_size(self.x),
                                                                   self.size))
        desk.spawn(["openbox", "--sm-disable"], env=self.env,
                   log_name="openbox-nested")
        if not wait_for(lambda: self.x.get_property(self.x.root,
                                                    "_NET_SUPPORTING_WM_CHECK"), 15):
            raise RuntimeError("openbox did not come up on Xephyr")
        if not wait_for(lambda: work_area(self.x) == (0, 0) + self.size, 5):
            raise RuntimeError("openbox publishes the work area %s on a screen of %s"
                               % (work_area(self.x), self.size))

    def start_tray(self):
        """Starts trayer as the notification area, in the top left corner
        (which stays on the screen whatever its size)."""
        tr = self.desk.spawn(["trayer", "--edge", "top", "--align", "left",
                              "--widthtype", "request", "--height", "24",
                              "--SetDockType", "true", "--expand", "true",
                              "--transparent", "false", "--tint", "0x404040"],
                             env=self.env, log_name="trayer-nested")
        self.trayer_pid = tr.pid
        if not wait_for(lambda: self.x.selection_owner("_NET_SYSTEM_TRAY_S0"), 15):
            raise RuntimeError("trayer did not take the system tray selection on Xephyr")

    def resize(self, width, height):
        """Gives the screen a new size, as RandR does when a monitor changes,
        and waits until the screen and the window manager's work area have
        it."""
        r = self.run(["xrandr", "-s", "%dx%d" % (width, height)], timeout=15)
        if r.returncode != 0:
            raise RuntimeError("xrandr -s %dx%d failed: %s" % (
                width, height, r.stderr.decode(errors="replace").strip()))
        if not wait_for(lambda: screen_size(self.x) == (width, height) and
                        work_area(self.x) == (0, 0, width, height), 10):
            raise RuntimeError("after xrandr -s %dx%d the screen is %s, the work area %s" % (
                width, height, screen_size(self.x), work_area(self.x)))

    def stop(self):
        if self.x is not None:
            self.x.close()
            self.x = None
        if self.xephyr is not None:
            # openbox and trayer end with their display
            kill_pids([self.xephyr.pid])
            try:
                self.xephyr.wait(timeout=2)
            except subprocess.TimeoutExpired:
                pass
