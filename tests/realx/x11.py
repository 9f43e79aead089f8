"""Small read-only Xlib binding (ctypes) used by the GUI tests.

Only queries: window tree, properties, attributes, selection owners.
Input goes through xdotool and screenshots through ImageMagick; this module
never changes anything on the X server.
"""

import ctypes
import ctypes.util

_lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")

Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window),
        ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long),
        ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p),
        ("_pad", ctypes.c_char * 64),
    ]


_ERRHANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_last_error = [0]


def _ignore_error(_display, _event):
    # Windows come and go while we look at them (BadWindow etc.); the
    # default handler would exit the whole test process.
    _last_error[0] += 1
    return 0


_error_handler = _ERRHANDLER(_ignore_error)
_lib.XSetErrorHandler(_error_handler)

_lib.XOpenDisplay.restype = ctypes.c_void_p
_lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
_lib.XDefaultRootWindow.restype = Window
_lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_lib.XInternAtom.restype = Atom
_lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_lib.XGetAtomName.restype = ctypes.c_void_p
_lib.XGetAtomName.argtypes = [ctypes.c_void_p, Atom]
_lib.XFree.argtypes = [ctypes.c_void_p]
_lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_lib.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window),
                            ctypes.POINTER(Window),
                            ctypes.POINTER(ctypes.POINTER(Window)),
                            ctypes.POINTER(ctypes.c_uint)]
_lib.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    Atom, ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
_lib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window,
                                      ctypes.POINTER(XWindowAttributes)]
_lib.XTranslateCoordinates.argtypes = [
    ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(Window)]
_lib.XGetSelectionOwner.restype = Window
_lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, Atom]
_lib.XQueryPointer.argtypes = [
    ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_uint)]

class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
        ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong),
    ]


_lib.XGetImage.restype = ctypes.POINTER(XImage)
_lib.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                           ctypes.c_int]
_lib.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]

IsUnmapped, IsUnviewable, IsViewable = 0, 1, 2
ZPixmap = 2
WM_STATE_NAMES = {0: "Withdrawn", 1: "Normal", 3: "Iconic"}


def _shift(mask):
    s = 0
    while mask and not mask & 1:
        mask >>= 1
        s += 1
    return s


class Display:
    def __init__(self, name):
        self._d = _lib.XOpenDisplay(name.encode())
        if not self._d:
            raise RuntimeError("cannot open X display %s" % name)
        self.root = _lib.XDefaultRootWindow(self._d)
        self._atoms = {}

    def close(self):
        if self._d:
            _lib.XCloseDisplay(self._d)
            self._d = None

    def atom(self, name):
        if name not in self._atoms:
            self._atoms[name] = _lib.XInternAtom(self._d, name.encode(), 0)
        return self._atoms[name]

    def atom_name(self, atom):
        p = _lib.XGetAtomName(self._d, atom)
        if not p:
            return None
        s = ctypes.string_at(p).decode("latin-1")
        _lib.XFree(p)
        return s

    def sync(self):
        _lib.XSync(self._d, 0)

    def children(self, win):
        root, parent = Window(), Window()
        kids = ctypes.POINTER(Window)()
        n = ctypes.c_uint()
        if not _lib.XQueryTree(self._d, win, ctypes.byref(root),
                               ctypes.byref(parent), ctypes.byref(kids),
                               ctypes.byref(n)):
            return []
        out = [kids[i] for i in range(n.value)]
        if kids:
            _lib.XFree(kids)
        return out

    def parent(self, win):
        root, parent = Window(), Window()
        kids = ctypes.POINTER(Window)()
        n = ctypes.c_uint()
        if not _lib.XQueryTree(self._d, win, ctypes.byref(root),
                               ctypes.byref(parent), ctypes.byref(kids),
                               ctypes.byref(n)):
            return None
        if kids:
            _lib.XFree(kids)
        return parent.value

    def descendants(self, win):
        out, todo = [], [win]
        while todo:
            w = todo.pop()
            for c in self.children(w):
                out.append(c)
                todo.append(c)
        return out

    def get_property(self, win, name):
        """Returns (type_name, format, items) or None; items are bytes for
        format 8 and a list of ints for 16/32."""
        typ, fmt = Atom(), ctypes.c_int()
        nitems, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        st = _lib.XGetWindowProperty(
            self._d, win, self.atom(name), 0, 1 << 20, 0, 0,
            ctypes.byref(typ), ctypes.byref(fmt), ctypes.byref(nitems),
            ctypes.byref(after), ctypes.byref(data))
        if st != 0 or not typ.value:
            if data:
                _lib.XFree(data)
            return None
        n = nitems.value
        if fmt.value == 8:
            items = ctypes.string_at(data, n)
        elif fmt.value == 16:
            items = list((ctypes.c_short * n).from_address(data.value))
        else:  # format 32 is returned as longs by Xlib
            items = list((ctypes.c_ulong * n).from_address(data.value))
        if data:
            _lib.XFree(data)
        return self.atom_name(typ.value), fmt.value, items

    def text_property(self, win, name):
        p = self.get_property(win, name)
        if not p or p[1] != 8:
            return None
        enc = "utf-8" if p[0] == "UTF8_STRING" else "latin-1"
        return p[2].decode(enc, "replace")

    def name(self, win):
        n = self.text_property(win, "_NET_WM_NAME")
        if n is None:
            n = self.text_property(win, "WM_NAME")
        return n

    def wm_class(self, win):
        p = self.get_property(win, "WM_CLASS")
        if not p or p[1] != 8:
            return ()
        return tuple(x.decode("latin-1") for x in p[2].split(b"\0") if x)

    def pid(self, win):
        p = self.get_property(win, "_NET_WM_PID")
        return p[2][0] if p and p[2] else None

    def wm_state(self, win):
        """'Normal', 'Iconic', 'Withdrawn' or None (no WM_STATE property)."""
        p = self.get_property(win, "WM_STATE")
        if not p or not p[2]:
            return None
        return WM_STATE_NAMES.get(p[2][0], str(p[2][0]))

    def net_wm_state(self, win):
        p = self.get_property(win, "_NET_WM_STATE")
        if not p:
            return []
        return [self.atom_name(a) for a in p[2]]

    def attributes(self, win):
        a = XWindowAttributes()
        if not _lib.XGetWindowAttributes(self._d, win, ctypes.byref(a)):
            return None
        return a

    def map_state(self, win):
        a = self.attributes(win)
        return None if a is None else a.map_state

    def exists(self, win):
        return self.attributes(win) is not None

    def geometry(self, win):
        """Absolute (x, y, w, h) of the window's inside, or None."""
        a = self.attributes(win)
        if a is None:
            return None
        x, y, child = ctypes.c_int(), ctypes.c_int(), Window()
        if not _lib.XTranslateCoordinates(self._d, win, self.root, 0, 0,
                                          ctypes.byref(x), ctypes.byref(y),
                                          ctypes.byref(child)):
            return None
        return x.value, y.value, a.width, a.height

    def grab(self, region):
        """Screen pixels of region (x, y, w, h) as a list of (r, g, b)."""
        x, y, w, h = region
        img = _lib.XGetImage(self._d, self.root, x, y, w, h, 0xFFFFFFFF, ZPixmap)
        if not img:
            raise RuntimeError("XGetImage failed for %s" % (region,))
        try:
            im = img.contents
            if im.bits_per_pixel != 32:
                raise RuntimeError("unsupported %d bits per pixel" % im.bits_per_pixel)
            raw = ctypes.string_at(im.data, im.bytes_per_line * h)
            order = "little" if im.byte_order == 0 else "big"
            masks = [(im.red_mask, _shift(im.red_mask)),
                     (im.green_mask, _shift(im.green_mask)),
                     (im.blue_mask, _shift(im.blue_mask))]
            out = []
            for row in range(h):
                base = row * im.bytes_per_line
                for col in range(w):
                    v = int.from_bytes(raw[base + 4 * col:base + 4 * col + 4], order)
                    out.append(tuple((v & m) >> s for m, s in masks))
            return out
        finally:
            _lib.XDestroyImage(img)

    def pointer(self):
        """Where the server has the pointer: (x, y) on the screen."""
        root, child = Window(), Window()
        rx, ry, wx, wy = (ctypes.c_int() for _ in range(4))
        mask = ctypes.c_uint()
        if not _lib.XQueryPointer(self._d, self.root, ctypes.byref(root),
                                  ctypes.byref(child), ctypes.byref(rx),
                                  ctypes.byref(ry), ctypes.byref(wx),
                                  ctypes.byref(wy), ctypes.byref(mask)):
            return None
        return rx.value, ry.value

    def selection_owner(self, name):
        return _lib.XGetSelectionOwner(self._d, self.atom(name))

    def client_windows(self):
        """Top-level client windows (those with WM_STATE), searched below the
        root the way window managers reparent them."""
        out = []
        for w in self.descendants(self.root):
            if self.get_property(w, "WM_STATE") is not None:
                out.append(w)
        return out
