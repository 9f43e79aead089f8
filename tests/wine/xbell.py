"""Records the bells rung on an X server: every XkbBellNotify event with its
server time. Under Wine a Windows program's MessageBeep (what Qt's
QApplication::beep calls on Windows) rings the X bell, so these are its beeps.

Its own connection to the server, read on a thread of its own."""

import ctypes
import ctypes.util
import select
import threading
import time

_lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
_lib.XOpenDisplay.restype = ctypes.c_void_p
_lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_lib.XConnectionNumber.argtypes = [ctypes.c_void_p]
_lib.XPending.argtypes = [ctypes.c_void_p]
_lib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
_lib.XFlush.argtypes = [ctypes.c_void_p]
_lib.XkbQueryExtension.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_int)] * 5
_lib.XkbSelectEvents.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_ulong,
                                 ctypes.c_ulong]

XKB_USE_CORE_KBD = 0x100
XKB_BELL_NOTIFY = 8
XKB_BELL_NOTIFY_MASK = 1 << XKB_BELL_NOTIFY


class _XkbBellNotifyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int), ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
        ("time", ctypes.c_ulong), ("xkb_type", ctypes.c_int),
        ("device", ctypes.c_int), ("percent", ctypes.c_int),
        ("pitch", ctypes.c_int), ("duration", ctypes.c_int),
        ("bell_class", ctypes.c_int), ("bell_id", ctypes.c_int),
        ("name", ctypes.c_ulong), ("window", ctypes.c_ulong),
        ("event_only", ctypes.c_int),
    ]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("bell", _XkbBellNotifyEvent),
                ("pad", ctypes.c_long * 24)]


class BellRecorder:
    """bells: a list of (X server time in ms, time.monotonic() when seen),
    one per bell, in order."""

    def __init__(self, display_name):
        self._d = _lib.XOpenDisplay(display_name.encode())
        if not self._d:
            raise RuntimeError("cannot open X display %s" % display_name)
        opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        major, minor = ctypes.c_int(1), ctypes.c_int(0)
        if not _lib.XkbQueryExtension(self._d, ctypes.byref(opcode), ctypes.byref(event_base),
                                      ctypes.byref(error_base), ctypes.byref(major),
                                      ctypes.byref(minor)):
            _lib.XCloseDisplay(self._d)
            raise RuntimeError("the X server has no XKB extension")
        self._event_type = event_base.value
        _lib.XkbSelectEvents(self._d, XKB_USE_CORE_KBD, XKB_BELL_NOTIFY_MASK,
                             XKB_BELL_NOTIFY_MASK)
        _lib.XFlush(self._d)
        self.bells = []
        self._lock = threading.Lock()
        self._stop = False
        self._thread = threading.Thread(target=self._run, daemon=True)
        self._thread.start()

    def _run(self):
        fd = _lib.XConnectionNumber(self._d)
        ev = _XEvent()
        while not self._stop:
            while _lib.XPending(self._d):
                _lib.XNextEvent(self._d, ctypes.byref(ev))
                if ev.type == self._event_type and ev.bell.xkb_type == XKB_BELL_NOTIFY:
                    with self._lock:
                        self.bells.append((ev.bell.time, time.monotonic()))
            select.select([fd], [], [], 0.05)

    def count(self):
        with self._lock:
            return len(self.bells)

    def since(self, index):
        with self._lock:
            return list(self.bells[index:])

    def close(self):
        self._stop = True
        self._thread.join(2)
        if self._d:
            _lib.XCloseDisplay(self._d)
            self._d = None
