"""Prints the accessibility tree of one application as JSON.

Run as a fresh process for every reading: pyatspi keeps a cache inside the
client, so a long-lived reader would see stale names and text.

    /usr/bin/python3 atspi_read.py --pid 1234
    /usr/bin/python3 atspi_read.py --name tindrel

Each node: {"role", "name", "text" (Text interface contents or null),
"extents": [x, y, w, h] in screen coordinates or null, "states": [...],
"children": [...]}.  Without --all, the items of list views (the combo boxes'
popups with dozens of entries) are summarised as a count.
"""

import argparse
import json
import sys

import pyatspi

MAX_NODES = 3000


def node(acc, full, budget, depth=0):
    budget[0] -= 1
    out = {"role": None, "name": None, "text": None, "extents": None,
           "states": [], "children": []}
    try:
        out["role"] = acc.getRoleName()
    except Exception:
        pass
    try:
        out["name"] = acc.name
    except Exception:
        pass
    try:
        out["description"] = acc.description
    except Exception:
        pass
    try:
        st = acc.getState()
        out["states"] = sorted(pyatspi.stateToString(s) for s in st.getStates())
    except Exception:
        pass
    try:
        comp = acc.queryComponent()
        e = comp.getExtents(pyatspi.DESKTOP_COORDS)
        out["extents"] = [e.x, e.y, e.width, e.height]
    except Exception:
        pass
    try:
        t = acc.queryText()
        out["text"] = t.getText(0, -1)
    except Exception:
        pass
    if depth > 40 or budget[0] <= 0:
        return out
    try:
        n = acc.childCount
    except Exception:
        n = 0
    if not full and out["role"] in ("list", "table", "tree", "tree table") and n > 8:
        out["child_count"] = n
        return out
    for i in range(n):
        try:
            c = acc.getChildAtIndex(i)
        except Exception:
            continue
        if c is None:
            continue
        out["children"].append(node(c, full, budget, depth + 1))
    return out


FOCUS_EVENT = "object:state-changed:focused"


def registered_listeners(event):
    """Bus names the accessibility registry sends `event` to (its list of
    registered event listeners, asked on a connection of our own)."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    addr = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                             "GetAddress", None, GLib.VariantType("(s)"),
                             Gio.DBusCallFlags.NONE, 5000, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        addr, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    try:
        got = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                            "org.a11y.atspi.Registry", "GetRegisteredEvents", None,
                            GLib.VariantType("(a(ss))"), Gio.DBusCallFlags.NONE,
                            5000, None).unpack()[0]
    finally:
        bus.close_sync(None)
    # (the registry spells them the D-Bus way: Object:StateChanged:Focused)
    def plain(e):
        return "".join(c for c in e.lower() if c.isalnum())
    return {name for name, ev in got if plain(ev) == plain(event)}


NAME_EVENT = "object:property-change:accessible-name"


def listen(seconds, pid, event):
    """Prints one JSON line per event of the given kind, with the process
    id of its application and a "t" (the listener's time.monotonic() when
    it got the event): for focus events the object that gained focus (menus
    shown as popups are not children of the application, so this is how
    their items are seen), for name changes the object with its new name. A
    READY line comes first, once the registry lists this listener: from then
    on, programs that start are told about it."""
    import time
    from gi.repository import GLib

    def on_event(ev):
        src = ev.source
        try:
            if event == FOCUS_EVENT and ev.detail1 != 1:
                return
            app_pid = src.getApplication().get_process_id()
        except Exception:
            return
        if pid is not None and app_pid != pid:
            return
        n = node(src, False, [1], depth=99)
        if event == NAME_EVENT and isinstance(ev.any_data, str):
            n["name"] = ev.any_data  # the new name (a cached one may be older)
        n["pid"] = app_pid
        n["t"] = time.monotonic()
        print(json.dumps(n, ensure_ascii=False), flush=True)

    before = registered_listeners(event)
    pyatspi.Registry.registerEventListener(on_event, event)

    def ready():
        if registered_listeners(event) - before:
            print("READY", flush=True)
            return False
        return True  # poll again
    GLib.timeout_add(20, ready)
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    return 0


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--focus-events", type=float, metavar="SECONDS",
                    help="print the objects that gain focus for SECONDS")
    ap.add_argument("--name-events", type=float, metavar="SECONDS",
                    help="print the objects whose name changes for SECONDS")
    ap.add_argument("--pid", type=int)
    ap.add_argument("--name")
    ap.add_argument("--all", action="store_true")
    ap.add_argument("--list", action="store_true",
                    help="only list the applications on the bus")
    a = ap.parse_args()
    if a.focus_events:
        return listen(a.focus_events, a.pid, FOCUS_EVENT)
    if a.name_events:
        return listen(a.name_events, a.pid, NAME_EVENT)
    desktop = pyatspi.Registry.getDesktop(0)
    apps = []
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
        except Exception:
            continue
        if app is None:
            continue
        try:
            pid = app.get_process_id()
        except Exception:
            pid = None
        apps.append((app, pid))
    if a.list:
        print(json.dumps([{"name": x.name, "pid": p} for x, p in apps],
                         ensure_ascii=False))
        return 0
    for app, pid in apps:
        if a.pid is not None and pid != a.pid:
            continue
        if a.name is not None and app.name != a.name:
            continue
        tree = node(app, a.all, [MAX_NODES])
        tree["pid"] = pid
        print(json.dumps(tree, ensure_ascii=False))
        return 0
    print("no such application", file=sys.stderr)
    return 3


if __name__ == "__main__":
    sys.exit(main())
