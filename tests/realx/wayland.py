"""A Wayland desktop nested in the test's X server: weston with its X11
backend in a window on the Xvfb, with XWayland, and a notification area
(trayer) on the XWayland display.

The pointer and the keyboard are driven on the Xvfb (xdotool there, as
everywhere else) and reach programs through weston, the way a person's
hands reach them on a Wayland desktop. A point on the XWayland display is
that point of weston's window on the Xvfb. Weston's window leaves a margin
of the screen free: weston's X11 backend follows the pointer by its moves
from where it last entered the window, so the pointer has to enter it from
outside to be where weston thinks it is (a full-screen weston that the
pointer never entered is off by where the pointer first moved from).

NestedWayland stands in for the Desktop where a program runs on the nested
desktop (program.Program, the harness's typing and clicking): its `x` is
the XWayland display and its notification area the trayer there; whatever
else is asked of it goes to the Desktop.
"""

import ctypes
import os
import re
import uuid

import x11
from desktop import Desktop, kill_pids, pids_with_tag, wait_for

_lib = x11._lib
_lib.XChangeProperty.argtypes = [
    ctypes.c_void_p, x11.Window, x11.Atom, x11.Atom, ctypes.c_int, ctypes.c_int,
    ctypes.c_void_p, ctypes.c_int]
PropModeReplace = 0
XA_ATOM = 4
IconicState = 3
# (pixels of the screen left beside weston's window, its frame included)
MARGIN = 64


class NestedWayland:
    def __init__(self, desk):
        self.desk = desk
        self.tag = uuid.uuid4().hex
        self.socket = "realx-wayland-" + self.tag[:8]
        self.display = None      # XWayland's, ":N"
        self.x = None            # x11.Display on it
        self.trayer_pid = None
        self.weston = None
        self.typing_warmed = True  # (fill_field types again what got lost)
        self.origin = (0, 0)     # of weston's window on the Xvfb
        self.outside = (0, 0)

    def __getattr__(self, name):
        return getattr(self.desk, name)

    # ------------------------------------------------------------ startup
    def start(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def _log(self):
        try:
            with open(self.desk.log_path("weston-" + self.tag[:8]), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def _start(self):
        desk = self.desk
        env = dict(desk.env, REALX_NESTED=self.tag)
        w, h = desk.size[0] - MARGIN, desk.size[1] - MARGIN
        self.size = (w, h)
        self.weston = desk.spawn(
            ["weston", "--backend=x11-backend.so", "--xwayland",
             "--socket=" + self.socket, "--width=%d" % w, "--height=%d" % h,
             "--use-pixman", "--no-config", "--idle-time=0"],
            env=env, log_name="weston-" + self.tag[:8])

        def xwayland():
            m = re.search(r"xserver listening on display (:\d+)", self._log())
            return m.group(1) if m else None
        self.display = wait_for(xwayland, 15)
        if not self.display:
            raise RuntimeError("weston did not start XWayland (its log ends: %s)"
                               % self._log()[-500:].replace("\n", " | "))
        socket = os.path.join(desk.env["XDG_RUNTIME_DIR"], self.socket)
        if not wait_for(lambda: os.path.exists(socket), 5):
            raise RuntimeError("weston made no Wayland socket %s" % socket)
        # (weston starts XWayland when its first client connects)
        self.x = wait_for(self._connect, 15)
        if self.x is None:
            raise RuntimeError("XWayland on %s does not answer" % self.display)

        def weston_window():
            for win in desk.x.client_windows():
                if (desk.x.name(win) or "").startswith("Weston Compositor") and \
                        desk.x.map_state(win) == 2:
                    g = desk.x.geometry(win)
                    if g and g[2:] == (w, h) and g[0] + w <= desk.size[0] and \
                            g[1] + h <= desk.size[1]:
                        return g
            return None
        g = wait_for(weston_window, 10)
        if not g:
            raise RuntimeError("weston's window did not come up whole on the screen")
        self.origin = g[:2]
        # where the pointer waits outside weston's window
        self.outside = (desk.size[0] - 1, desk.size[1] - 1) if g[1] + h < desk.size[1] \
            else (desk.size[0] - 1, 0)
        desk.move(*self.outside)

        tray_env = dict(env, DISPLAY=self.display)
        tr = desk.spawn(["trayer", "--edge", "top", "--align", "right",
                         "--widthtype", "request", "--height", "24",
                         "--SetDockType", "true", "--expand", "true",
                         "--transparent", "false", "--tint", "0x404040"],
                        env=tray_env, log_name="trayer-" + self.tag[:8])
        self.trayer_pid = tr.pid
        if not wait_for(lambda: self.x.selection_owner("_NET_SYSTEM_TRAY_S0"), 15):
            raise RuntimeError("trayer did not take the system tray selection "
                               "on XWayland")

    def _connect(self):
        try:
            return x11.Display(self.display)
        except RuntimeError:
            return None

    def program_env(self):
        """What a program started on this desktop finds in its environment:
        a Wayland session with XWayland, no platform chosen for Qt (None:
        the variable is removed)."""
        return {"DISPLAY": self.display, "WAYLAND_DISPLAY": self.socket,
                "XDG_SESSION_TYPE": "wayland", "QT_QPA_PLATFORM": None,
                "REALX_NESTED": self.tag}

    def stop(self):
        if self.x is not None:
            self.x.close()
            self.x = None
        kill_pids(pids_with_tag(self.tag, "REALX_NESTED"))
        if self.weston is not None:
            kill_pids([self.weston.pid])
            # a weston that did not end cleanly leaves XWayland's lock and socket
            n = (self.display or ":")[1:]
            lock = "/tmp/.X%s-lock" % n
            try:
                with open(lock) as f:
                    owner = int(f.read().strip() or 0)
            except (OSError, ValueError):
                owner = None
            if n and owner == self.weston.pid:
                for path in (lock, "/tmp/.X11-unix/X%s" % n):
                    try:
                        os.unlink(path)
                    except OSError:
                        pass

    # ------------------------------------------------ what the desktop does
    tray_hosts = Desktop.tray_hosts
    click = Desktop.click
    click_center = Desktop.click_center

    def move(self, x, y):
        """Moves the pointer to x, y on the XWayland display (through the
        Xvfb and weston) and waits until XWayland has it there. XWayland
        knows the pointer only over its own windows, so the point must be on
        one."""
        x, y = int(x), int(y)
        ox, oy = self.origin
        self.desk.move(x + ox, y + oy)
        if not wait_for(lambda: self.x.pointer() == (x, y), 5):
            raise RuntimeError("the pointer did not reach %d,%d on XWayland (it is at "
                               "%s there)" % (x, y, self.x.pointer()))

    def move_out(self):
        """Puts the pointer on the Xvfb outside weston's window."""
        self.desk.move(*self.outside)

    def minimise(self, win):
        """What a window manager does to minimise a window: _NET_WM_STATE
        says hidden and WM_STATE iconic. Weston 10 has no way of its own to
        minimise an X window (its frames have no minimise button and it
        ignores WM_CHANGE_STATE), so the test does its part."""
        d = self.x._d
        hidden = (ctypes.c_long * 1)(self.x.atom("_NET_WM_STATE_HIDDEN"))
        _lib.XChangeProperty(d, win, self.x.atom("_NET_WM_STATE"), XA_ATOM, 32,
                             PropModeReplace, hidden, 1)
        state = (ctypes.c_long * 2)(IconicState, 0)
        wm_state = self.x.atom("WM_STATE")
        _lib.XChangeProperty(d, win, wm_state, wm_state, 32, PropModeReplace, state, 2)
        self.x.sync()
