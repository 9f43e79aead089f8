#!/usr/bin/python3
"""Drives the real alarm clock in a private X desktop, the way a person
would: mouse clicks and typing through xdotool, the wall clock faked with
libfaketime, what is on screen read through AT-SPI, X properties and
screenshots, and the beeps recorded from a PulseAudio null sink.

    /usr/bin/python3 tests/realx/run_realx.py build/tindrel
    /usr/bin/python3 tests/realx/run_realx.py build/tindrel --only alarm tray
    /usr/bin/python3 tests/realx/run_realx.py build/tindrel --screenshot-dir shots

Prints one PASS/FAIL line per scenario, then "N passed, N failed"; exits
non-zero when anything failed.
"""

import argparse
import collections
import os
import re
import select
import signal
import subprocess
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source tree clean

import desktop  # noqa: E402
import program  # noqa: E402
import screens  # noqa: E402
import sound  # noqa: E402
import wayland  # noqa: E402
from desktop import settled_geometry, wait_for  # noqa: E402
from program import (ALARM_TITLE, MAIN_TITLE, Failure, Program, check,  # noqa: E402
                     day_seconds, describe, find_all, find_one, hms, parse_fake,
                     showing, walk)

# Where the main window's control area is, and where its controls sit in it.
CLIENT_ORIGIN = (544, 232)
CLIENT_SIZE = (525, 212)
MAIN_CONTROLS = [
    # (what, x, y, w, h)
    ("clock label", 64, 24, 377, 25),
    ("label 请选择闹钟时间：", 64, 56, 161, 33),
    ("hour combo box", 224, 56, 89, 35),
    ("label 时", 312, 64, 25, 25),
    ("minute combo box", 344, 56, 97, 35),
    ("label 分", 440, 64, 33, 25),
    ("alarm time label", 64, 96, 377, 25),
    ("label 输入闹钟备注：", 64, 128, 137, 25),
    ("note text box", 200, 128, 241, 25),
    ("button 确认", 208, 176, 81, 33),
]
ALARM_ORIGIN = (208, 164)
ALARM_SIZE = (271, 268)
ALARM_PICTURE = (0, 0, 214, 226)
ALARM_TEXT = (216, 0, 49, 265)
ALARM_BACK = (24, 232, 81, 33)
ALARM_QUIT = (120, 232, 81, 33)

# Beeps come every 400 ms, from the first one on.
BEEP_TOLERANCE_MS = 20

CALCULATORS = ["/usr/bin/gnome-calculator", "/usr/bin/kcalc",
               "/usr/bin/galculator", "/usr/bin/qalculate-gtk",
               "/usr/bin/mate-calc", "/usr/bin/xcalc"]

TOOLTIP = "Tindrel 作者 Morvane"
SET_PREFIX = "您设置的闹钟时间为："
CLOCK_PREFIX = "当前时间："
CLOCK_RE = re.compile(r"^当前时间：(\d{4})/(\d{2})/(\d{2}) (\d{2}):(\d{2}):(\d{2})$")


def plain(name):
    """Menu texts with the mnemonic marker removed ("退出(&Q)" -> "退出(Q)")."""
    return (name or "").replace("&", "")


def abs_rect(origin, rel):
    return [origin[0] + rel[0], origin[1] + rel[1], rel[2], rel[3]]


# ------------------------------------------------------------ the context
class Ctx(program.ScenarioContext):
    def __init__(self, desk, binary, shots, verbose):
        super().__init__(desk, verbose)
        self.binary = binary
        self.shots = shots
        self.lang = "zh_CN.UTF-8"  # the Chinese desktop the program is made for

    def shot_path(self, name):
        if not self.shots:
            return None
        os.makedirs(self.shots, exist_ok=True)
        return os.path.join(self.shots, name)

    def launch(self, fake_start, pulse="ok"):
        warm_up_typing(self)  # before there is a window of the scenario's own
        self.desk.move(5, 1015)  # out of the way
        p = Program(self.desk, self.binary, fake_start, pulse=pulse,
                    extra_env={"LANG": self.lang, "LC_ALL": self.lang})
        self.programs.append(p)
        win = p.wait_window(MAIN_TITLE, timeout=20)
        if win is None:
            titles = [self.desk.x.name(w) for w in p.windows(viewable=True)]
            raise Failure("no viewable window titled %r within 20 s (process %s, "
                          "its viewable windows: %r)%s" % (
                              MAIN_TITLE, "alive" if p.alive() else
                              "exited with %s" % p.proc.returncode, titles,
                              self.log_hint(p)))
        tree, frame = p.wait_tree(lambda t: p.main_frame(t) and find_one(
            p.main_frame(t), role="push button", name="确认"), timeout=15)
        if not frame:
            raise Failure("AT-SPI shows no frame %r with a button 确认 "
                          "(applications: %s)" % (MAIN_TITLE, self.apps()))
        return p, win

    def apps(self):
        r = self.desk.run([desktop.PYTHON, os.path.join(HERE, "atspi_read.py"),
                           "--list"], timeout=20)
        return r.stdout.decode(errors="replace").strip()



# --------------------------------------------------------- main window bits
def parent_map(tree):
    pm = {}
    for n in walk(tree):
        for c in n.get("children", []):
            pm[id(c)] = n
    return pm


def main_controls(p, tree):
    """Finds the main window's controls in an AT-SPI reading."""
    frame = p.main_frame(tree)
    check(frame is not None, "AT-SPI shows no frame named %r" % MAIN_TITLE)
    pm = parent_map(frame)
    c = {}
    c["frame"] = frame
    c["clock label"] = find_one(frame, role="label",
                                pred=lambda n: (n["name"] or "").startswith(CLOCK_PREFIX))
    c["label 请选择闹钟时间："] = find_one(frame, role="label", name="请选择闹钟时间：")
    c["label 时"] = find_one(frame, role="label", name="时")
    c["label 分"] = find_one(frame, role="label", name="分")
    c["alarm time label"] = find_one(frame, role="label",
                                     pred=lambda n: (n["name"] or "").startswith(SET_PREFIX))
    c["label 输入闹钟备注："] = find_one(frame, role="label", name="输入闹钟备注：")
    combos = sorted(find_all(frame, role="combo box"),
                    key=lambda n: (n["extents"] or [0])[0])
    c["hour combo box"] = combos[0] if len(combos) > 0 else None
    c["minute combo box"] = combos[1] if len(combos) > 1 else None
    notes = [n for n in find_all(frame, role="text")
             if pm.get(id(n), {}).get("role") != "combo box"]
    c["note text box"] = notes[0] if notes else None
    c["button 确认"] = find_one(frame, role="push button", name="确认")
    c["menu bar"] = find_one(frame, role="menu bar")
    return c


def need(c, what):
    n = c.get(what)
    check(n is not None, "the %s is not in the accessibility tree" % what)
    return n


def edit_field(combo):
    """The line edit inside an editable combo box (or the combo itself)."""
    e = find_one(combo, role="text")
    return e if e and e.get("extents") and e["extents"][2] > 0 else None


def field_text(n):
    if n is None:
        return None
    if n.get("role") == "combo box":
        e = find_one(n, role="text")
        if e is not None and e.get("text") is not None:
            return e["text"]
        return n.get("name")
    return n.get("text") if n.get("text") is not None else n.get("name")


def focus_target(node):
    """The object that takes the keyboard focus for a field: the line edit
    inside an editable combo box, the field itself otherwise."""
    if node is not None and node.get("role") == "combo box":
        return edit_field(node) or node
    return node


def wait_focused(ctx, p, what, timeout=3):
    """Waits until the field `what` of the main window has the keyboard
    focus (its AT-SPI state says so)."""
    def focused(t):
        n = focus_target(main_controls(p, t).get(what))
        return n is not None and "focused" in n.get("states", [])
    return p.wait_tree(focused, timeout)[1]


def type_into(ctx, p, what, text):
    """Clicks into a field of the main window, waits until it has the
    focus, selects everything in it and types text."""
    node = need(main_controls(p, p.tree()), what)
    target = focus_target(node)
    if target is node and node["role"] == "combo box":  # left of the arrow button
        x, y, w, h = node["extents"]
        target = {"extents": [x, y, w * 2 // 3, h]}
    ctx.desk.click_center(target["extents"])
    if not wait_focused(ctx, p, what):
        ctx.note("the %s did not take the focus after a click" % what)
        return False
    ctx.desk.key("ctrl+a")
    ctx.desk.type_text(text)
    return True


TYPING_ATTEMPTS = 4


def fill_field(ctx, p, what, text):
    """Types text into one field and reads it back through AT-SPI until the
    field shows it, typing it again when it did not arrive whole (a key
    press can get lost while a program takes in a keyboard mapping that
    xdotool changed for a character the keymap lacks). Retries are reported
    as notes."""
    warm_up_typing(ctx)
    shown = None
    for attempt in range(1, TYPING_ATTEMPTS + 1):
        if type_into(ctx, p, what, text):
            tree, ok = p.wait_tree(
                lambda t: field_text(main_controls(p, t).get(what)) == text, 2)
            if ok:
                if attempt > 1:
                    ctx.note("%r arrived in the %s at attempt %d" % (text, what, attempt))
                return attempt
            shown = field_text(main_controls(p, tree).get(what)) if tree else None
        ctx.note("typed %r into the %s, it shows %r" % (text, what, shown))
    raise Failure("after typing %r into the %s %d times it shows %r" % (
        text, what, TYPING_ATTEMPTS, shown))


# What the typing warm-up types: Chinese characters (which xdotool has to map
# to a spare key first) and digits.
WARM_UP_TEXT = "开会07"


def warm_up_typing(ctx):
    """Once per desktop, before the first text a scenario types: a throwaway
    instance of the program takes the first keystrokes xdotool sends on the
    fresh X server, which have been seen to get lost."""
    desk = ctx.desk
    if desk.typing_warmed:
        return
    desk.typing_warmed = True  # (fill_field below comes back here)
    p, _win = ctx.launch("2026-12-13 07:00:00")
    try:
        attempts = fill_field(ctx, p, "note text box", WARM_UP_TEXT)
        ctx.note("typing warmed up: %r arrived at attempt %d" % (WARM_UP_TEXT, attempts))
    finally:
        p.stop()
        ctx.programs.remove(p)


def set_alarm(ctx, p, hour, minute, note=None):
    """Types the note and the alarm time into the main window as a person
    would, clicks 确认 and waits for the confirmation label."""
    if note is not None:
        fill_field(ctx, p, "note text box", note)
    fill_field(ctx, p, "hour combo box", hour)
    fill_field(ctx, p, "minute combo box", minute)
    c = main_controls(p, p.tree())
    ctx.desk.click_center(need(c, "button 确认")["extents"])
    expect = "%s%02d:%02d:00" % (SET_PREFIX, int(hour), int(minute))

    def label_ok(t):
        n = main_controls(p, t).get("alarm time label")
        return n is not None and n["name"] == expect
    tree, ok = p.wait_tree(label_ok, timeout=4)
    if not ok:
        n = main_controls(p, tree).get("alarm time label") if tree else None
        raise Failure("after clicking 确认 the label reads %r, expected %r" % (
            n and n["name"], expect))


def click_menu(ctx, p, top, item):
    """Opens menu `top` of the menu bar with a click and clicks `item`."""
    tree = p.tree()
    frame = p.main_frame(tree)
    check(frame is not None, "no main frame in the accessibility tree")
    bar = find_one(frame, role="menu bar")
    check(bar is not None, "the main window has no menu bar (AT-SPI)")
    tops = [n for n in bar["children"] if n["role"] == "menu item"]
    m = [n for n in tops if plain(n["name"]) == plain(top)]
    check(m, "menu bar has no %r; it has %r" % (top, [n["name"] for n in tops]))
    ctx.desk.click_center(m[0]["extents"])

    def item_showing(t):
        fr = p.main_frame(t)
        b = fr and find_one(fr, role="menu bar")
        if not b:
            return None
        for n in walk(b):
            if n["role"] == "menu item" and plain(n["name"]) == plain(item) \
                    and showing(n):
                return n
        return None
    tree, it = p.wait_tree(item_showing, timeout=5)
    if not it:
        names = []
        if tree:
            names = [n["name"] for n in walk(tree) if n["role"] == "menu item"]
        raise Failure("menu %r did not show an item %r (menu items: %r)" % (
            top, item, names))
    ctx.desk.click_center(it["extents"])


def minimise_to_tray(ctx, p, win):
    icons0 = p.tray_icons()
    check(not icons0, "a tray icon exists before minimising: %s" % icons0)
    ctx.desk.xdotool("windowminimize", win)
    x = ctx.desk.x
    hidden = wait_for(lambda: x.map_state(win) != 2 and
                      x.wm_state(win) in (None, "Withdrawn"), 5)
    if not hidden:
        raise Failure("after minimising, the main window is not withdrawn "
                      "(map state %s, WM_STATE %s, _NET_WM_STATE %s)" % (
                          x.map_state(win), x.wm_state(win),
                          x.net_wm_state(win)))
    icons = wait_for(p.tray_icons, 5)
    check(icons, "no icon of the program appeared in the notification area "
          "after minimising")
    check(len(icons) == 1, "%d icons in the notification area" % len(icons))
    settled_geometry(x, icons[0])
    return icons[0]


def icon_center(ctx, icon):
    g = ctx.desk.x.geometry(icon)
    check(g is not None, "tray icon window vanished")
    return g[0] + g[2] // 2, g[1] + g[3] // 2


def clock_readings(names, p, count, watch):
    """The texts of the clock label of program p as AT-SPI reports them
    changing (names: a name-change listener started before the program),
    each with the faked clock, in seconds since midnight, when it came:
    [(when, text)], up to `count` of them within `watch` seconds. The text
    before the clock's first tick (the bare prefix) and repeats are left
    out."""
    readings = []
    deadline = time.monotonic() + watch
    seen = 0
    while len(readings) < count and time.monotonic() < deadline:
        names.wait_event(lambda e: True, 0.2, since=seen, pid=p.pid)
        for e in names.events[seen:]:
            if len(readings) >= count:
                break
            if e.get("pid") != p.pid or e.get("role") != "label" or \
                    not (e.get("name") or "").startswith(CLOCK_PREFIX):
                continue
            text = e["name"]
            if readings and readings[-1][1] == text or text == CLOCK_PREFIX and not readings:
                continue  # the same again, or before the first tick
            when = day_seconds(p.clock.now() - (time.monotonic() - e["t"]))
            readings.append((when, text))
        seen = len(names.events)
    return readings


# ------------------------------------------------------------ scenarios
RESOURCES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "resources")
WINDOW_ICON_SIZES = (16, 32, 48, 64)


def icon_images(x, win):
    """The pictures in a window's _NET_WM_ICON: {(width, height): [ARGB, ...]}."""
    prop = x.get_property(win, "_NET_WM_ICON")
    items = prop[2] if prop and prop[1] == 32 else []
    images = {}
    while len(items) >= 2:
        w, h = items[0], items[1]
        images[(w, h)] = [v & 0xffffffff for v in items[2:2 + w * h]]
        items = items[2 + w * h:]
    return images


def png_argb(path):
    """A picture file's pixels as ARGB values, read by ImageMagick."""
    raw = subprocess.run(["convert", path, "rgba:-"], capture_output=True,
                         check=True).stdout
    return [(a << 24) | (r << 16) | (g << 8) | b
            for r, g, b, a in zip(raw[0::4], raw[1::4], raw[2::4], raw[3::4])]


def check_window_icon(ctx, win):
    """The window offers the desktop the program's pictures at every size it has. Qt stores
    them premultiplied, so colours are compared where a pixel is opaque, transparency
    everywhere."""
    images = icon_images(ctx.desk.x, win)
    want = [(n, n) for n in WINDOW_ICON_SIZES]
    if not ctx.soft(sorted(images) == want, "the window icon's pictures are %s, expected %s"
                    % (sorted(images), want)):
        return
    for n in WINDOW_ICON_SIZES:
        shown = images[(n, n)]
        own = png_argb(os.path.join(RESOURCES, "tindrel-%d.png" % n))
        same = len(shown) == len(own) and all(
            a >> 24 == b >> 24 and (a >> 24 != 255 or a == b) for a, b in zip(shown, own))
        ctx.soft(same, "the window icon's %d-pixel picture is not tindrel-%d.png" % (n, n))


def sc_main_window(ctx):
    names = desktop.EventListener(ctx.desk, "name")
    ctx.cleanups.append(names.close)
    p, win = ctx.launch("2026-12-13 07:29:55")
    x = ctx.desk.x
    details = []
    check(x.name(win) == MAIN_TITLE, "window title %r" % x.name(win))
    state = x.wm_state(win)
    check(state == "Normal", "main window WM_STATE is %s, not Normal" % state)
    check_window_icon(ctx, win)

    # where things are
    tree = p.tree()
    c = main_controls(p, tree)
    check(c["frame"]["name"] == MAIN_TITLE, "AT-SPI frame name %r" % c["frame"]["name"])
    wg = x.geometry(win)
    ctx.note("X window (inside the frame) at %s, menu bar %s" % (
        wg, c["menu bar"] and c["menu bar"]["extents"]))
    problems = []
    ox, oy = CLIENT_ORIGIN
    if wg[0] != ox or wg[2] != CLIENT_SIZE[0] or wg[1] + wg[3] != oy + CLIENT_SIZE[1]:
        problems.append("X window %dx%d at %d,%d does not end at the control "
                        "area %dx%d at %d,%d" % (wg[2], wg[3], wg[0], wg[1],
                                                 CLIENT_SIZE[0], CLIENT_SIZE[1], ox, oy))
    if c["menu bar"] is None:
        problems.append("no menu bar in the accessibility tree")
    else:
        mb = c["menu bar"]["extents"]
        if mb[1] + mb[3] != oy or mb[0] != ox:
            problems.append("menu bar at %s does not end at y=%d" % (mb, oy))
    for what, rx, ry, rw, rh in MAIN_CONTROLS:
        n = c.get(what)
        want = abs_rect(CLIENT_ORIGIN, (rx, ry, rw, rh))
        if n is None:
            problems.append("%s missing" % what)
        elif n["extents"] != want:
            problems.append("%s at %s (relative %s), expected %s" % (
                what, n["extents"],
                [n["extents"][0] - ox, n["extents"][1] - oy] + n["extents"][2:],
                [rx, ry, rw, rh]))
    for pr in problems:
        ctx.soft(False, pr)
    path = ctx.shot_path("main_window.png")
    if path:
        ctx.desk.screenshot(win, path)
    nt = need(c, "note text box")
    ctx.soft("multi line" not in nt["states"] and "editable" in nt["states"],
             "the note box is not an editable single-line box (states %s)" % nt["states"])
    for what in ("hour combo box", "minute combo box"):
        n = need(c, what)
        ctx.soft(field_text(n) == "00", "%s shows %r, expected '00'" % (
            what, field_text(n)))
        ctx.soft(edit_field(n) is not None, "%s is not editable" % what)
    ctx.soft(need(c, "alarm time label")["name"] == SET_PREFIX,
             "alarm time label initially %r" % c["alarm time label"]["name"])

    # The clock ticks once a second and shows the faked date: every change of
    # its label as AT-SPI reports it (the events queue up, so a busy machine
    # delays them but loses none). The label shows no time until the
    # clock's first tick, at the first turn of a second at least a second
    # after the window loaded.
    watch = 8
    readings = clock_readings(names, p, 4, watch)
    clock_ok = ctx.soft(len(readings) >= 4, "clock label changed only %d times "
                        "in %d s: %r" % (len(readings), watch, [r[1] for r in readings]))
    secs = []
    for when, text in readings if clock_ok else []:
        m = CLOCK_RE.match(text)
        if not ctx.soft(m, "clock label reads %r, expected 当前时间：yyyy/MM/dd "
                        "hh:mm:ss (%r)" % (text, CLOCK_PREFIX + "2026/12/13 " +
                                           hms(int(when))[:8])):
            clock_ok = False
            break
        if not ctx.soft(m.group(1, 2, 3) == ("2026", "12", "13"),
                        "clock label shows date %s/%s/%s, the faked date is "
                        "2026/12/13 (%r)" % (m.group(1), m.group(2), m.group(3), text)):
            clock_ok = False
            break
        s_ = int(m.group(4)) * 3600 + int(m.group(5)) * 60 + int(m.group(6))
        if not ctx.soft(when - 2.5 <= s_ <= when + 1.0, "clock label %r when the "
                        "faked clock was %s" % (text, hms(when))):
            clock_ok = False
            break
        secs.append(s_)
    if clock_ok:
        steps = [b - a for a, b in zip(secs, secs[1:])]
        ctx.soft(all(st == 1 for st in steps),
                 "clock label did not advance one second per change: %r" %
                 [r[1] for r in readings])
        details.append("clock %s..%s" % (readings[0][1][-8:], readings[-1][1][-8:]))

    full = ctx.desk.atspi(pid=p.pid, skip_lists=False)
    fc = main_controls(p, full) if full else {}
    for what, count in (("hour combo box", 24), ("minute combo box", 60)):
        lst = find_one(fc[what], role="list") if fc.get(what) else None
        items = [n["name"] for n in lst["children"]] if lst else []
        try:
            values = [int(v) for v in items]
        except ValueError:
            values = None
        ctx.soft(values == list(range(count)), "%s lists %r, expected the "
                 "numbers 0..%d" % (what, items, count - 1))

    set_alarm(ctx, p, "07", "05")
    # Enter in a field confirms as well
    fill_field(ctx, p, "hour combo box", "08")
    fill_field(ctx, p, "minute combo box", "10")
    ctx.desk.key("Return")
    want = SET_PREFIX + "08:10:00"
    tree, ok = p.wait_tree(lambda t: main_controls(p, t)["alarm time label"]["name"]
                           == want, 3)
    got = main_controls(p, tree)["alarm time label"]["name"] if tree else None
    ctx.soft(ok, "after Enter in the minute field the label reads %r, expected %r"
             % (got, want))
    set_alarm(ctx, p, "07", "05")
    if path:
        ctx.desk.screenshot(win, path)  # again, with the alarm time set
    check(p.alive(), "the program exited")
    return ", ".join(details)


# The programs that ring start at a harmless time, far from the alarm minute,
# so the typing may take as long as it takes; once the alarm is set, their
# clock is put a couple of seconds before the alarm minute.
TYPING_TIME = "2026-12-13 07:10:00"
BEFORE_ALARM = "2026-12-13 07:29:58"
ALARM_DUE = "2026-12-13 07:30:00"


def prepare_alarm(ctx, p, note=None):
    set_alarm(ctx, p, "07", "30", note)
    ctx.note("alarm set by %s" % hms(p.fake_now()))
    check(p.fake_now() < parse_fake(BEFORE_ALARM) - 60,
          "the clock reads %s after typing; it started at %s" % (hms(p.fake_now()),
                                                                 TYPING_TIME))
    p.set_clock(BEFORE_ALARM)
    ctx.note("clock put at %s" % hms(p.fake_now()))


def wait_alarm_window(ctx, p, due, strict=True):
    """Watches that no alarm window is up before `due` (seconds since
    midnight on the faked clock) and that one comes up right after it."""
    x = ctx.desk.x
    if strict:
        while p.fake_now() < due - 0.15:
            ws = p.windows(ALARM_TITLE, viewable=True)
            check(not ws, "alarm window already up at %s" % hms(p.fake_now()))
            check(p.alive(), "the program exited before the alarm")
            time.sleep(0.05)
    limit = due + 2.0 - p.fake_now()
    w = wait_for(lambda: p.windows(ALARM_TITLE, viewable=True), max(limit, 0.5))
    if not w:
        others = [(x.name(v), x.geometry(v)) for v in p.windows(viewable=True)]
        raise Failure("no alarm window titled %r by %s (viewable windows: %r)%s" % (
            ALARM_TITLE, hms(p.fake_now()), others, ctx.log_hint(p)))
    return w[0], p.fake_now()


def region_colours(desk, region, inset=4):
    x, y, w, h = region
    return collections.Counter(desk.x.grab(
        (x + inset, y + inset, w - 2 * inset, h - 2 * inset)))


def background(counter):
    return counter.most_common(1)[0][0]


def whitish(counter):
    """Pixels that are (nearly) white: the glyphs of white text."""
    return sum(n for c, n in counter.items() if min(c) >= 200)


def lum(c):
    return (0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]) / 255.0


def check_flashing(ctx, p, text_rect, shots=5, spacing=0.5):
    """Grabs the text box a few times ~0.5 s apart: the background must be
    different each time; where it is dark enough, the text must be white."""
    seen = []
    white_checked = 0
    for i in range(shots):
        if i:
            time.sleep(spacing)
        check(p.alive(), "the program died while the alarm was up%s" % ctx.log_hint(p))
        check(p.windows(ALARM_TITLE, viewable=True),
              "the alarm window went away by itself")
        cnt = region_colours(ctx.desk, text_rect)
        bg = background(cnt)
        seen.append(bg)
        if lum(bg) < 0.55:
            # (the blinking text cursor is drawn inverted, so a handful of
            # light pixels can come from it; the glyphs make many more)
            white_checked += 1
            nw = whitish(cnt)
            check(nw >= 40, "text on the %s background is not white "
                  "(%d white pixels in the text box)" % (rgbhex(bg), nw))
    for a, b in zip(seen, seen[1:]):
        check(a != b, "text box background did not change within %.1f s "
              "(colours %s)" % (spacing, [rgbhex(c) for c in seen]))
    ctx.note("background colours %s, white text verified on %d" % (
        [rgbhex(c) for c in seen], white_checked))
    return seen


def check_flash_period(ctx, p, text_rect, duration=2.0):
    """Samples the text box background every few tens of milliseconds and
    measures how often it changes: about every 400 ms."""
    samples = []
    end = time.monotonic() + duration
    while time.monotonic() < end:
        t = time.monotonic()
        bg = background(region_colours(ctx.desk, text_rect))
        samples.append((t, bg))
        time.sleep(max(0.0, 0.03 - (time.monotonic() - t)))
    check(p.windows(ALARM_TITLE, viewable=True), "the alarm window went away by itself")
    changes = [b[0] for a, b in zip(samples, samples[1:]) if a[1] != b[1]]
    step = max((b[0] - a[0] for a, b in zip(samples, samples[1:])), default=0)
    gaps = [round((b - a) * 1000) for a, b in zip(changes, changes[1:])]
    ctx.note("flash: %d samples (max step %d ms), colour changes %s ms apart" % (
        len(samples), step * 1000, gaps))
    check(len(changes) >= 4, "the background changed %d times in %.1f s" % (
        len(changes), duration))
    tol = 60 + step * 1000
    bad = [g for g in gaps if abs(g - 400) > tol]
    check(not bad, "the background changes %s ms apart, not every 400 ms" % gaps)
    return gaps


def rgbhex(c):
    return "#%02x%02x%02x" % tuple(c)


def alarm_layout(ctx, p, awin, note_text):
    x = ctx.desk.x
    g = x.geometry(awin)
    problems = []
    want = list(ALARM_ORIGIN) + list(ALARM_SIZE)
    if list(g) != want:
        problems.append("alarm window area %s, expected %s" % (list(g), want))
    tree, frame = p.wait_tree(lambda t: next(
        (n for n in t["children"] if n["name"] == ALARM_TITLE and showing(n)),
        None), timeout=5)
    check(frame, "AT-SPI shows no window named %r" % ALARM_TITLE)
    text = [n for n in walk(frame) if n.get("text") == note_text or
            (n.get("role") != "text" and n.get("name") == note_text)]
    if not text:
        all_text = [describe(n) for n in walk(frame) if n.get("text") or
                    n.get("role") == "text"]
        raise Failure("alarm window has no text %r (text items: %s)" % (
            note_text, all_text))
    tb = text[0]
    if tb["role"] != "text" or "multi line" not in tb["states"]:
        problems.append("the text %r is in a %s (states %s), not a multi-line "
                        "text box" % (note_text, tb["role"], tb["states"]))
    if tb["extents"] != abs_rect(ALARM_ORIGIN, ALARM_TEXT):
        problems.append("text box at %s, expected %s" % (
            tb["extents"], abs_rect(ALARM_ORIGIN, ALARM_TEXT)))
    buttons = {}
    for name, rel in (("返回", ALARM_BACK), ("退出", ALARM_QUIT)):
        b = find_one(frame, role="push button", name=name)
        if b is None:
            problems.append("no button %s" % name)
            continue
        buttons[name] = b
        if b["extents"] != abs_rect(ALARM_ORIGIN, rel):
            problems.append("button %s at %s, expected %s" % (
                name, b["extents"], abs_rect(ALARM_ORIGIN, rel)))
    pic_rect = abs_rect(ALARM_ORIGIN, ALARM_PICTURE)
    pic = find_one(frame, pred=lambda n: n["extents"] == pic_rect)
    ctx.note("picture node: %s" % (describe(pic) if pic else "none"))
    ncol = len(region_colours(ctx.desk, pic_rect, inset=0))
    if ncol < 16:
        problems.append("the picture area %s has only %d colours" % (pic_rect, ncol))
    for pr in problems:
        ctx.soft(False, pr)
    return frame, buttons


def sc_alarm(ctx):
    desk = ctx.desk
    rec = sound.Recorder(desk, os.path.join(desk.tmp, "alarm.raw")).start()
    ctx.cleanups.append(rec.stop)
    p, win = ctx.launch(TYPING_TIME)
    prepare_alarm(ctx, p, note="开会")
    due = parse_fake(ALARM_DUE)
    awin, shown_at = wait_alarm_window(ctx, p, due)
    pos_shown = rec.position()
    ctx.note("alarm window at %s" % hms(shown_at))
    check(desk.x.name(awin) == ALARM_TITLE, "alarm title %r" % desk.x.name(awin))
    frame, buttons = alarm_layout(ctx, p, awin, "时间到！开会")
    try:
        check_flashing(ctx, p, abs_rect(ALARM_ORIGIN, ALARM_TEXT))
    except Failure as e:
        ctx.soft(False, str(e))
    try:
        check_flash_period(ctx, p, abs_rect(ALARM_ORIGIN, ALARM_TEXT))
    except Failure as e:
        ctx.soft(False, str(e))
    check(p.alive(), "the program died while the alarm was up%s" % ctx.log_hint(p))
    check("返回" in buttons, "cannot go on without the button 返回")
    path = ctx.shot_path("alarm_window.png")
    if path:
        desk.screenshot(awin, path)
    # let it ring for a while, then 返回
    rec.wait_position(pos_shown + 2.6, 8)
    check(p.alive(), "the program exited while ringing%s" % ctx.log_hint(p))
    desk.click_center(buttons["返回"]["extents"])
    pos_back = rec.position()
    gone = wait_for(lambda: not p.windows(ALARM_TITLE, viewable=True), 3)
    check(gone, "alarm window still up 3 s after clicking 返回")
    x = desk.x
    shown = wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal", 3)
    check(shown, "main window not shown after 返回 (map state %s, WM_STATE %s)" % (
        x.map_state(win), x.wm_state(win)))
    # no more alarms: the minute is still 07:30 for a while
    t_end = time.monotonic() + 2.2
    while time.monotonic() < t_end:
        check(not p.windows(ALARM_TITLE, viewable=True),
              "alarm window came back at %s after 返回" % hms(p.fake_now()))
        time.sleep(0.1)
    check(p.fake_now() < parse_fake("2026-12-13 07:31:00"), "harness too slow")
    rec.wait_position(pos_back + 1.7, 5)
    rec.stop()
    ons, peak = sound.onsets(rec.path)
    ctx.note("sound peak %.3f, onsets %s, shown at %.3f, 返回 at %.3f" % (
        peak, [round(o, 4) for o in ons], pos_shown, pos_back))
    early = [o for o in ons if o < pos_shown - 0.4]
    ctx.soft(not early, "sound before the alarm window (at %s s; window at %.2f s)"
             % (early, pos_shown))
    ringing = [o for o in ons if pos_shown - 0.4 <= o <= pos_back + 0.1]
    gaps = [round((b - a) * 1000) for a, b in zip(ringing, ringing[1:])]
    if ringing:
        ctx.note("first beep %d ms after the alarm window was seen" %
                 round((ringing[0] - pos_shown) * 1000))
    if gaps:
        ctx.note("first-beep gap: %d ms" % gaps[0])
    if ctx.soft(len(ringing) >= 5, "only %d beeps while the alarm window was up "
                "for %.1f s (peak level %.4f)" % (len(ringing), pos_back - pos_shown,
                                                 peak)):
        if abs(gaps[0] - 400) > BEEP_TOLERANCE_MS:
            ctx.soft(False, "first-beep gap %d ms, not 400 ± %d ms (the first beep "
                     "came late or early)" % (gaps[0], BEEP_TOLERANCE_MS))
        bad = [g for g in gaps[1:] if abs(g - 400) > BEEP_TOLERANCE_MS]
        ctx.soft(not bad, "beep onsets not 400 ± %d ms apart: gaps %s ms" % (
            BEEP_TOLERANCE_MS, gaps))
    after = [round(o - pos_back, 3) for o in ons if o > pos_back + 0.15]
    ctx.soft(not after, "beeps %s s after 返回 was clicked" % after)
    return "shown at %s, %d beeps, first-beep gap %s ms, gaps %s ms" % (
        hms(shown_at), len(ringing), gaps[0] if gaps else "none",
        "%d..%d" % (min(gaps), max(gaps)) if gaps else "none")


def sc_alarm_quit(ctx):
    p, win = ctx.launch(TYPING_TIME)
    prepare_alarm(ctx, p)
    awin, _ = wait_alarm_window(ctx, p, parse_fake(ALARM_DUE), strict=False)
    tree, b = p.wait_tree(lambda t: find_one(t, role="push button", name="退出"), 5)
    check(b, "alarm window has no button 退出")
    t0 = time.monotonic()
    ctx.desk.click_center(b["extents"])
    rc = p.wait_exit(2.5)
    check(rc is not None, "still running 2.5 s after clicking 退出")
    check(rc == 0, "exit code %s after 退出%s" % (rc, ctx.log_hint(p)))
    return "exited 0 after %.2f s" % (time.monotonic() - t0)


def sc_alarm_after_stop(ctx):
    """The program stopped (SIGSTOP, as when the machine sleeps) from
    07:29:58.5 to 07:31:05.5 and then continued: no check saw the alarm
    minute, and the alarm comes at the first check after all the same."""
    p, win = ctx.launch(TYPING_TIME)
    prepare_alarm(ctx, p)
    before = desktop.epoch_of(BEFORE_ALARM)
    sleep_until(p.clock.monotonic_at(before + 0.5))
    os.kill(p.pid, signal.SIGSTOP)
    stopped = wait_for(lambda: desktop.proc_state(p.pid) == "T", 5, 0.001)
    stopped_at = p.fake_now()
    check(stopped, "the program did not stop on SIGSTOP (state %s)" % desktop.proc_state(p.pid))
    check(stopped_at < parse_fake(ALARM_DUE) - 0.2,
          "harness too slow: the program stopped only at %s" % hms(stopped_at))
    check(not p.windows(ALARM_TITLE, viewable=True),
          "alarm window up at %s, before the minute" % hms(stopped_at))
    # Asleep through the minute: the wall clock goes on, the check that was due is overdue.
    p.set_clock(before + 66.5)
    sleep_until(time.monotonic() + 1.0)
    os.kill(p.pid, signal.SIGCONT)
    continued_at = p.fake_now()
    ctx.note("stopped at %s, continued at %s" % (hms(stopped_at), hms(continued_at)))
    awin, shown_at = wait_alarm_window(ctx, p, continued_at + 1.0, strict=False)
    ctx.note("alarm window at %s" % hms(shown_at))
    check_flashing(ctx, p, abs_rect(ALARM_ORIGIN, ALARM_TEXT), shots=3)
    return "stopped %s to %s, alarm window at %s" % (hms(stopped_at), hms(continued_at),
                                                      hms(shown_at))


def sc_alarm_confirmed_late(ctx):
    """"确认" for 07:30 at 07:30:58.5, in the set minute's last two seconds:
    the alarm comes, at the first check, about a second later (at 07:30:59
    or, for a click that lands after 07:30:58.5, at 07:31:00: the minute had
    not ended at "确认")."""
    p, win = ctx.launch(TYPING_TIME)
    fill_field(ctx, p, "hour combo box", "07")
    fill_field(ctx, p, "minute combo box", "30")
    # The pointer waits over 确认, so that the click is one quick step.
    x, y, w, h = need(main_controls(p, p.tree()), "button 确认")["extents"]
    ctx.desk.move(x + w // 2, y + h // 2)
    minute_end = desktop.epoch_of("2026-12-13 07:31:00")
    p.set_clock(minute_end - 3)
    sleep_until(p.clock.monotonic_at(minute_end - 1.5))
    before_click = p.fake_now()
    ctx.desk.xdotool("click", 1)
    after_click = p.fake_now()
    ctx.note("确认 clicked between %s and %s" % (hms(before_click), hms(after_click)))
    check(after_click < parse_fake("2026-12-13 07:31:00"),
          "harness too slow: 确认 clicked only by %s" % hms(after_click))
    awin, shown_at = wait_alarm_window(ctx, p, parse_fake("2026-12-13 07:30:59"), strict=False)
    tree, ok = p.wait_tree(lambda t: main_controls(p, t).get("alarm time label", {}).get(
        "name") == SET_PREFIX + "07:30:00", timeout=4)
    check(ok, "the confirmation does not read %s07:30:00" % SET_PREFIX)
    check_flashing(ctx, p, abs_rect(ALARM_ORIGIN, ALARM_TEXT), shots=3)
    return "确认 at %s, alarm window at %s" % (hms(before_click), hms(shown_at))


def sc_no_sound_server(ctx):
    p, win = ctx.launch(TYPING_TIME, pulse="missing")
    prepare_alarm(ctx, p, note="无声")
    awin, _ = wait_alarm_window(ctx, p, parse_fake(ALARM_DUE), strict=False)
    check_flashing(ctx, p, abs_rect(ALARM_ORIGIN, ALARM_TEXT), shots=4)
    check_flash_period(ctx, p, abs_rect(ALARM_ORIGIN, ALARM_TEXT))
    check(p.alive(), "the program exited while ringing without a sound "
          "server%s" % ctx.log_hint(p))
    check(p.windows(ALARM_TITLE, viewable=True), "alarm window went away by itself")
    # it still answers: 返回 closes the alarm window
    tree, b = p.wait_tree(lambda t: find_one(t, role="push button", name="返回"), 5)
    check(b, "alarm window has no button 返回")
    ctx.desk.click_center(b["extents"])
    check(wait_for(lambda: not p.windows(ALARM_TITLE, viewable=True), 3),
          "alarm window still up 3 s after clicking 返回")
    check(p.alive(), "the program exited after 返回%s" % ctx.log_hint(p))
    return ""


# How long the sound server stays stopped while the alarm rings, and the
# longest time between two colours meanwhile (the flash interval is 400 ms).
SERVER_STOP_FLASHING = 6.0
SERVER_STOP_MAX_GAP_MS = 600


def beeps_since(rec, since):
    ons, _peak = sound.onsets(rec.path)
    return [o for o in ons if o >= since]


def sc_sound_server_stopped(ctx):
    desk = ctx.desk
    server = sound.server_process(desk)
    rec = sound.Recorder(desk, os.path.join(desk.tmp, "stopped.raw")).start()
    ctx.cleanups.append(rec.stop)
    p, win = ctx.launch(TYPING_TIME)
    prepare_alarm(ctx, p, note="停")
    awin, _ = wait_alarm_window(ctx, p, parse_fake(ALARM_DUE), strict=False)
    pos_shown = rec.position()
    tree, back = p.wait_tree(lambda t: find_one(t, role="push button", name="返回"), 5)
    check(back, "alarm window has no button 返回")
    check(wait_for(lambda: len(beeps_since(rec, pos_shown - 0.4)) >= 2, 5),
          "no beeps through the sound server before it was stopped")
    text_rect = abs_rect(ALARM_ORIGIN, ALARM_TEXT)

    # The server stops answering, as a process stopped with SIGSTOP does.
    os.kill(server.pid, signal.SIGSTOP)
    ctx.cleanups.append(lambda: os.kill(server.pid, signal.SIGCONT))
    t_stop = time.monotonic()
    changes = []
    last = None
    while time.monotonic() < t_stop + SERVER_STOP_FLASHING:
        t = time.monotonic()
        bg = background(region_colours(desk, text_rect))
        if bg != last:
            changes.append(t)
            last = bg
        time.sleep(max(0.0, 0.03 - (time.monotonic() - t)))
    t_end = time.monotonic()
    check(p.alive(), "the program died while its sound server was stopped%s"
          % ctx.log_hint(p))
    # the time between colours, and since the last one to the end of the watch
    gaps = [round((b - a) * 1000) for a, b in zip(changes, changes[1:] + [t_end])]
    ctx.note("colour changes while the server is stopped, ms apart: %s (the last: to "
             "the end of the watch)" % gaps)
    ctx.soft(max(gaps) < SERVER_STOP_MAX_GAP_MS,
             "with the sound server stopped the colour changes %s ms apart (the last: to "
             "the end of the watch), not under %d ms" % (gaps, SERVER_STOP_MAX_GAP_MS))

    # 返回 acts while the server is still stopped.
    t_back = time.monotonic()
    desk.click_center(back["extents"])
    check(wait_for(lambda: not p.windows(ALARM_TITLE, viewable=True), 2),
          "alarm window still up 2 s after clicking 返回 with the sound server stopped")
    x = desk.x
    check(wait_for(lambda: x.map_state(win) == 2, 2),
          "main window not shown after 返回 with the sound server stopped")
    back_ms = round((time.monotonic() - t_back) * 1000)

    # And so does the end of the program: it does not wait for the server.
    t_term = time.monotonic()
    os.kill(p.pid, signal.SIGTERM)
    rc = p.wait_exit(5)
    term_ms = round((time.monotonic() - t_term) * 1000)
    check(rc is not None, "still running 5 s after SIGTERM with the sound server stopped")
    check(rc == 0, "exit code %s after SIGTERM with the sound server stopped%s"
          % (rc, ctx.log_hint(p)))
    ctx.soft(term_ms < 2000, "SIGTERM took %d ms to end the program with the sound "
             "server stopped" % term_ms)
    stopped_for = time.monotonic() - t_stop
    os.kill(server.pid, signal.SIGCONT)
    return "server stopped %.1f s: colour changes up to %s ms apart, 返回 took %d ms, " \
        "SIGTERM %d ms" % (stopped_for, max(gaps) if gaps else "none", back_ms, term_ms)


def sc_sound_server_restarted(ctx):
    desk = ctx.desk
    rec = sound.Recorder(desk, os.path.join(desk.tmp, "first-server.raw")).start()
    ctx.cleanups.append(rec.stop)
    p, win = ctx.launch(TYPING_TIME)
    prepare_alarm(ctx, p, note="重启")
    due = parse_fake(ALARM_DUE)
    wait_alarm_window(ctx, p, due, strict=False)
    pos_shown = rec.position()
    check(wait_for(lambda: len(beeps_since(rec, pos_shown - 0.4)) >= 2, 5),
          "no beeps through the first sound server")

    # Killed while ringing; a new server takes the socket.
    sound.restart_server(desk)
    rec.stop()
    check(p.alive(), "the program died with its sound server%s" % ctx.log_hint(p))
    check(p.windows(ALARM_TITLE, viewable=True), "alarm window went away with the server")
    tree, back = p.wait_tree(lambda t: find_one(t, role="push button", name="返回"), 5)
    check(back, "alarm window has no button 返回")
    desk.click_center(back["extents"])
    check(wait_for(lambda: not p.windows(ALARM_TITLE, viewable=True), 3),
          "alarm window still up 3 s after clicking 返回")

    # The next alarm beeps through the new server, from its first beat on.
    rec2 = sound.Recorder(desk, os.path.join(desk.tmp, "new-server.raw")).start()
    ctx.cleanups.append(rec2.stop)
    p.set_clock(TYPING_TIME)
    prepare_alarm(ctx, p, note="重启")
    wait_alarm_window(ctx, p, due)
    pos_shown = rec2.position()
    rec2.wait_position(pos_shown + 2.3, 8)
    rec2.stop()
    ringing = beeps_since(rec2, pos_shown - 0.4)
    gaps = [round((b - a) * 1000) for a, b in zip(ringing, ringing[1:])]
    ctx.note("beeps on the new server from %.3f s (window at %.3f s), gaps %s ms" % (
        ringing[0] if ringing else -1, pos_shown, gaps))
    check(len(ringing) >= 5, "%d beeps on the new sound server in the next alarm's "
          "first 2.3 s" % len(ringing))
    bad = [g for g in gaps if abs(g - 400) > BEEP_TOLERANCE_MS]
    ctx.soft(not bad, "beeps on the new server not 400 ± %d ms apart, the first one "
             "included: gaps %s ms" % (BEEP_TOLERANCE_MS, gaps))
    return "%d beeps on the new server in the next alarm, gaps %d..%d ms" % (
        len(ringing), min(gaps), max(gaps))


def sc_tray(ctx):
    p, win = ctx.launch("2026-12-13 07:29:55")
    x = ctx.desk.x
    details = []
    for round_, clicks in (("single click", 1), ("double click", 2)):
        icon = minimise_to_tray(ctx, p, win)
        if clicks == 1:
            # the tooltip: hover over the icon the way a hand does
            tip = None
            for attempt in range(3):
                cx, cy = icon_center(ctx, icon)
                ctx.desk.move(cx - 4, cy - 3)
                ctx.desk.move(cx, cy)
                tree, tip = p.wait_tree(lambda t: find_one(
                    t, pred=lambda n: n["name"] == TOOLTIP and showing(n)), 3)
                if tip:
                    if attempt:
                        ctx.note("tooltip shown after %d hovers" % (attempt + 1))
                    break
            if not tip:
                tips = [describe(n) for n in walk(tree) if n["role"] == "tool tip"] \
                    if tree else []
                raise Failure("no tooltip %r over the tray icon (tooltips: %s)" % (
                    TOOLTIP, tips))
            path = ctx.shot_path("tray_icon.png")
            if path:  # the top right corner: the icon and its tooltip
                ctx.desk.screenshot_region((ctx.desk.size[0] - 300, 0, 300, 80), path)
        cx, cy = icon_center(ctx, icon)
        ctx.desk.click(cx, cy, 1, repeat=clicks)
        back = wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal"
                        and "_NET_WM_STATE_HIDDEN" not in x.net_wm_state(win), 4)
        check(back, "after a %s on the tray icon the main window is not back "
              "(map state %s, WM_STATE %s, _NET_WM_STATE %s)" % (
                  round_, x.map_state(win), x.wm_state(win), x.net_wm_state(win)))
        gone = wait_for(lambda: not p.tray_icons(), 3)
        check(gone, "tray icon still there after the %s restored the window" % round_)
        g = x.geometry(win)
        details.append("%s: back at %d,%d" % (round_, g[0], g[1]))
        ctx.desk.move(5, 1015)
        # the next round starts without a tooltip from this one
        tree, _ = p.wait_tree(lambda t: not find_one(
            t, pred=lambda n: n["role"] == "tool tip" and showing(n)), 5)
    check(p.alive(), "the program exited")
    return "; ".join(details)


def sc_about(ctx):
    p, win = ctx.launch("2026-12-13 07:29:55")
    x = ctx.desk.x
    click_menu(ctx, p, "更多功能(&C)", "关于作者(&D)")

    def box(t):
        for n in t.get("children", []):
            if n["role"] != "tool tip" and n["name"] != MAIN_TITLE and showing(n):
                return n
        return None
    tree, dlg = p.wait_tree(box, timeout=5)
    check(dlg, "no message box appeared after 关于作者 (top-level items: %s)" % (
        [describe(n) for n in tree["children"]] if tree else None))
    check(dlg["name"] == "Kestrune", "message box title %r, expected 'Kestrune'"
          % dlg["name"])
    texts = [n for n in walk(dlg) if "Pellowen" in (n.get("name") or "") or
             "Pellowen" in (n.get("text") or "")]
    check(texts, "message box does not say Pellowen: %s" % [
        describe(n) for n in walk(dlg) if n["role"] in ("label", "text")])
    for n in texts:
        shown = n.get("text") if n.get("text") is not None else n.get("name")
        check(shown.strip() == "Pellowen", "message box text %r" % shown)
    buttons = find_all(dlg, role="push button")
    check(len(buttons) == 1 and buttons[0]["name"] == "确定",
          "message box buttons %r, expected just 确定" % [b["name"] for b in buttons])
    dwins = wait_for(lambda: p.windows("Kestrune", viewable=True), 3)
    check(dwins, "no X window titled Kestrune")
    dwin = dwins[0]
    path = ctx.shot_path("about_box.png")
    if path:
        ctx.desk.screenshot(dwin, path)
    # application-modal: the main window does not take input meanwhile
    dframe = x.geometry(x.parent(dwin)) or x.geometry(dwin)
    c = main_controls(p, tree)
    modal_checked = False
    for what in ("button 确认", "note text box"):
        n = c.get(what)
        if n is None:
            continue
        bx, by, bw, bh = n["extents"]
        cx, cy = bx + bw // 2, by + bh // 2
        fx, fy, fw, fh = dframe
        if fx - 30 <= cx <= fx + fw + 30 and fy - 30 <= cy <= fy + fh + 30:
            continue
        ctx.desk.click(cx, cy)
        if what == "note text box":
            ctx.desk.type_text("x")
        # Nothing may change: watch the main window for a while.
        end = time.monotonic() + 1.0
        readings = 0
        while time.monotonic() < end or readings < 3:
            c2 = main_controls(p, p.tree())
            readings += 1
            check(c2["alarm time label"]["name"] == SET_PREFIX and
                  field_text(c2["note text box"]) == "",
                  "the main window took input while the message box was open "
                  "(alarm label %r, note %r)" % (c2["alarm time label"]["name"],
                                                 field_text(c2["note text box"])))
            time.sleep(0.1)
        modal_checked = True
        break
    ctx.note("modality %s" % ("checked" if modal_checked else "not checked (covered)"))
    check(p.windows("Kestrune", viewable=True), "message box closed by a click "
          "on the main window")
    ctx.desk.xdotool("windowactivate", "--sync", dwin)

    def ok_focused(t):
        box = next((n for n in t.get("children", []) if n["name"] == "Kestrune"), None)
        ok = box and find_one(box, role="push button", name="确定")
        return ok and "active" in box["states"] and "focused" in ok["states"]
    tree, ready = p.wait_tree(ok_focused, 5)
    check(ready, "the message box's button 确定 does not have the keyboard focus")
    ctx.desk.key("Return")
    check(wait_for(lambda: not p.windows("Kestrune", viewable=True), 3),
          "message box still open after pressing Enter")
    check(p.alive(), "the program exited after closing the message box%s" %
          ctx.log_hint(p))
    check(x.map_state(win) == 2, "main window not visible after the message box")
    return "modality %s" % ("checked" if modal_checked else "not checked")


# What the right-click menu of a text field shows with its text selected and something to paste
# (undo, cut, copy, paste, delete; redo and select all are greyed out, which the keys skip):
# Qt's own texts, from its Chinese catalogue.
FIELD_MENU = ["撤消(U)", "剪切(T)", "复制(C)", "粘贴(P)", "删除"]


def sc_qt_texts(ctx):
    """Qt's own texts are Chinese on a desktop in English too."""
    ctx.lang = "en_US.UTF-8"
    fl = desktop.FocusListener(ctx.desk)
    ctx.cleanups.append(fl.close)
    p, win = ctx.launch("2026-12-13 07:29:55")
    x = ctx.desk.x
    click_menu(ctx, p, "更多功能(&C)", "关于作者(&D)")
    tree, box = p.wait_tree(lambda t: next((n for n in t.get("children", [])
                                            if n["name"] == "Kestrune" and showing(n)), None), 5)
    check(box, "no message box appeared after 关于作者")
    buttons = [b["name"] for b in find_all(box, role="push button")]
    check(buttons == ["确定"], "the message box's buttons are %r, expected ['确定']" % buttons)
    bwins = wait_for(lambda: p.windows("Kestrune", viewable=True), 3)
    check(bwins, "no X window titled Kestrune")
    ctx.desk.xdotool("windowactivate", "--sync", bwins[0])
    ctx.desk.key("Return")
    check(wait_for(lambda: not p.windows("Kestrune", viewable=True), 3),
          "the message box is still open after Enter")

    # The note box's menu, with its text selected and copied.
    fill_field(ctx, p, "note text box", "开会")
    ctx.desk.key("ctrl+a", "ctrl+c")
    note = need(main_controls(p, p.tree()), "note text box")
    ctx.desk.click_center(note["extents"], button=3)
    popup = wait_for(lambda: [w for w in p.windows(viewable=True) if w != win and
                              x.attributes(w) is not None and
                              x.attributes(w).override_redirect], 3)
    check(popup, "no menu appeared after right-clicking the note box")
    g = x.geometry(popup[0])

    def in_popup(e):
        ex = e.get("extents")
        return e["role"] == "menu item" and ex and \
            g[0] <= ex[0] + ex[2] // 2 < g[0] + g[2] and g[1] <= ex[1] + ex[3] // 2 < g[1] + g[3]
    names = []
    for _ in range(len(FIELD_MENU) + 2):
        n0 = len(fl.events)
        ctx.desk.key("Down")
        e = fl.wait_event(in_popup, 5, since=n0, pid=p.pid)
        check(e, "pressing Down in the note box's menu focused no menu item (so far %r)" % names)
        name = plain(e["name"]).split("\t")[0]
        if names and name == names[0]:
            break
        names.append(name)
    ctx.desk.key("Escape")
    check(names == FIELD_MENU, "the note box's menu offers %r, expected %r" % (names, FIELD_MENU))
    check(wait_for(lambda: x.map_state(popup[0]) != 2, 3), "the menu stayed open after Escape")
    check(p.alive(), "the program exited%s" % ctx.log_hint(p))
    return "on an English desktop: button %s, menu %s" % (buttons[0], " ".join(names))


def sc_calculator(ctx):
    expected = next((c for c in CALCULATORS if os.path.exists(c)), None)
    check(expected, "none of %s is installed on this machine" % CALCULATORS)
    p, win = ctx.launch("2026-12-13 07:29:55")
    click_menu(ctx, p, "更多功能(&C)", "计算器")
    want = os.path.realpath(expected)

    def calc_pids():
        out = []
        for pid in desktop.pids_with_tag(p.tag, "REALX_PROG"):
            if pid == p.pid:
                continue
            exe = desktop.exe_of(pid)
            if exe and os.path.realpath(exe) == want:
                out.append(pid)
        return out
    pids = wait_for(calc_pids, 10)
    check(pids, "no %s process started within 10 s" % expected)
    x = ctx.desk.x
    stem = os.path.basename(expected).split("-")[0].lower()

    def calc_window():
        for w in x.client_windows():
            cls = [s.lower() for s in x.wm_class(w)]
            if (x.pid(w) in pids or any(stem in s for s in cls)) and \
                    x.map_state(w) == 2:
                return w
        return None
    w = wait_for(calc_window, 10)
    check(w, "%s runs (pid %s) but shows no window" % (expected, pids))
    seen = "%s pid %s, window %s %r %r" % (os.path.basename(expected), pids[0],
                                           hex(w), x.wm_class(w), x.name(w))
    desktop.kill_pids(pids)
    check(p.alive(), "the program exited after starting the calculator")
    return seen


def sc_quit_menu(ctx):
    p, win = ctx.launch("2026-12-13 07:29:55")
    click_menu(ctx, p, "文件(&F)", "退出(&Q)")
    rc = p.wait_exit(3)
    check(rc is not None, "still running 3 s after 文件 → 退出")
    check(rc == 0, "exit code %s after 文件 → 退出%s" % (rc, ctx.log_hint(p)))
    return ""


def tray_menu(ctx, p, icon, fl):
    """Right-clicks the tray icon; returns (popup window, item names in
    order).  The names come from AT-SPI focus events (listener fl, started
    before the program) while the arrow keys walk the menu (a popup menu is
    not a child of the application in the accessibility tree)."""
    x = ctx.desk.x
    cx, cy = icon_center(ctx, icon)
    ctx.desk.click(cx, cy, 3)
    popup = wait_for(lambda: [w for w in p.windows(viewable=True)
                              if w != icon and x.attributes(w) is not None and
                              x.attributes(w).override_redirect], 3)
    check(popup, "no menu appeared after right-clicking the tray icon")
    names = []
    for _ in range(8):
        n0 = len(fl.events)
        ctx.desk.key("Down")
        e = fl.wait_event(lambda e: e["role"] == "menu item", 5, since=n0, pid=p.pid)
        check(e, "pressing Down in the tray menu focused no menu item")
        if names and e["name"] == names[0]:
            break
        names.append(e["name"])
    return popup[0], names


def hover_menu_item(ctx, p, fl, popup, name):
    """Moves the pointer up through the popup menu until AT-SPI reports
    that the item `name` has become the current one; returns the middle of
    that item (where AT-SPI says it is, or the pointer's position when it
    gives no place inside the menu)."""
    g = ctx.desk.x.geometry(popup)
    check(g, "tray menu vanished")
    x = g[0] + g[2] // 2
    for y in range(g[1] + g[3] - 3, g[1] + 1, -3):
        n0 = len(fl.events)
        ctx.desk.move(x, y)
        e = fl.wait_event(lambda e: e["role"] == "menu item", 0.12, since=n0, pid=p.pid)
        if e and plain(e["name"]) == plain(name):
            ex = e.get("extents")
            if ex and ex[2] > 0 and ex[3] > 0 and g[0] <= ex[0] + ex[2] // 2 < g[0] + g[2] \
                    and g[1] <= ex[1] + ex[3] // 2 < g[1] + g[3]:
                return ex[0] + ex[2] // 2, ex[1] + ex[3] // 2
            return x, y
    raise Failure("hovering over the tray menu never highlighted %r" % name)


def sc_quit_tray_menu(ctx):
    fl = desktop.FocusListener(ctx.desk)
    ctx.cleanups.append(fl.close)
    p, win = ctx.launch("2026-12-13 07:29:55")
    icon = minimise_to_tray(ctx, p, win)
    popup, names = tray_menu(ctx, p, icon, fl)
    names = [plain(n) for n in names]
    expect = {"退出(Q)", "计算器", "关于作者(D)"}
    check(set(names) == expect and len(names) == len(expect),
          "tray menu items %r, expected %r" % (names, sorted(expect)))
    qx, qy = hover_menu_item(ctx, p, fl, popup, "退出(Q)")
    ctx.desk.click(qx, qy)
    rc = p.wait_exit(3)
    check(rc is not None, "still running 3 s after 退出 in the tray menu")
    check(rc == 0, "exit code %s after 退出 in the tray menu%s" % (rc, ctx.log_hint(p)))
    check(wait_for(lambda: not p.tray_icons(), 2), "tray icon still in the tray")
    return "menu %s" % names


def sc_sigterm_in_tray(ctx):
    p, win = ctx.launch("2026-12-13 07:29:55")
    icon = minimise_to_tray(ctx, p, win)
    os.kill(p.pid, signal.SIGTERM)
    rc = p.wait_exit(3)
    check(rc is not None, "still running 3 s after SIGTERM")
    check(rc == 0, "exit code %s after SIGTERM (negative: killed by that signal)%s"
          % (rc, ctx.log_hint(p)))
    check(wait_for(lambda: not ctx.desk.x.exists(icon) or
                   ctx.desk.x.map_state(icon) != 2, 2),
          "tray icon window still shown after exit")
    return ""


def sleep_until(when):
    """Sleeps until time.monotonic() reaches `when` (to a fraction of a
    millisecond: the last bit is spent in short naps)."""
    while True:
        left = when - time.monotonic()
        if left <= 0:
            return
        time.sleep(left - 0.002 if left > 0.004 else 0.0002)


SIGTERM_STEP_MS = 5
SIGTERM_SPAN_MS = 300


def sc_sigterm_at_startup(ctx):
    """SIGTERM at many points of start-up, each in a fresh process: every
    SIGTERM must end the program with exit code 0.

    Each process is stopped (SIGSTOP) at its point, which lets us look at
    where it is: until the first line of its main() has installed its
    handler, the dynamic loader and the libraries' initialisers are running
    and nothing the program could do would catch a signal, so such points
    are counted apart (the handler must be in place for most of them). Then
    SIGTERM is sent and the process continued (SIGCONT): it gets the SIGTERM
    right where it stood."""
    points = list(range(SIGTERM_STEP_MS, SIGTERM_SPAN_MS + 1, SIGTERM_STEP_MS))
    runs = []  # (planned ms, actual ms, handler in place, exit status, ms to exit)
    for at in points:
        p = Program(ctx.desk, ctx.binary, "2026-12-13 07:29:55",
                    extra_env={"LANG": ctx.lang, "LC_ALL": ctx.lang})
        sleep_until(p.t_exec + at / 1000.0)
        os.kill(p.pid, signal.SIGSTOP)
        actual = (time.monotonic() - p.t_exec) * 1000
        stopped = wait_for(lambda: desktop.proc_state(p.pid) in ("T", "Z", None), 5, 0.001)
        done = program.catches(p.pid, signal.SIGTERM) if stopped else None
        t_term = time.monotonic()
        os.kill(p.pid, signal.SIGTERM)
        os.kill(p.pid, signal.SIGCONT)
        rc = p.wait_exit(10)
        took = (time.monotonic() - t_term) * 1000
        if rc is None:
            ctx.soft(False, "still running 10 s after SIGTERM at %d ms%s" % (
                at, ctx.log_hint(p)))
        if rc != 0 and done is not False:
            ctx.note("SIGTERM at %.1f ms: exit status %s%s" % (actual, rc, ctx.log_hint(p)))
        p.stop()
        runs.append((at, actual, done, rc, took))

    before_handler = [r for r in runs if r[2] is False]
    counted = [r for r in runs if r[2] is not False]
    bad = [r for r in counted if r[3] != 0]

    def how(rc):
        if rc is None:
            return "still running"
        if rc < 0:
            try:
                return "killed by %s" % signal.Signals(-rc).name
            except ValueError:
                return "killed by signal %d" % -rc
        return "exit code %d" % rc
    ctx.note("points %d..%d ms, every %d ms: %d before the handler (%s), %d counted" % (
        points[0], points[-1], SIGTERM_STEP_MS, len(before_handler),
        ", ".join("%.0f" % r[1] for r in before_handler) or "none", len(counted)))
    ctx.note("exit after SIGTERM took %d..%d ms" % (
        min(r[4] for r in runs), max(r[4] for r in runs)))
    groups = collections.OrderedDict()
    for r in bad:
        groups.setdefault(how(r[3]), []).append("%.0f" % r[1])
    ctx.soft(not bad, "SIGTERM during start-up did not end the program with exit code 0: %s"
             % "; ".join("%s at %s ms after exec" % (k, ", ".join(v))
                         for k, v in groups.items()))
    # Most points have to land in the program's own code, or this tested little.
    ctx.soft(len(counted) >= len(points) // 2,
             "only %d of %d points came after the handler was in place" % (
                 len(counted), len(points)))
    return "%d of %d points counted (%d before the handler), all exit code 0" % (
        len(counted), len(points), len(before_handler)) if not bad else ""


# --------------------------------------------------------- the lists' wheel
def combo_points(node):
    """Two points over a closed list: the middle of its text field and the
    middle of its arrow button."""
    x, y, w, h = node["extents"]
    field = edit_field(node)
    fx, fy, fw, fh = field["extents"] if field else (x, y, w * 2 // 3, h)
    return [("text field", fx + fw // 2, fy + fh // 2),
            ("arrow button", (fx + fw + x + w) // 2, y + h // 2)]


def full_tree(p):
    """An AT-SPI reading with every item of the lists."""
    return p.desk.atspi(pid=p.pid, skip_lists=False)


def wait_full_tree(p, pred, timeout):
    last = [None]

    def probe():
        t = full_tree(p)
        last[0] = t
        try:
            v = pred(t) if t else None
        except (Failure, KeyError, TypeError, IndexError):
            v = None
        return (t, v) if v else None
    r = wait_for(probe, timeout, 0.1)
    return r if r else (last[0], None)


def shown_rows(combo):
    """Indexes of the items of a list's drop-down that are in view, or None
    while the drop-down is closed."""
    lst = find_one(combo, role="list") if combo else None
    if not lst or "showing" not in lst.get("states", []):
        return None
    return [i for i, n in enumerate(lst["children"]) if "showing" in n.get("states", [])] \
        or None


WHEEL_NOTCHES = 3


def sc_wheel(ctx):
    p, win = ctx.launch(TYPING_TIME)
    fill_field(ctx, p, "hour combo box", "07")
    fill_field(ctx, p, "minute combo box", "30")
    want = {"hour combo box": "07", "minute combo box": "30"}
    c = main_controls(p, p.tree())
    # Down over the hour list, up over the minute list: either would move
    # the list to another item.
    for what, button in (("hour combo box", 5), ("minute combo box", 4)):
        for part, px, py in combo_points(need(c, what)):
            ctx.desk.move(px, py)
            ctx.desk.xdotool("click", "--repeat", WHEEL_NOTCHES, "--delay", 60, button)
            ctx.note("%d wheel notches %s over the %s's %s at %d,%d" % (
                WHEEL_NOTCHES, "down" if button == 5 else "up", what, part, px, py))

    # The wheel does reach the program: over the open minute list it scrolls
    # the list. (Opening it comes after the notches above in the program's
    # input, so by the time it is open those have been dealt with.)
    _part, ax, ay = combo_points(need(c, "minute combo box"))[1]
    ctx.desk.click(ax, ay)
    tree, rows0 = wait_full_tree(
        p, lambda t: shown_rows(main_controls(p, t).get("minute combo box")), 5)
    check(rows0, "the minute list did not open after a click on its arrow")
    fc = main_controls(p, tree)
    for what in want:
        ctx.soft(field_text(fc.get(what)) == want[what],
                 "after the wheel over the closed lists the %s shows %r, typed %r" % (
                     what, field_text(fc.get(what)), want[what]))
    lst = find_one(fc["minute combo box"], role="list")
    lx, ly, lw, lh = lst["extents"]
    if ctx.shot_path("minute_list_open.png"):
        # The list with its drop-down open, frame and all.
        cx, cy, cw, ch = fc["minute combo box"]["extents"]
        top, bottom = min(cy, ly) - 4, max(cy + ch, ly + lh) + 4
        left, right = min(cx, lx) - 4, max(cx + cw, lx + lw) + 4
        ctx.desk.screenshot_region((left, top, right - left, bottom - top),
                                   ctx.shot_path("minute_list_open.png"))
    ctx.desk.move(lx + lw // 2, ly + lh // 2)
    ctx.desk.xdotool("click", "--repeat", WHEEL_NOTCHES, "--delay", 60, 5)
    tree, rows1 = wait_full_tree(
        p, lambda t: (lambda r: r if r and r[0] > rows0[0] else None)(
            shown_rows(main_controls(p, t).get("minute combo box"))), 5)
    check(rows1, "the wheel did not scroll the open minute list (items %d..%d in view "
          "before): wheel notches do not reach the program, so the closed lists' "
          "staying put tells nothing" % (rows0[0], rows0[-1]))
    ctx.note("the open minute list scrolled from item %d to item %d" % (rows0[0], rows1[0]))
    ctx.desk.key("Escape")
    tree, closed = wait_full_tree(
        p, lambda t: main_controls(p, t).get("minute combo box") and
        shown_rows(main_controls(p, t)["minute combo box"]) is None, 5)
    check(closed, "the minute list stayed open after Escape")
    fc = main_controls(p, tree)
    for what in want:
        ctx.soft(field_text(fc.get(what)) == want[what],
                 "after the wheel the %s shows %r, typed %r" % (
                     what, field_text(fc.get(what)), want[what]))

    ctx.desk.click_center(need(c, "button 确认")["extents"])
    expect = SET_PREFIX + "07:30:00"
    tree, ok = p.wait_tree(lambda t: main_controls(p, t)["alarm time label"]["name"]
                           == expect, 4)
    got = main_controls(p, tree)["alarm time label"]["name"] if tree else None
    check(ok, "after the wheel and 确认 the label reads %r, expected %r" % (got, expect))
    return "values kept over %d notches on each list; the open list scrolled %d rows" % (
        WHEEL_NOTCHES * 2, rows1[0] - rows0[0])


# ------------------------------------------------- the alarm, minimised
class PropertySpy:
    """xprop -spy on one window's WM_STATE: the window states as they change,
    each with the time.monotonic() it was read. (xprop reads the property
    when the change is reported, so two quick changes may both read as the
    later state; each change is still one line.)"""

    def __init__(self, desk, win):
        self.proc = desk.spawn(["xprop", "-spy", "-id", hex(win), "WM_STATE"],
                               stdout=subprocess.PIPE)
        self.states = []
        self._buf = b""

    def pump(self, timeout=0.0):
        r, _, _ = select.select([self.proc.stdout], [], [], timeout)
        if not r:
            return
        chunk = os.read(self.proc.stdout.fileno(), 65536)
        now = time.monotonic()
        self._buf += chunk
        while b"\n" in self._buf:
            line, self._buf = self._buf.split(b"\n", 1)
            line = line.decode(errors="replace").strip()
            if line.startswith("window state:"):
                self.states.append((now, line.split(":", 1)[1].strip()))

    def wait(self, pred, timeout):
        """Waits until pred(states) holds, taking in what xprop reports."""
        end = time.monotonic() + timeout
        while True:
            self.pump(0)
            if pred(self.states):
                return True
            left = end - time.monotonic()
            if left <= 0:
                return False
            self.pump(min(left, 0.05))

    def close(self):
        desktop.stop_process(self.proc)


def sc_alarm_minimised(ctx):
    desk = ctx.desk
    rec = sound.Recorder(desk, os.path.join(desk.tmp, "minimised.raw")).start()
    ctx.cleanups.append(rec.stop)
    p, win = ctx.launch(TYPING_TIME)
    prepare_alarm(ctx, p)
    awin, _ = wait_alarm_window(ctx, p, parse_fake(ALARM_DUE), strict=False)
    x = desk.x
    g_before = settled_geometry(x, awin)
    spy = PropertySpy(desk, awin)
    ctx.cleanups.append(spy.close)
    check(spy.wait(lambda s: s, 5), "xprop -spy reports no WM_STATE of the alarm window")
    check(spy.states[-1][1] == "Normal", "the alarm window's WM_STATE is %s before "
          "minimising" % spy.states[-1][1])
    rec.wait_position(rec.position() + 1.3, 5)  # a few beeps before
    n0 = len(spy.states)
    pos_min = rec.position()
    t0 = time.monotonic()
    desk.xdotool("windowminimize", awin)

    def on_screen():
        return x.map_state(awin) == 2 and x.wm_state(awin) == "Normal" and \
            "_NET_WM_STATE_HIDDEN" not in x.net_wm_state(awin) and \
            x.geometry(awin) == g_before
    # The window manager minimises it (WM_STATE goes iconic: seen as such, or
    # as two changes when the program was quicker than xprop), then it comes
    # back by itself, where it was (openbox shows it on its way back from
    # the bottom of the screen for a moment).
    minimised = spy.wait(lambda s: any(v == "Iconic" for _t, v in s[n0:]) or
                         len(s) - n0 >= 2, 1.0)
    check(minimised, "the window manager did not minimise the alarm window: its "
          "WM_STATE did not change within 1 s of xdotool windowminimize")
    iconic_at = next((t for t, v in spy.states[n0:] if v == "Iconic"), None)
    back = wait_for(lambda: spy.wait(lambda s: s[-1][1] == "Normal", 0) and on_screen(),
                    max(0.0, t0 + 1.0 - time.monotonic()), 0.005)
    t_back = time.monotonic()
    pos_back = rec.position()
    check(back, "the alarm window is not back on screen 1 s after it was minimised "
          "(map state %s, WM_STATE %s, _NET_WM_STATE %s, at %s, before at %s)" % (
              x.map_state(awin), x.wm_state(awin), x.net_wm_state(awin),
              x.geometry(awin), g_before))
    ctx.note("WM_STATE after windowminimize: %s" % ", ".join(
        "%s at %d ms" % (v, (t - t0) * 1000) for t, v in spy.states[n0:]))
    ctx.note("back on screen %d ms after windowminimize" % ((t_back - t0) * 1000))
    g = g_before

    check_flashing(ctx, p, [g[0] + ALARM_TEXT[0], g[1] + ALARM_TEXT[1],
                            ALARM_TEXT[2], ALARM_TEXT[3]], shots=4)
    rec.wait_position(pos_back + 1.7, 5)
    check(p.alive(), "the program exited while ringing%s" % ctx.log_hint(p))
    rec.stop()
    ons, peak = sound.onsets(rec.path)
    span = [o for o in ons if pos_min - 1.0 <= o <= pos_back + 1.6]
    after = [o for o in span if o > pos_back]
    gaps = [round((b - a) * 1000) for a, b in zip(span, span[1:])]
    ctx.note("beeps from 1 s before the minimise to 1.6 s after the return: %s "
             "(minimised at %.3f s, back at %.3f s), gaps %s ms" % (
                 [round(o, 3) for o in span], pos_min, pos_back, gaps))
    ctx.soft(len(after) >= 3, "only %d beeps in the 1.6 s after the alarm window came "
             "back (peak level %.4f)" % (len(after), peak))
    bad = [g_ for g_ in gaps if abs(g_ - 400) > BEEP_TOLERANCE_MS]
    ctx.soft(not bad, "across the minimise the beeps are not 400 ± %d ms apart: gaps %s ms"
             % (BEEP_TOLERANCE_MS, gaps))
    return "%s, back on screen after %d ms, %d beeps after" % (
        "iconic after %d ms" % ((iconic_at - t0) * 1000) if iconic_at else
        "minimised and back before xprop read it", (t_back - t0) * 1000, len(after))


# -------------------------------------------------- the clock in other places
# (LANG, faked start, the half of the day the clock must name, the other)
LOCALE_CLOCKS = [
    ("zh_TW.UTF-8", "2026-12-13 07:29:55", "上午", "下午"),
    ("ko_KR.UTF-8", "2026-12-13 15:29:55", "오후", "오전"),
]
CLOCK_TIME_RE = re.compile(r"(\d{1,2}):(\d{2}):(\d{2})$")
LATIN_RE = re.compile(r"[A-Za-z]")


def sc_clock_locales(ctx):
    names = desktop.EventListener(ctx.desk, "name")
    ctx.cleanups.append(names.close)
    details = []
    for lang, start, half, other in LOCALE_CLOCKS:
        ctx.lang = lang
        p, win = ctx.launch(start)
        readings = clock_readings(names, p, 3, 8)
        texts = [t for _w, t in readings]
        if not ctx.soft(len(readings) >= 3, "%s: the clock label changed only %d times "
                        "in 8 s: %r" % (lang, len(readings), texts)):
            continue
        secs = []
        for when, text in readings:
            shown = text[len(CLOCK_PREFIX):]
            ctx.soft(not LATIN_RE.search(shown), "%s: the clock label %r has Latin "
                     "letters" % (lang, text))
            ctx.soft(half in shown and other not in shown, "%s: at %s the clock label "
                     "%r does not say %s" % (lang, hms(when)[:8], text, half))
            m = CLOCK_TIME_RE.search(shown)
            if not ctx.soft(m, "%s: the clock label %r does not end in h:mm:ss" % (
                    lang, text)):
                break
            h, mi, s = (int(v) for v in m.groups())
            shown_s = (h % 12) * 3600 + mi * 60 + s  # a 12-hour clock
            ctx.soft(when % 43200 - 2.5 <= shown_s <= when % 43200 + 1.0,
                     "%s: the clock label %r when the faked clock was %s" % (
                         lang, text, hms(when)[:8]))
            secs.append(shown_s)
        steps = [b - a for a, b in zip(secs, secs[1:])]
        ctx.soft(all(st == 1 for st in steps), "%s: the clock label did not advance one "
                 "second per change: %r" % (lang, texts))
        p.stop()
        warned = [l for l in p.log_tail(40).splitlines() if "locale" in l.lower()]
        ctx.soft(not warned, "%s: the program warns about the locale: %s" % (
            lang, " | ".join(warned)))
        ctx.programs.remove(p)
        details.append("%s %r" % (lang, texts[-1]))
    return "; ".join(details)


# ------------------------------------------------- names for screen readers
def unnamed_controls(frame):
    """The focusable controls in view in a window, each with a problem of its
    accessible name (empty, or the same as the control's value), or None;
    the text field of an editable list goes by the list's name (a screen
    reader says the list's name when the focus enters its field)."""
    pm = parent_map(frame)
    out = []
    for n in walk(frame):
        states = n.get("states", [])
        if "focusable" not in states or "showing" not in states:
            continue
        name = n.get("name") or ""
        parent = pm.get(id(n))
        how = ""
        if not name and n["role"] == "text" and parent and parent["role"] == "combo box":
            name = parent.get("name") or ""
            how = " (its list's)"
        value = field_text(n) if n["role"] in ("combo box", "text") else None
        if not name.strip():
            problem = "has no name"
        elif value is not None and name == value:
            problem = "is named by its value %r" % value
        else:
            problem = None
        out.append((n, name + how, value, problem))
    return out


def sc_accessible_names(ctx):
    p, win = ctx.launch("2026-12-13 23:50:00")
    tree = p.tree()
    frame = p.main_frame(tree)
    check(frame, "AT-SPI shows no frame named %r" % MAIN_TITLE)
    c = main_controls(p, tree)
    checked = {}
    expected = {MAIN_TITLE: ["hour combo box", "minute combo box", "note text box",
                             "button 确认"]}
    for n, name, value, problem in unnamed_controls(frame):
        ctx.soft(problem is None, "main window: the %s %s" % (describe(n), problem))
        checked[id(n)] = name
    for what in expected[MAIN_TITLE]:
        n = need(c, what)
        ctx.soft(id(n) in checked, "main window: the %s is not focusable (%s)" % (
            what, n["states"]))
    main_names = sorted(set(checked.values()))

    # The alarm window: 确认 with the lists at 00 and 00 sets it for midnight.
    ctx.desk.click_center(need(c, "button 确认")["extents"])
    p.wait_tree(lambda t: main_controls(p, t)["alarm time label"]["name"] ==
                SET_PREFIX + "00:00:00", 4)
    p.set_clock("2026-12-13 23:59:59")
    check(wait_for(lambda: p.windows(ALARM_TITLE, viewable=True), 4),
          "no alarm window at midnight%s" % ctx.log_hint(p))
    tree, aframe = p.wait_tree(lambda t: next(
        (n for n in t["children"] if n["name"] == ALARM_TITLE and showing(n) and
         find_one(n, role="push button", name="退出")), None), 5)
    check(aframe, "AT-SPI shows no window named %r with its buttons" % ALARM_TITLE)
    alarm_checked = []
    for n, name, value, problem in unnamed_controls(aframe):
        ctx.soft(problem is None, "alarm window: the %s %s" % (describe(n), problem))
        alarm_checked.append((n["role"], name))
    text = find_one(aframe, role="text", pred=lambda n: (n.get("text") or "").startswith(
        "时间到！"))
    ctx.soft(text is not None and ("text", text["name"]) in alarm_checked,
             "alarm window: the alarm text is not a focusable text in view")
    for b in ("返回", "退出"):
        ctx.soft(("push button", b) in alarm_checked,
                 "alarm window: the button %s is not focusable" % b)
    pics = find_all(aframe, role="image")
    check(pics, "alarm window: no picture in the accessibility tree (roles: %s)" % sorted(
        {n["role"] for n in walk(aframe)}))
    pic = pics[0]
    ctx.soft((pic.get("name") or "").strip(), "alarm window: the picture has no name")
    ctx.soft((pic.get("description") or "").strip() and
             pic.get("description") != pic.get("name"),
             "alarm window: the picture has no description of its own (%r)" %
             pic.get("description"))
    return "main window %s; alarm window %s; picture %r: %r" % (
        main_names, sorted({name for _r, name in alarm_checked}), pic.get("name"),
        pic.get("description"))


# ------------------------------------------ a StatusNotifierItem notification area
SNI = "org.kde.StatusNotifierItem"
DBUS_PROPS = "org.freedesktop.DBus.Properties"
TRAY_SIZES = [16, 22, 24, 32, 48, 64]
TRAY_MENU = ["退出(&Q)", "计算器", "关于作者(&D)"]


def menu_labels(layout):
    """The labels of the items of a com.canonical.dbusmenu layout's top
    level, in order, with the mnemonic marked by & as in the program
    (dbusmenu marks it with _)."""
    out = []
    for child in layout[2]:
        props = child[1]
        if str(props.get("type", "standard")) == "separator" or \
                not bool(props.get("visible", True)):
            continue
        out.append(str(props.get("label", "")).replace("_", "&"))
    return out


def sc_status_notifier(ctx):
    import dbus  # python3-dbus; only this scenario needs it
    host = desktop.StatusNotifierHost(ctx.desk)
    ctx.cleanups.append(host.close)
    p, win = ctx.launch("2026-12-13 07:29:55")
    bus = dbus.bus.BusConnection(ctx.desk.env["DBUS_SESSION_BUS_ADDRESS"])
    ctx.cleanups.append(bus.close)
    x = ctx.desk.x
    host.pump()
    check(not host.events, "an item registered while the main window is up: %s" %
          host.events)

    def minimise():
        n0 = len(host.events)
        ctx.desk.xdotool("windowminimize", win)
        check(wait_for(lambda: x.map_state(win) != 2, 5),
              "the main window is still on screen after minimising")
        ev = host.wait_event(lambda e: e.get("event") == "registered", 5, since=n0)
        check(ev, "no item registered with the StatusNotifierWatcher within 5 s of "
              "minimising (XEmbed icons: %s)" % p.tray_icons())
        return ev
    ev = minimise()
    # exactly one, and no XEmbed icon beside it: with a StatusNotifierItem host
    # on the bus Qt takes that way, trayer or not
    more = host.wait_event(lambda e: e is not ev and e.get("event") == "registered", 1.0)
    check(more is None, "a second item registered: %s after %s" % (more, ev))
    check(not p.tray_icons(), "an XEmbed icon in trayer as well: %s" % p.tray_icons())
    service, path = ev["service"], ev["item"][len(ev["service"]):]
    item = bus.get_object(service, path, introspect=False)
    props = item.GetAll(SNI, dbus_interface=DBUS_PROPS)
    ctx.soft(str(props.get("Title")) == "Tindrel", "item Title %r" % props.get("Title"))
    ctx.soft(str(props.get("Status")) == "Active", "item Status %r" % props.get("Status"))
    tip = props.get("ToolTip")
    tip_texts = [str(tip[2]), str(tip[3])] if tip is not None and len(tip) == 4 else []
    ctx.soft(any(TOOLTIP in t for t in tip_texts), "item ToolTip title/text %r, "
             "expected %r in one of them" % (tip_texts, TOOLTIP))
    pixmaps = [(int(w), int(h), bytes(bytearray(data)))
               for w, h, data in props.get("IconPixmap", [])]
    sizes = [w for w, _h, _d in pixmaps]
    for w, h, data in pixmaps:
        ctx.soft(w == h and len(data) == w * h * 4, "IconPixmap entry %dx%d with %d "
                 "bytes, not a square of ARGB pixels" % (w, h, len(data)))
        ctx.soft(any(data[i] for i in range(0, len(data), 4)),
                 "IconPixmap entry %dx%d is fully transparent" % (w, h))
    ctx.soft(sorted(sizes) == TRAY_SIZES, "IconPixmap sizes %s, expected one of each of "
             "%s" % (sizes, TRAY_SIZES))
    menu_path = str(props.get("Menu", ""))
    labels = []
    if ctx.soft(menu_path.startswith("/") and menu_path != "/NO_DBUSMENU",
                "item Menu %r is no menu object" % menu_path):
        menu = bus.get_object(service, menu_path, introspect=False)
        _rev, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"),
                                      dbus_interface="com.canonical.dbusmenu")
        labels = menu_labels(layout)
        ctx.soft(labels == TRAY_MENU, "the item's menu lists %r, expected %r" % (
            labels, TRAY_MENU))

    # Activate (a click on the item) brings the window back and the item goes
    n0 = len(host.events)
    item.Activate(0, 0, dbus_interface=SNI)
    back = wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal" and
                    "_NET_WM_STATE_HIDDEN" not in x.net_wm_state(win), 4)
    check(back, "after Activate the main window is not back (map state %s, WM_STATE %s,"
          " _NET_WM_STATE %s)" % (x.map_state(win), x.wm_state(win), x.net_wm_state(win)))
    gone = host.wait_event(lambda e: e.get("event") == "unregistered" and
                           e.get("item") == ev["item"], 3, since=n0)
    check(gone, "the item is still registered 3 s after Activate brought the window "
          "back")
    check(not bus.name_has_owner(service), "the item's bus name %s is still there" %
          service)

    # SIGTERM while in the notification area
    ev2 = minimise()
    n0 = len(host.events)
    os.kill(p.pid, signal.SIGTERM)
    rc = p.wait_exit(3)
    check(rc is not None, "still running 3 s after SIGTERM")
    check(rc == 0, "exit code %s after SIGTERM in the notification area%s" % (
        rc, ctx.log_hint(p)))
    check(host.wait_event(lambda e: e.get("event") == "unregistered" and
                          e.get("item") == ev2["item"], 2, since=n0),
          "the item is still registered after the program exited")
    return "one item, icon sizes %s, menu %s; Activate → window back, item gone; " \
        "SIGTERM → exit 0, item gone" % (sizes, labels)


# ------------------------------------------------ the notification area
# A window hidden in the notification area comes back to the taskbar,
# minimised, when the area goes away and none comes back within this time.
TRAY_GRACE = 2.0
WATCHER = "org.kde.StatusNotifierWatcher"


def withdrawn(x, win):
    return x.map_state(win) != 2 and x.wm_state(win) in (None, "Withdrawn")


def minimised_on_taskbar(x, win):
    """Managed by the window manager (in its client list, which taskbars and
    window lists show) and minimised there."""
    clients = x.get_property(x.root, "_NET_CLIENT_LIST")
    return x.wm_state(win) == "Iconic" and \
        "_NET_WM_STATE_HIDDEN" in x.net_wm_state(win) and \
        bool(clients) and win in clients[2]


def describe_state(x, win):
    return "map state %s, WM_STATE %s, _NET_WM_STATE %s" % (
        x.map_state(win), x.wm_state(win), x.net_wm_state(win))


def back_on_taskbar_after_grace(ctx, win, t_end, what):
    """The main window stays withdrawn until TRAY_GRACE after t_end (when the
    notification area was ended; the program can only learn of it later) and
    then comes to the taskbar, minimised; returns the seconds it took."""
    x = ctx.desk.x
    while time.monotonic() < t_end + TRAY_GRACE - 0.05:
        check(withdrawn(x, win), "the main window came out of the notification area "
              "%.2f s after %s, before the %.0f s a host has to come back (%s)" % (
                  time.monotonic() - t_end, what, TRAY_GRACE, describe_state(x, win)))
        time.sleep(0.02)
    back = wait_for(lambda: minimised_on_taskbar(x, win), TRAY_GRACE + 4.0 -
                    (time.monotonic() - t_end), 0.02)
    took = time.monotonic() - t_end
    check(back, "%.1f s after %s the main window is not minimised on the taskbar "
          "(%s)" % (took, what, describe_state(x, win)))
    # and stays so: it does not come up on its own
    end = time.monotonic() + 0.5
    while time.monotonic() < end:
        check(minimised_on_taskbar(x, win), "the main window left the taskbar by "
              "itself (%s)" % describe_state(x, win))
        time.sleep(0.05)
    return took


def sc_tray_host_ends(ctx):
    p, win = ctx.launch("2026-12-13 07:29:55")
    x = ctx.desk.x
    minimise_to_tray(ctx, p, win)
    t_end = time.monotonic()
    ctx.desk.end_tray()
    took = back_on_taskbar_after_grace(ctx, win, t_end, "trayer ended")
    ctx.note("minimised on the taskbar %.2f s after trayer ended" % took)
    # a notification area that comes back gets the icon again, and a click on
    # it restores the window
    ctx.desk.start_tray()
    icons = wait_for(p.tray_icons, 5)
    check(icons, "no icon of the program in a trayer started again")
    check(len(icons) == 1, "%d icons in the notification area" % len(icons))
    check(minimised_on_taskbar(x, win), "the main window left the taskbar when the "
          "icon docked again (%s)" % describe_state(x, win))
    settled_geometry(x, icons[0])
    cx, cy = icon_center(ctx, icons[0])
    ctx.desk.click(cx, cy, 1)
    back = wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal" and
                    "_NET_WM_STATE_HIDDEN" not in x.net_wm_state(win), 4)
    check(back, "a click on the icon did not bring the main window back (%s)" %
          describe_state(x, win))
    check(wait_for(lambda: not p.tray_icons(), 3),
          "the icon is still there after the click brought the window back")
    ctx.desk.move(5, 1015)
    check(p.alive(), "the program exited%s" % ctx.log_hint(p))
    return "minimised on the taskbar %.2f s after trayer ended; the icon docked in a " \
        "new trayer and a click restored the window" % took


def sc_status_notifier_host_ends(ctx):
    import dbus  # python3-dbus; only the StatusNotifierItem scenarios need it
    host = desktop.StatusNotifierHost(ctx.desk)
    ctx.cleanups.append(host.close)
    p, win = ctx.launch("2026-12-13 07:29:55")
    bus = dbus.bus.BusConnection(ctx.desk.env["DBUS_SESSION_BUS_ADDRESS"])
    ctx.cleanups.append(bus.close)
    x = ctx.desk.x
    ctx.desk.xdotool("windowminimize", win)
    check(wait_for(lambda: withdrawn(x, win), 5), "the main window is not withdrawn "
          "after minimising (%s)" % describe_state(x, win))
    ev = host.wait_event(lambda e: e.get("event") == "registered", 5)
    check(ev, "no item registered with the StatusNotifierWatcher within 5 s of "
          "minimising (XEmbed icons: %s)" % p.tray_icons())
    # trayer goes on: the X server's tray is still there, but not where the icon is
    t_end = time.monotonic()
    host.close()
    check(wait_for(lambda: not bus.name_has_owner(WATCHER), 5),
          "%s still has an owner after its host ended" % WATCHER)
    took = back_on_taskbar_after_grace(ctx, win, t_end, "the StatusNotifierItem host "
                                       "ended")
    ctx.note("minimised on the taskbar %.2f s after the host ended" % took)
    check(not p.tray_icons(), "an XEmbed icon in trayer: %s" % p.tray_icons())
    # a host that comes back gets the item again; Activate restores the window
    host2 = desktop.StatusNotifierHost(ctx.desk)
    ctx.cleanups.append(host2.close)
    ev2 = host2.wait_event(lambda e: e.get("event") == "registered", 5)
    check(ev2, "the item did not register with a StatusNotifierItem host started "
          "again")
    service, path = ev2["service"], ev2["item"][len(ev2["service"]):]
    item = bus.get_object(service, path, introspect=False)
    item.Activate(0, 0, dbus_interface=SNI)
    back = wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal" and
                    "_NET_WM_STATE_HIDDEN" not in x.net_wm_state(win), 4)
    check(back, "after Activate the main window is not back (%s)" % describe_state(x, win))
    check(host2.wait_event(lambda e: e.get("event") == "unregistered" and
                           e.get("item") == ev2["item"], 3),
          "the item is still registered 3 s after Activate brought the window back")
    check(p.alive(), "the program exited%s" % ctx.log_hint(p))
    return "minimised on the taskbar %.2f s after the host ended; the item registered " \
        "with a new host and Activate restored the window" % took


def sc_tray_return_after_round_trip(ctx):
    """返回 while the main window is in the notification area, after it has
    been there and back once: it stays minimised, and the icon stays."""
    desk = ctx.desk
    p, win = ctx.launch(TYPING_TIME)
    x = desk.x
    icon = minimise_to_tray(ctx, p, win)
    cx, cy = icon_center(ctx, icon)
    desk.click(cx, cy, 1)
    check(wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal", 4),
          "a click on the icon did not bring the main window back (%s)" %
          describe_state(x, win))
    check(wait_for(lambda: not p.tray_icons(), 3), "the icon is still there after the "
          "window came back")
    desk.move(5, 1015)
    prepare_alarm(ctx, p)
    icon = minimise_to_tray(ctx, p, win)
    awin, _ = wait_alarm_window(ctx, p, parse_fake(ALARM_DUE), strict=False)
    tree, b = p.wait_tree(lambda t: find_one(t, role="push button", name="返回"), 5)
    check(b, "alarm window has no button 返回")
    spy = PropertySpy(desk, win)
    ctx.cleanups.append(spy.close)
    spy.pump(0.5)  # the window has no WM_STATE while withdrawn: nothing may come
    n0 = len(spy.states)
    desk.click_center(b["extents"])
    check(wait_for(lambda: not p.windows(ALARM_TITLE, viewable=True), 3),
          "alarm window still up 3 s after clicking 返回")
    check(wait_for(lambda: minimised_on_taskbar(x, win), 3), "after 返回 the main "
          "window is not shown minimised (%s)" % describe_state(x, win))
    # never on screen on its way, and it stays minimised with the icon in place
    spy.wait(lambda s: False, 1.5)
    seen = [v for _t, v in spy.states[n0:]]
    check("Normal" not in seen, "after 返回 the main window's WM_STATE went %s" %
          ", ".join(seen))
    check(minimised_on_taskbar(x, win), "the main window did not stay minimised (%s)"
          % describe_state(x, win))
    check(p.tray_icons() == [icon], "the icon did not stay in the notification area: "
          "%s, before %s" % (p.tray_icons(), [icon]))
    # restored through the window list, the icon stays; minimised again, into
    # the notification area, and the icon restores it as ever
    desk.xdotool("windowactivate", win)
    check(wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal", 4),
          "the window manager did not restore the main window (%s)" %
          describe_state(x, win))
    check(p.tray_icons() == [icon], "the icon went when the window was restored "
          "through the window list")
    desk.xdotool("windowminimize", win)
    check(wait_for(lambda: withdrawn(x, win), 5), "minimised again, the main window "
          "is not withdrawn (%s)" % describe_state(x, win))
    cx, cy = icon_center(ctx, icon)
    desk.click(cx, cy, 1)
    check(wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal" and
                   "_NET_WM_STATE_HIDDEN" not in x.net_wm_state(win), 4),
          "a click on the icon did not restore the main window (%s)" %
          describe_state(x, win))
    check(wait_for(lambda: not p.tray_icons(), 3), "the icon is still there after the "
          "click restored the window")
    desk.move(5, 1015)
    return "WM_STATE after 返回: %s; the icon stayed, and restored the window after a " \
        "restore through the window list and a minimise" % (", ".join(seen) or "no change")


# ------------------------------------------------------- a Wayland desktop
def sc_wayland(ctx):
    nested = wayland.NestedWayland(ctx.desk).start()
    ctx.cleanups.append(nested.stop)
    names = desktop.EventListener(ctx.desk, "name")
    ctx.cleanups.append(names.close)
    p = Program(nested, ctx.binary, TYPING_TIME,
                extra_env=dict(nested.program_env(), LANG=ctx.lang, LC_ALL=ctx.lang))
    ctx.programs.append(p)
    x = nested.x
    win = p.wait_window(MAIN_TITLE, timeout=20)
    if win is None:
        on_xvfb = [ctx.desk.x.name(w) for w in ctx.desk.x.descendants(ctx.desk.x.root)
                   if ctx.desk.x.pid(w) == p.pid]
        raise Failure("no window titled %r on XWayland (%s) within 20 s: the program "
                      "did not run through XWayland (process %s; its X windows on the "
                      "Xvfb: %r)%s" % (MAIN_TITLE, nested.display,
                                       "alive" if p.alive() else "exited with %s" %
                                       p.proc.returncode, on_xvfb, ctx.log_hint(p)))
    tree, ready = p.wait_tree(lambda t: p.main_frame(t) and find_one(
        p.main_frame(t), role="push button", name="确认"), timeout=15)
    check(ready, "AT-SPI shows no frame %r with a button 确认" % MAIN_TITLE)
    g0 = settled_geometry(x, win)
    ctx.note("XWayland %s; main window at %s" % (nested.display, g0))

    readings = clock_readings(names, p, 3, 8)
    check(len(readings) >= 3, "the clock label changed only %d times in 8 s: %r" % (
        len(readings), [t for _w, t in readings]))
    secs = []
    for when, text in readings:
        m = CLOCK_RE.match(text)
        check(m and m.group(1, 2, 3) == ("2026", "12", "13"),
              "the clock label reads %r, expected 当前时间：2026/12/13 hh:mm:ss" % text)
        secs.append(int(m.group(4)) * 3600 + int(m.group(5)) * 60 + int(m.group(6)))
    check(all(b - a == 1 for a, b in zip(secs, secs[1:])), "the clock label did not "
          "advance one second per change: %r" % [t for _w, t in readings])

    # minimised: to the notification area on the XWayland display
    nested.minimise(win)
    check(wait_for(lambda: x.map_state(win) != 2, 5), "the main window is still on "
          "screen after the window manager minimised it")
    icons = wait_for(p.tray_icons, 5)
    check(icons, "no icon of the program in the notification area on XWayland")
    check(len(icons) == 1, "%d icons in the notification area" % len(icons))
    settled_geometry(x, icons[0])
    gx, gy, gw, gh = x.geometry(icons[0])
    nested.click(gx + gw // 2, gy + gh // 2)
    back = wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal", 4)
    check(back, "a click on the tray icon did not bring the main window back (map "
          "state %s, WM_STATE %s)" % (x.map_state(win), x.wm_state(win)))
    check(wait_for(lambda: not p.tray_icons(), 3),
          "the tray icon is still there after the window came back")
    g1 = settled_geometry(x, win)
    nested.move_out()

    # the alarm at its minute, typed in through weston
    saved = ctx.desk
    ctx.desk = nested
    try:
        prepare_alarm(ctx, p)
        awin, shown_at = wait_alarm_window(ctx, p, parse_fake(ALARM_DUE))
    finally:
        ctx.desk = saved
    ctx.note("alarm window at %s, settled at %s" % (hms(shown_at),
                                                       settled_geometry(x, awin)))
    check(p.alive(), "the program exited%s" % ctx.log_hint(p))
    return "on XWayland %s, clock %s..%s, tray icon restored the window (at %d,%d; " \
        "first at %d,%d), alarm window at %s" % (
            nested.display, readings[0][1][-8:], readings[-1][1][-8:], g1[0], g1[1],
            g0[0], g0[1], hms(shown_at))


def sc_calculator_environment(ctx):
    """计算器 in a Wayland session: a calculator found along the user's PATH gets the
    user's environment, without the platform the program chose for itself and without the
    start-up notification id that was the program's own."""
    nested = wayland.NestedWayland(ctx.desk).start()
    ctx.cleanups.append(nested.stop)
    # A calculator of the user's own, first in PATH, that writes down its environment.
    folder = os.path.join(ctx.desk.tmp, "calc-bin")
    os.makedirs(folder, exist_ok=True)
    written = os.path.join(folder, "environment")
    script = os.path.join(folder, "gnome-calculator")
    with open(script, "w") as f:
        f.write("#!/bin/sh\nenv -0 >'%s.part' && mv '%s.part' '%s'\n" % ((written,) * 3))
    os.chmod(script, 0o755)
    if os.path.exists(written):
        os.remove(written)
    path = folder + ":/usr/local/bin:/usr/bin:/bin"
    p = Program(nested, ctx.binary, "2026-12-13 07:29:55",
                extra_env=dict(nested.program_env(), LANG=ctx.lang, LC_ALL=ctx.lang, PATH=path,
                               DESKTOP_STARTUP_ID="realx-calculator_TIME0"))
    ctx.programs.append(p)
    win = p.wait_window(MAIN_TITLE, timeout=20)
    check(win, "no window titled %r on XWayland (%s) within 20 s%s" % (
        MAIN_TITLE, nested.display, ctx.log_hint(p)))
    tree, ready = p.wait_tree(lambda t: p.main_frame(t) and "active" in p.main_frame(t)[
        "states"] and find_one(p.main_frame(t), role="menu bar"), timeout=15)
    check(ready, "AT-SPI shows no active frame %r with a menu bar" % MAIN_TITLE)
    # By keyboard: where AT-SPI places the menus on XWayland is not where weston shows them.
    nested.key("alt+c")
    tree, item = p.wait_tree(lambda t: next((n for n in walk(t) if n["role"] == "menu item" and
                                             n["name"] == "计算器" and showing(n)), None), 5)
    check(item, "alt+C did not open the menu with 计算器")
    nested.key("Return")  # the menu opens on its first item, 计算器
    check(wait_for(lambda: os.path.exists(written), 10),
          "%s did not start within 10 s of 计算器" % script)
    with open(written, "rb") as f:
        entries = [e.decode(errors="replace") for e in f.read().split(b"\0") if b"=" in e]
    seen = dict(e.split("=", 1) for e in entries)
    check("QT_QPA_PLATFORM" not in seen, "the calculator was handed QT_QPA_PLATFORM=%r" %
          seen.get("QT_QPA_PLATFORM"))
    check("DESKTOP_STARTUP_ID" not in seen, "the calculator was handed the program's "
          "start-up id %r" % seen.get("DESKTOP_STARTUP_ID"))
    session = {k: seen.get(k) for k in ("WAYLAND_DISPLAY", "DISPLAY", "PATH", "LANG")}
    check(session == {"WAYLAND_DISPLAY": nested.socket, "DISPLAY": nested.display,
                      "PATH": path, "LANG": ctx.lang},
          "the calculator's session environment is %r" % session)
    check(p.alive(), "the program exited%s" % ctx.log_hint(p))
    return "%s started with the session's environment (%d variables), no QT_QPA_PLATFORM" % (
        script, len(seen))


# ------------------------------------------------- screens of other sizes
def frame_on_screen(ctx, x, win, what, area):
    """Waits until the window's frame lies inside the work area (the window
    is placed, and maybe corrected once its frame is known); a soft check.
    Returns the frame."""
    f = wait_for(lambda: (lambda f: f if f and screens.inside(f, area) else None)(
        screens.frame(x, win)), 5)
    f = screens.settled_frame(x, win) if f else screens.frame(x, win)
    ctx.soft(f is not None and screens.inside(f, area), "the %s's frame (%s) is not inside "
             "the work area (%s)" % (what, screens.describe_rect(f),
                                     screens.describe_rect(area)))
    return f


def confirm_default_time(desk, p):
    """Presses Enter in the main window as it opened (确认 has the focus,
    the lists show 00 and 00) until the label says so."""
    want = SET_PREFIX + "00:00:00"
    for attempt in range(TYPING_ATTEMPTS):
        desk.key("Return")
        if p.wait_tree(lambda t: main_controls(p, t)["alarm time label"]["name"] == want,
                       2)[1]:
            return attempt + 1
    raise Failure("Enter on 确认 did not set 00:00:00 in %d tries" % TYPING_ATTEMPTS)


def open_about_box(desk, p):
    """Opens 更多功能 → 关于作者 with the keyboard (Alt+C, then D); returns
    the message box's X window."""
    for attempt in range(TYPING_ATTEMPTS):
        before = set(p.windows(viewable=True))
        desk.key("alt+c")
        if wait_for(lambda: set(p.windows(viewable=True)) - before, 2):  # the menu is up
            desk.key("d")
        boxes = wait_for(lambda: p.windows("Kestrune", viewable=True), 2)
        if boxes:
            return boxes[0]
        desk.key("Escape")
    raise Failure("Alt+C, D did not open the message box in %d tries" % TYPING_ATTEMPTS)


def close_box(desk, p, box):
    for attempt in range(TYPING_ATTEMPTS):
        desk.key("Return")
        if wait_for(lambda: desk.x.map_state(box) != 2, 2):
            return
    raise Failure("Enter did not close the message box")


def small_screen(ctx, width, height, scale=None, panel=False, shot_name=None):
    """The program on a desktop whose screen is too small for the main window
    at the place its definition gives it (544, 232): the main window, the
    message box and the alarm window each lie inside the work area, frame
    included; the main window moves just enough and appears at most once
    before its place (the window manager tells its frame only once it is
    on screen); the alarm window, which fits, is where its definition puts
    it."""
    desk = desktop.Desktop(width=width, height=height, verbose=ctx.verbose).start()
    ctx.cleanups.append(desk.stop)
    x = desk.x
    if panel:
        screens.add_panel(x, 24)
    area = screens.work_area(x)
    check(area is not None, "the window manager publishes no work area")
    f = 1.0 if scale is None else float(scale)
    # The largest gap a placement in whole logical pixels leaves on a scaled screen, in
    # device pixels: two logical pixels of slack against rounding.
    gap = 0 if scale is None else int(2 * f) + 1
    env = {"LANG": ctx.lang, "LC_ALL": ctx.lang}
    if scale is not None:
        env["QT_SCALE_FACTOR"] = str(scale)
    p = Program(desk, ctx.binary, "2026-12-13 12:00:00", extra_env=env)
    ctx.programs.append(p)
    win, seen = screens.frames_while_appearing(p, MAIN_TITLE)
    check(win is not None and seen, "no main window framed on the screen within 20 s%s" %
          ctx.log_hint(p))
    ctx.soft(len(seen) <= 2, "the main window moved more than once after it appeared: "
             "%s" % ", ".join(screens.describe_rect(r) for r in seen))
    main = frame_on_screen(ctx, x, win, "main window", area)
    g = x.geometry(win)
    if main:
        right_gap = area[0] + area[2] - (main[0] + main[2])
        ctx.soft(right_gap <= gap, "the main window (frame %s) was moved further than "
                 "the right edge of the work area %s needs" % (
                     screens.describe_rect(main), screens.describe_rect(area)))
        ctx.soft(abs(g[1] + g[3] - round((232 + 212) * f)) <= (0 if scale is None else 1),
                 "the main window's control area ends at y=%d, not where its definition "
                 "puts it (it fits from top to bottom)" % (g[1] + g[3]))
    if shot_name and ctx.shot_path(shot_name):
        desk.screenshot_region(main, ctx.shot_path(shot_name))
        desk.screenshot("root", ctx.shot_path(shot_name.replace("main_window", "screen")))
    ctx.note("screen %dx%d%s, work area %s; main window appeared at %s" % (
        width, height, " at %s" % scale if scale else "", screens.describe_rect(area),
        ", then ".join(screens.describe_rect(r) for r in seen)))

    box = open_about_box(desk, p)
    boxf = frame_on_screen(ctx, x, box, "message box", area)
    close_box(desk, p, box)

    confirm_default_time(desk, p)
    p.set_clock("2026-12-13 23:59:59")
    alarms = wait_for(lambda: p.windows(ALARM_TITLE, viewable=True), 8)
    check(alarms, "no alarm window at 00:00:00 (clock %s)%s" % (hms(p.fake_now()),
                                                                 ctx.log_hint(p)))
    alarm = frame_on_screen(ctx, x, alarms[0], "alarm window", area)
    ag = x.geometry(alarms[0])
    ctx.soft(ag[:2] == (round(ALARM_ORIGIN[0] * f), round(ALARM_ORIGIN[1] * f)),
             "the alarm window, which fits, is at %d,%d, not where its definition puts "
             "it" % ag[:2])
    check(p.alive(), "the program exited%s" % ctx.log_hint(p))
    return "work area %s: main window %s, message box %s, alarm window %s" % (
        screens.describe_rect(area), screens.describe_rect(main),
        screens.describe_rect(boxf), screens.describe_rect(alarm))


def sc_small_screen(ctx):
    return small_screen(ctx, 1024, 768)


def sc_scaled_screen(ctx):
    # A laptop's screen at 150 %, with a panel along its right edge.
    return small_screen(ctx, 1366, 768, scale=1.5, panel=True,
                        shot_name="main_window_1366x768_150.png")


def sc_screen_shrinks(ctx):
    """A screen that shrinks while the program runs (Xephyr, resized by
    RandR): the windows on it move inside; a minimised window comes back
    inside, from the taskbar and from the notification area."""
    nested = screens.NestedX(ctx.desk, 1200, 900).start()
    ctx.cleanups.append(nested.stop)
    x = nested.x
    p = Program(nested, ctx.binary, TYPING_TIME,
                extra_env={"DISPLAY": nested.display, "LANG": ctx.lang, "LC_ALL": ctx.lang})
    ctx.programs.append(p)
    win = p.wait_window(MAIN_TITLE, timeout=20)
    check(win, "no main window on the nested screen within 20 s%s" % ctx.log_hint(p))
    g = settled_geometry(x, win)
    check(g[0] == CLIENT_ORIGIN[0] and g[1] + g[3] == CLIENT_ORIGIN[1] + CLIENT_SIZE[1],
          "on a screen of 1200x900 the main window is at %s, not where its definition "
          "puts it" % (g,))
    details = []

    def wait_inside(what, wins, size):
        area = (0, 0) + size
        ok = wait_for(lambda: all(screens.frame(x, w) and
                                  screens.inside(screens.frame(x, w), area) for w in wins), 5)
        frames = [screens.settled_frame(x, w) for w in wins]
        check(ok, "%s: the frames %s are not all inside the screen of %dx%d" % (
            what, ", ".join(screens.describe_rect(f) for f in frames), size[0], size[1]))
        # just enough: against the right edge, at the same height
        main = frames[0]
        check(main[0] + main[2] == size[0], "%s: the main window (frame %s) is not against "
              "the right edge of %d" % (what, screens.describe_rect(main), size[0]))
        details.append("%s: %s" % (what, ", ".join(screens.describe_rect(f)
                                                    for f in frames)))
        return frames

    # a message box open while the screen shrinks
    box = open_about_box(nested, p)
    screens.settled_frame(x, box)
    top = screens.frame(x, win)[1]
    nested.resize(800, 600)
    now = wait_inside("shrunk to 800x600", [win, box], (800, 600))[0]
    check(now[1] == top, "the main window moved up or down: its frame's top went from %d to "
          "%s" % (top, screens.describe_rect(now)))
    close_box(nested, p, box)

    def dragged_away():
        """The screen grows again; the user drags the main window to where a
        smaller screen will not hold it."""
        nested.resize(1152, 864)
        nested.xdotool("windowmove", win, 600, 300)
        check(wait_for(lambda: x.geometry(win)[:2] == (600, 300), 5),
              "the main window did not go where it was dragged (it is at %s)" % (
                  x.geometry(win),))
        return screens.settled_frame(x, win)

    # minimised without a notification area: it stays on the taskbar
    dragged = dragged_away()
    nested.xdotool("windowminimize", win)
    check(wait_for(lambda: x.wm_state(win) == "Iconic", 5),
          "the main window is not minimised (WM_STATE %s)" % x.wm_state(win))
    nested.resize(800, 600)
    # The window manager moves even a minimised window about as the screen changes; the user
    # brings it back once that is over.
    settled_geometry(x, win)
    nested.xdotool("windowactivate", win)
    check(wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal", 5),
          "the main window did not come back from the taskbar (WM_STATE %s)" %
          x.wm_state(win))
    now = wait_inside("back from the taskbar", [win], (800, 600))[0]
    check(now[1] == dragged[1], "the main window moved up or down: its frame went from %s to "
          "%s" % (screens.describe_rect(dragged), screens.describe_rect(now)))

    # minimised into the notification area
    nested.start_tray()
    dragged = dragged_away()
    nested.xdotool("windowminimize", win)
    check(wait_for(lambda: x.map_state(win) != 2 and x.wm_state(win) in (None, "Withdrawn"),
                   5) and wait_for(p.tray_icons, 5),
          "minimised, the main window did not go to the notification area (WM_STATE %s, "
          "icons %s)" % (x.wm_state(win), p.tray_icons()))
    nested.resize(800, 600)
    settled_geometry(x, win)
    icons = wait_for(p.tray_icons, 5)
    check(icons, "the icon left the notification area when the screen shrank")
    settled_geometry(x, icons[0])
    gx, gy, gw, gh = x.geometry(icons[0])
    nested.click(gx + gw // 2, gy + gh // 2)
    check(wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal", 5),
          "a click on the icon did not bring the main window back")
    now = wait_inside("back from the notification area", [win], (800, 600))[0]
    check(now[1] == dragged[1], "the main window moved up or down: its frame went from %s to "
          "%s" % (screens.describe_rect(dragged), screens.describe_rect(now)))
    check(p.alive(), "the program exited%s" % ctx.log_hint(p))
    return "; ".join(details)


SCENARIOS = collections.OrderedDict([
    ("main_window", sc_main_window),
    ("alarm", sc_alarm),
    ("alarm_quit", sc_alarm_quit),
    ("alarm_after_stop", sc_alarm_after_stop),
    ("alarm_confirmed_late", sc_alarm_confirmed_late),
    ("no_sound_server", sc_no_sound_server),
    ("sound_server_stopped", sc_sound_server_stopped),
    ("sound_server_restarted", sc_sound_server_restarted),
    ("tray", sc_tray),
    ("about", sc_about),
    ("qt_texts", sc_qt_texts),
    ("calculator", sc_calculator),
    ("quit_menu", sc_quit_menu),
    ("quit_tray_menu", sc_quit_tray_menu),
    ("sigterm_in_tray", sc_sigterm_in_tray),
    ("sigterm_at_startup", sc_sigterm_at_startup),
    ("wheel", sc_wheel),
    ("alarm_minimised", sc_alarm_minimised),
    ("clock_locales", sc_clock_locales),
    ("accessible_names", sc_accessible_names),
    ("status_notifier", sc_status_notifier),
    ("tray_host_ends", sc_tray_host_ends),
    ("status_notifier_host_ends", sc_status_notifier_host_ends),
    ("tray_return_after_round_trip", sc_tray_return_after_round_trip),
    ("wayland", sc_wayland),
    ("calculator_environment", sc_calculator_environment),
    ("small_screen", sc_small_screen),
    ("scaled_screen", sc_scaled_screen),
    ("screen_shrinks", sc_screen_shrinks),
])


def _on_signal(signum, _frame):
    raise KeyboardInterrupt("signal %d" % signum)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("binary", help="path of the tindrel executable")
    ap.add_argument("--only", nargs="+", action="extend", metavar="NAME",
                    help="run only these scenarios: %s" % ", ".join(SCENARIOS))
    ap.add_argument("--screenshot-dir", metavar="DIR")
    ap.add_argument("--verbose", "-v", action="store_true")
    ap.add_argument("--fresh-desktop", action="store_true",
                    help="a new X session for every scenario")
    ap.add_argument("--lang", default="zh_CN.UTF-8",
                    help="LANG/LC_ALL for the program (default zh_CN.UTF-8)")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
        print("not an executable: %s" % binary, file=sys.stderr)
        return 2
    names = list(SCENARIOS)
    if a.only:
        bad = [n for n in a.only if n not in SCENARIOS]
        if bad:
            print("unknown scenario(s) %s; known: %s" % (bad, ", ".join(SCENARIOS)),
                  file=sys.stderr)
            return 2
        names = [n for n in SCENARIOS if n in a.only]
    shots = os.path.abspath(a.screenshot_dir) if a.screenshot_dir else None
    signal.signal(signal.SIGINT, _on_signal)
    signal.signal(signal.SIGTERM, _on_signal)
    signal.signal(signal.SIGHUP, _on_signal)

    passed = failed = 0
    desk = None
    try:
        for name in names:
            t0 = time.monotonic()
            ctx = None
            try:
                if desk is not None and (a.fresh_desktop or not desk.healthy()):
                    desk.stop()
                    desk = None
                if desk is None:
                    desk = desktop.Desktop(verbose=a.verbose).start()
                ctx = Ctx(desk, binary, shots, a.verbose)
                ctx.lang = a.lang
                detail = SCENARIOS[name](ctx)
                ok, msg = True, detail or ""
                if ctx.problems:
                    ok, msg = False, "; ".join(ctx.problems)
            except Failure as e:
                ok, msg = False, "; ".join((ctx.problems if ctx else []) + [str(e)])
            except KeyboardInterrupt:
                raise
            except Exception as e:
                ok, msg = False, "error: %s: %s" % (type(e).__name__, e)
                if a.verbose:
                    traceback.print_exc()
            finally:
                if ctx is not None:
                    ctx.cleanup()
            dt = time.monotonic() - t0
            if ok:
                passed += 1
                print("PASS %s (%.1f s)%s" % (name, dt, (": " + msg) if msg else ""),
                      flush=True)
            else:
                failed += 1
                print("FAIL %s (%.1f s): %s" % (name, dt, msg), flush=True)
    except KeyboardInterrupt:
        print("interrupted", file=sys.stderr)
        if desk is not None:
            desk.stop()
        return 130
    finally:
        if desk is not None:
            desk.stop()
    print("%d passed, %d failed" % (passed, failed), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
