#!/usr/bin/python3
"""Runs the Windows build of the alarm clock under Wine on the real-X test's
private desktop (Xvfb, openbox, trayer; tests/realx/desktop.py), in a fresh
Wine prefix, and uses it the way a person would: clicks and typing through
xdotool, what the windows show read through UI Automation (reader.exe, in the
prefix) and screen pixels, the wall clock faked with libfaketime (which
reaches Wine's clock), the beeps counted as X bells (Wine rings the X bell for
MessageBeep).

Wine 8.0 deadlocks a Qt program that is asked through UI Automation for
anything below its window, so the windows are read from the screen: where the
labels filled with colour are, what changes and when, the flash colours; and
what the fields hold comes through the clipboard, as a person could copy it.

    /usr/bin/python3 tests/wine/run_wine.py build-windows/tindrel-windows-x64.zip
    /usr/bin/python3 tests/wine/run_wine.py ZIP --only alarm tray -v
    /usr/bin/python3 tests/wine/run_wine.py ZIP --unit-tests build-windows --qt-bin QT/bin

Set REALX_KEEP_TMP=1 to keep the temporary folder (the prefix, the logs).

The program runs from the zip unpacked into the prefix's drive C, with nothing
else on its path. Prints one PASS/FAIL line per scenario, then
"N passed, N failed"; exits non-zero when anything failed.
"""

import argparse
import collections
import glob
import os
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import time
import traceback
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, "tests", "realx"))
sys.dont_write_bytecode = True  # keep the source tree clean

import desktop  # noqa: E402
import xbell  # noqa: E402
from desktop import settled_geometry, wait_for  # noqa: E402
from program import (ALARM_TITLE, MAIN_TITLE, Failure, ScenarioContext, check,  # noqa: E402
                     hms)
from wineprefix import Reader, WineProgram, WinePrefix, build_locale, build_reader  # noqa: E402

BOX_TITLE = "Kestrune"

# Where the main window's control area is, and where its controls sit in it
# (the window's definition).
CLIENT_ORIGIN = (544, 232)
CLIENT_SIZE = (525, 212)
CLOCK_LABEL = (64, 24, 377, 25)
ALARM_TIME_LABEL = (64, 96, 377, 25)
CONFIRM_BUTTON = (208, 176, 81, 33)
FIELDS = {
    "hour combo box": (224, 56, 89, 35),
    "minute combo box": (344, 56, 97, 35),
    "note text box": (200, 128, 241, 25),
}
# The labels filled with a colour of their own, as far as they can be seen:
# the hour list and the note box, to their right, cover their last column.
COLOURED_LABELS = [
    ("clock label", (255, 255, 0), CLOCK_LABEL),
    ("label 请选择闹钟时间：", (255, 128, 128), (64, 56, 161 - 1, 33)),
    ("confirmation label", (255, 128, 0), ALARM_TIME_LABEL),
    ("label 输入闹钟备注：", (0, 255, 0), (64, 128, 137 - 1, 25)),
]
ALARM_TEXT = (216, 0, 49, 265)
ALARM_BACK = (24, 232, 81, 33)
ALARM_QUIT = (120, 232, 81, 33)

TYPING_TIME = "2026-12-13 07:10:00"
BEFORE_ALARM = "2026-12-13 07:29:58"
ALARM_DUE = 7 * 3600 + 30 * 60

CALC_SOURCE = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/notepad.exe"


def rgbhex(c):
    return "#%02x%02x%02x" % tuple(c)


# ------------------------------------------------------- the colour sequence
def flash_colours(count):
    """The colours the alarm window flashes from the program's start: the
    32-bit Mersenne Twister from its default seed, each number the top 24 bits
    of an output, three per colour, each component round(r * 256) capped at
    255."""
    mt = [0] * 624
    mt[0] = 5489
    for i in range(1, 624):
        mt[i] = (1812433253 * (mt[i - 1] ^ (mt[i - 1] >> 30)) + i) & 0xffffffff
    index = 624
    out = []

    def draw():
        nonlocal index
        if index >= 624:
            for i in range(624):
                y = (mt[i] & 0x80000000) | (mt[(i + 1) % 624] & 0x7fffffff)
                mt[i] = mt[(i + 397) % 624] ^ (y >> 1) ^ (0x9908b0df if y & 1 else 0)
            index = 0
        y = mt[index]
        index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9d2c5680
        y ^= (y << 15) & 0xefc60000
        y ^= y >> 18
        return (y >> 8) / float(1 << 24)
    for _ in range(count):
        out.append(tuple(min(255, round(draw() * 256)) for _ in range(3)))
    return out


# ------------------------------------------------------------ the context
class Ctx(ScenarioContext):
    def __init__(self, run, verbose):
        super().__init__(run.desk, verbose)
        self.run = run          # the Run: desktop, prefix, reader, program
        self.reader = run.reader

    def launch(self, fake_start, timeout=60):
        """Starts tindrel.exe with its clock at fake_start and waits until
        its main window is viewable and shows the clock ticking (so it is
        past loading). Returns (program, X window)."""
        self.desk.move(5, 1015)  # out of the way
        p = WineProgram(self.run.prefix, self.run.exe, fake_start=fake_start)
        self.programs.append(p)
        win = p.wait_window(MAIN_TITLE, timeout=timeout)
        if win is None:
            raise Failure("no viewable window titled %r within %d s (program %s)%s" % (
                MAIN_TITLE, timeout, "running" if p.alive() else
                "exited with %s" % p.proc.returncode, self.log_hint(p)))
        p.t_window = time.monotonic()
        settled_geometry(self.desk.x, win)
        first = self.grab_rel(win, CLOCK_LABEL)
        check(wait_for(lambda: self.grab_rel(win, CLOCK_LABEL) != first, 5),
              "the clock label did not change within 5 s of the window showing")
        return p, win

    def origin(self, win):
        """The top-left corner of the main window's control area (below its
        menu bar): the X window holds the menu bar and the control area."""
        g = self.desk.x.geometry(win)
        return g[0], g[1] + g[3] - CLIENT_SIZE[1]

    def grab_rel(self, win, rect, origin=None):
        ox, oy = origin or self.origin(win)
        return self.desk.x.grab((ox + rect[0], oy + rect[1], rect[2], rect[3]))

    def click_rel(self, win, rect, origin=None, part=1.0):
        ox, oy = origin or self.origin(win)
        self.desk.click(ox + rect[0] + int(rect[2] * part) // 2, oy + rect[1] + rect[3] // 2)

    def activate(self, win):
        self.desk.xdotool("windowactivate", "--sync", win)

    def copied_text(self, keys=("ctrl+a", "ctrl+c")):
        """Copies what has the keyboard focus to the clipboard, as a person
        would, and returns it as Windows has it (None when nothing came)."""
        self.reader.clear_clipboard()
        for k in keys:
            self.desk.key(k)
        return wait_for(lambda: self.reader.clipboard(), 3)



def bounding_box(pixels, width, colour):
    """[x, y, w, h] of the pixels of exactly that colour, or None."""
    xs, ys = [], []
    for i, c in enumerate(pixels):
        if c == colour:
            xs.append(i % width)
            ys.append(i // width)
    if not xs:
        return None
    return [min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1]


TYPING_ATTEMPTS = 4


def fill_field(ctx, win, what, text):
    """Clicks into a field of the main window, selects what it holds and types
    text; then copies the field to the clipboard to read it back, typing
    again when it did not arrive whole.

    Chinese text goes in through the clipboard: a Chinese user types it
    through an input method, which this Wine has none of, and xdotool can
    only send characters the keymap lacks by remapping a spare key, which
    Wine takes in too late for the next one."""
    rect = FIELDS[what]
    shown = None
    for attempt in range(1, TYPING_ATTEMPTS + 1):
        # (in a combo box, left of its arrow button)
        ctx.click_rel(win, rect, part=0.66 if "combo" in what else 1.0)
        ctx.desk.key("ctrl+a")
        if text.isascii():
            ctx.desk.type_text(text)
        else:
            ctx.reader.put_on_clipboard(text)
            ctx.desk.key("ctrl+v")
        shown = ctx.copied_text()
        if shown == text:
            if attempt > 1:
                ctx.note("%r arrived in the %s at attempt %d" % (text, what, attempt))
            return
        ctx.note("typed %r into the %s, it holds %r" % (text, what, shown))
    raise Failure("after typing %r into the %s %d times it holds %r" % (
        text, what, TYPING_ATTEMPTS, shown))


def set_alarm(ctx, win, hour, minute, note=None):
    """Types the note and the alarm time in, clicks 确认 and waits for the
    confirmation label to change; returns its picture."""
    if note is not None:
        fill_field(ctx, win, "note text box", note)
    fill_field(ctx, win, "hour combo box", hour)
    fill_field(ctx, win, "minute combo box", minute)
    before = ctx.grab_rel(win, ALARM_TIME_LABEL)
    ctx.click_rel(win, CONFIRM_BUTTON)
    check(wait_for(lambda: ctx.grab_rel(win, ALARM_TIME_LABEL) != before, 3),
          "the confirmation label did not change after 确认 (%s:%s)" % (hour, minute))
    return settled_picture(ctx, win, ALARM_TIME_LABEL)


def settled_picture(ctx, win, rect, quiet=0.3, timeout=3):
    """The pixels of a part of the window once they stopped changing."""
    last, since = None, time.monotonic()
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        px = ctx.grab_rel(win, rect)
        if px != last:
            last, since = px, time.monotonic()
        elif time.monotonic() - since >= quiet:
            break
        time.sleep(0.05)
    return last


def open_menu(ctx, p, win, keys):
    """Opens a menu of the menu bar with its Alt key and waits for it."""
    ctx.activate(win)
    x = ctx.desk.x

    def popups():
        return [w for w in p.windows(viewable=True)
                if x.attributes(w) is not None and x.attributes(w).override_redirect]
    ctx.desk.key(keys)
    menu = wait_for(popups, 5)
    check(menu, "%s opened no menu" % keys)
    return menu[0]


# ------------------------------------------------------------ scenarios
def sc_executable(ctx):
    """tindrel.exe is a GUI program (no console window) and carries the
    program icon: the three images of resources/tindrel.ico."""
    exe = ctx.run.exe
    with open(exe, "rb") as f:
        head = f.read(4096)
    check(head[:2] == b"MZ", "tindrel.exe is not a Windows executable")
    pe = struct.unpack_from("<I", head, 0x3C)[0]
    check(head[pe:pe + 4] == b"PE\0\0", "tindrel.exe has no PE header")
    machine = struct.unpack_from("<H", head, pe + 4)[0]
    check(machine == 0x8664, "tindrel.exe is for machine %#x, not x86-64" % machine)
    optional = pe + 24
    magic, = struct.unpack_from("<H", head, optional)
    check(magic == 0x20B, "tindrel.exe is not a 64-bit (PE32+) executable")
    subsystem, = struct.unpack_from("<H", head, optional + 68)
    check(subsystem == 2, "tindrel.exe is for subsystem %d, not the Windows GUI (2): a "
          "console window would open with it" % subsystem)

    with open(os.path.join(ROOT, "resources", "tindrel.ico"), "rb") as f:
        ico = f.read()
    _, kind, count = struct.unpack_from("<HHH", ico, 0)
    want = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", ico,
                                                                          6 + 16 * i)
        want.append((w or 256, h or 256, bits, ico[offset:offset + size].hex()))
    groups = ctx.reader.icons(ctx.run.prefix.windows_path(exe))
    check(groups is not None, "reader.exe could not open tindrel.exe")
    check(len(groups) == 1, "tindrel.exe has %d icon groups, expected 1" % len(groups))
    got = [(e["width"], e["height"], e["bits"], e.get("data")) for e in groups[0]["entries"]]
    check(sorted(got) == sorted(want), "the icon in tindrel.exe has the images %s, "
          "resources/tindrel.ico %s" % ([g[:3] for g in got], [w[:3] for w in want]))
    return "GUI subsystem; icon of %s" % ", ".join("%dx%d %d-bit" % g[:3] for g in got)


def sc_main_window(ctx):
    p, win = ctx.launch("2026-12-13 07:29:55")
    ctx.run.figures["start-up, the first in a fresh prefix (s)"] = round(
        p.t_window - p.t_spawn, 2)
    x = ctx.desk.x
    check(x.name(win) == MAIN_TITLE, "window title %r" % x.name(win))
    check(x.wm_state(win) == "Normal", "main window WM_STATE is %s" % x.wm_state(win))
    wg = x.geometry(win)
    ox, oy = CLIENT_ORIGIN
    ctx.soft(wg[0] == ox and wg[2] == CLIENT_SIZE[0] and wg[1] + wg[3] == oy + CLIENT_SIZE[1],
             "X window %dx%d at %d,%d does not end at the control area %dx%d at %d,%d" % (
                 wg[2], wg[3], wg[0], wg[1], CLIENT_SIZE[0], CLIENT_SIZE[1], ox, oy))
    # The coloured labels are where the window's definition puts them.
    origin = ctx.origin(win)
    area = (0, 0) + CLIENT_SIZE
    pixels = ctx.grab_rel(win, area)
    for what, colour, rect in COLOURED_LABELS:
        box = bounding_box(pixels, CLIENT_SIZE[0], colour)
        ctx.soft(box == list(rect), "the %s (%s) is at %s in the control area, expected %s" % (
            what, rgbhex(colour), box, list(rect)))
    if ctx.run.shots:
        ctx.desk.screenshot(win, os.path.join(ctx.run.shots, "main_window.png"))

    # The clock changes once a second, every second to something new.
    changes = []
    seen = []
    last = ctx.grab_rel(win, CLOCK_LABEL, origin)
    end = time.monotonic() + 4.6
    while time.monotonic() < end:
        px = ctx.grab_rel(win, CLOCK_LABEL, origin)
        if px != last:
            changes.append(time.monotonic())
            check(px not in seen, "the clock label showed the same picture twice")
            seen.append(px)
            last = px
        time.sleep(0.02)
    gaps = [round((b - a) * 1000) for a, b in zip(changes, changes[1:])]
    check(len(changes) >= 4, "the clock label changed %d times in 4.6 s" % len(changes))
    check(all(abs(g - 1000) <= 150 for g in gaps),
          "the clock label changed %s ms apart, not every second" % gaps)

    # The lists set and confirmed; the label shows the time set, and the same
    # time again the same way.
    first = set_alarm(ctx, win, "07", "05")
    second = set_alarm(ctx, win, "08", "10")
    check(first != second, "the confirmation label looks the same for 07:05 and 08:10")
    again = set_alarm(ctx, win, "07", "05")
    check(again == first, "the confirmation label looks different for 07:05 the second time")
    if ctx.run.shots:
        ctx.desk.screenshot(win, os.path.join(ctx.run.shots, "main_window.png"))
    check(p.alive(), "the program exited")
    return "labels in place; clock changed every %s ms; 确认 with 07:05 and 08:10" % gaps


def wait_alarm_window(ctx, p, strict=True):
    """Watches that no alarm window is up before 07:30:00 on the program's
    clock, and that one comes up right after it."""
    if strict:
        while p.fake_now() < ALARM_DUE - 0.15:
            check(not p.windows(ALARM_TITLE, viewable=True),
                  "alarm window already up at %s" % hms(p.fake_now()))
            check(p.alive(), "the program exited before the alarm")
            time.sleep(0.02)
    limit = ALARM_DUE + 2.0 - p.fake_now()
    w = wait_for(lambda: p.windows(ALARM_TITLE, viewable=True), max(limit, 0.5), 0.01)
    if not w:
        raise Failure("no alarm window titled %r by %s%s" % (ALARM_TITLE, hms(p.fake_now()),
                                                              ctx.log_hint(p)))
    return w[0], p.fake_now()


def background(pixels):
    return collections.Counter(pixels).most_common(1)[0][0]


def sc_alarm(ctx):
    desk = ctx.desk
    bells = xbell.BellRecorder(desk.display)
    ctx.cleanups.append(bells.close)
    p, win = ctx.launch(TYPING_TIME)
    set_alarm(ctx, win, "07", "30", note="开会")
    check(p.fake_now() < ALARM_DUE - 60, "the clock reads %s after typing" % hms(p.fake_now()))
    p.set_clock(BEFORE_ALARM)
    bells_before = bells.count()
    awin, shown_at = wait_alarm_window(ctx, p)
    x = desk.x
    g = x.geometry(awin)
    # The flashing text box (its middle, below the text): a quick start
    # matters here, the first flash comes 400 ms after the window loads.
    box = (g[0] + ALARM_TEXT[0] + 4, g[1] + ALARM_TEXT[1] + 120, ALARM_TEXT[2] - 8, 120)
    seq = []
    end = time.monotonic() + 2.6
    while time.monotonic() < end:
        t = time.monotonic()
        bg = background(x.grab(box))
        if not seq or seq[-1][0] != bg:
            seq.append((bg, t))
        time.sleep(max(0.0, 0.015 - (time.monotonic() - t)))
    colours = [c for c, _ in seq]
    ctx.note("alarm window at %s; background colours %s" % (
        hms(shown_at), [rgbhex(c) for c in colours]))
    expected = flash_colours(12)
    # Before the first flash the box shows its own colour (and, while it is
    # first drawn, what was there before): none of the flash colours.
    skip = 0
    while skip < len(colours) and colours[skip] not in expected:
        skip += 1
    flashes = colours[skip:]
    times = [t for _, t in seq][skip:]
    check(len(flashes) >= 5, "only %d flash colours in 2.6 s: %s" % (
        len(flashes), [rgbhex(c) for c in colours]))
    check(flashes == expected[:len(flashes)], "the flash colours were %s, expected %s" % (
        [rgbhex(c) for c in flashes], [rgbhex(c) for c in expected[:len(flashes)]]))
    gaps = [round((b - a) * 1000) for a, b in zip(times, times[1:])]
    ctx.soft(all(abs(gap - 400) <= 100 for gap in gaps),
             "the colour changed %s ms apart, not every 400 ms" % gaps)
    check(x.name(awin) == ALARM_TITLE, "alarm window title %r" % x.name(awin))

    # The text box has the keyboard focus and says 时间到！ and the note.
    ctx.activate(awin)
    said = ctx.copied_text()
    ctx.soft((said or "").strip() == "时间到！开会",
             "the alarm text copied from the window is %r, expected 时间到！开会" % said)
    if ctx.run.shots:
        desk.screenshot(awin, os.path.join(ctx.run.shots, "alarm_window.png"))

    ctx.click_rel(awin, ALARM_BACK, origin=g[:2])
    t_back = time.monotonic()
    check(wait_for(lambda: not p.windows(ALARM_TITLE, viewable=True), 3),
          "the alarm window is still up 3 s after 返回")
    check(wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal", 3),
          "the main window is not shown after 返回")
    # No alarm again and no beep: the minute is still 07:30 for a while.
    end = time.monotonic() + 2.0
    while time.monotonic() < end:
        check(not p.windows(ALARM_TITLE, viewable=True),
              "the alarm window came back at %s after 返回" % hms(p.fake_now()))
        time.sleep(0.1)
    check(p.fake_now() < ALARM_DUE + 60, "the test ran too slowly to see the minute out")
    rung = bells.since(bells_before)
    during = [b for b in rung if b[1] <= t_back + 0.1]
    after = [b for b in rung if b[1] > t_back + 0.5]
    bell_gaps = [b[0] - a[0] for a, b in zip(during, during[1:])]
    ctx.note("X bells: %d while up, %s ms apart; %d after 返回" % (len(during), bell_gaps,
                                                                 len(after)))
    ctx.soft(len(during) >= 5, "only %d beeps (X bells) while the alarm window was up" %
             len(during))
    ctx.soft(all(abs(gap - 400) <= 100 for gap in bell_gaps),
             "beeps %s ms apart, not every 400 ms" % bell_gaps)
    ctx.soft(not after, "%d beeps after 返回" % len(after))
    return "at %s; colours %s ...; %d beeps" % (
        hms(shown_at), " ".join(rgbhex(c) for c in flashes[:5]), len(during))


def sc_alarm_quit(ctx):
    p, win = ctx.launch(TYPING_TIME)
    set_alarm(ctx, win, "07", "30")
    p.set_clock(BEFORE_ALARM)
    awin, _ = wait_alarm_window(ctx, p, strict=False)
    settled_geometry(ctx.desk.x, awin)
    ctx.click_rel(awin, ALARM_QUIT, origin=ctx.desk.x.geometry(awin)[:2])
    rc = p.wait_exit(5)
    check(rc is not None, "still running 5 s after 退出")
    check(rc == 0, "exit code %s after 退出%s" % (rc, ctx.log_hint(p)))
    return "exit code 0"


def tray_icon_windows(ctx):
    """Viewable icons docked in the notification area (XEmbed clients of the
    tray host; Wine's explorer docks one there for the program's icon)."""
    x = ctx.desk.x
    out = []
    for top in ctx.desk.tray_hosts():
        for w in x.descendants(top):
            if x.get_property(w, "_XEMBED_INFO") is None or x.map_state(w) != 2:
                continue
            g = x.geometry(w)
            if g and g[2] > 1 and g[3] > 1 and w not in out:
                out.append(w)
    return out


# The notification area keeps one width: Wine 8.0 does not always follow the
# tray host's window as it grows for a new icon (seen in its event and systray
# traces), and then a click on the icon reaches the tray host, not the icon.
TRAY_WIDTH = 120


def sc_tray(ctx):
    """Minimising takes the window off the screen and puts the icon in the
    notification area; a click on the icon brings the window back, ticking,
    and takes the icon away."""
    p, win = ctx.launch("2026-12-13 07:29:55")
    x = ctx.desk.x
    check(not tray_icon_windows(ctx), "an icon is in the notification area before minimising")
    ctx.desk.xdotool("windowminimize", win)
    hidden = wait_for(lambda: x.map_state(win) != 2 and
                      x.wm_state(win) in (None, "Withdrawn"), 5)
    check(hidden, "after minimising, the main window is not withdrawn (map state %s, "
          "WM_STATE %s)" % (x.map_state(win), x.wm_state(win)))
    t_hidden = time.monotonic()
    icons = wait_for(lambda: tray_icon_windows(ctx), 15)
    check(icons, "no icon appeared in the notification area within 15 s of minimising")
    ctx.note("tray icon %.2f s after the window went" % (time.monotonic() - t_hidden))
    check(len(icons) == 1, "%d icons in the notification area" % len(icons))
    g = settled_geometry(x, icons[0])
    check(g[2] >= 16 and g[3] >= 16, "the tray icon is %dx%d" % (g[2], g[3]))
    check(not ctx.reader.windows(MAIN_TITLE), "Windows still shows the main window")
    if ctx.run.shots:
        ctx.desk.screenshot_region((ctx.desk.size[0] - 300, 0, 300, 80),
                                   os.path.join(ctx.run.shots, "tray_icon.png"))
    check(p.alive(), "the program exited")

    ctx.desk.click(g[0] + g[2] // 2, g[1] + g[3] // 2)
    check(wait_for(lambda: x.map_state(win) == 2 and x.wm_state(win) == "Normal", 5),
          "a click on the tray icon did not bring the main window back (map state %s, "
          "WM_STATE %s)" % (x.map_state(win), x.wm_state(win)))
    check(wait_for(lambda: not tray_icon_windows(ctx), 5),
          "the icon stayed in the notification area after the window came back")
    check(ctx.reader.windows(MAIN_TITLE), "Windows does not show the main window again")
    settled_geometry(x, win)
    shown = ctx.grab_rel(win, CLOCK_LABEL)
    check(wait_for(lambda: ctx.grab_rel(win, CLOCK_LABEL) != shown, 3),
          "the clock did not change within 3 s of the window coming back")
    return "window withdrawn, icon %dx%d in the notification area; back at a click" % (
        g[2], g[3])


def message_box(ctx, p, text, shot=None):
    """Waits for the message box titled Kestrune, copies it with Ctrl+C (as
    Windows message boxes allow) to check what it says and that its one
    button is 确定, closes it with Enter and checks that it is gone."""
    bwin = p.wait_window(BOX_TITLE, timeout=5)
    check(bwin, "no window titled %r appeared" % BOX_TITLE)
    settled_geometry(ctx.desk.x, bwin)
    if shot and ctx.run.shots:
        ctx.desk.screenshot(bwin, os.path.join(ctx.run.shots, shot))
    ctx.activate(bwin)
    copied = ctx.copied_text(keys=("ctrl+c",)) or ""
    parts = [l.strip() for l in copied.replace("\r", "").split("\n")
             if l.strip() and not l.strip().startswith("---")]
    check(parts == [BOX_TITLE, text, "确定"], "the message box copies as %r: expected its "
          "title %s, the text %s and one button 确定" % (copied, BOX_TITLE, text))
    ctx.desk.key("Return")
    check(wait_for(lambda: not p.windows(BOX_TITLE, viewable=True), 3),
          "the message box is still open after Enter")
    return bwin


def sc_about(ctx):
    p, win = ctx.launch("2026-12-13 07:29:55")
    open_menu(ctx, p, win, "alt+c")
    ctx.desk.key("d")  # 关于作者(&D)
    message_box(ctx, p, "Pellowen", shot="about_box.png")
    check(p.alive(), "the program exited after the message box")
    return "%s says Pellowen" % BOX_TITLE


def calc_path(ctx):
    return ctx.run.prefix.drive_c("windows", "system32", "calc.exe")


def pick_calculator(ctx, p, win):
    open_menu(ctx, p, win, "alt+c")
    ctx.desk.key("Return")  # the menu opens on its first item, 计算器


def sc_no_calculator(ctx):
    if os.path.exists(calc_path(ctx)):
        os.remove(calc_path(ctx))
    p, win = ctx.launch("2026-12-13 07:29:55")
    pick_calculator(ctx, p, win)
    message_box(ctx, p, "找不到计算器程序。")
    check(p.alive(), "the program exited after the message box")
    return "message box 找不到计算器程序。"


def sc_calculator(ctx):
    # The calculator: a copy of one of Wine's own programs.
    shutil.copyfile(CALC_SOURCE, calc_path(ctx))
    ctx.cleanups.append(lambda: os.remove(calc_path(ctx)))
    p, win = ctx.launch("2026-12-13 07:29:55")
    pick_calculator(ctx, p, win)
    started = wait_for(lambda: p.children_running("calc.exe"), 10)
    check(started, "no calc.exe started within 10 s")
    upid, path = started[0]
    check(path.lower() == "c:\\windows\\system32\\calc.exe",
          "the calculator started is %r" % path)
    ws = wait_for(lambda: [w for w in ctx.reader.windows()
                           if (w.get("exe") or "").lower().endswith("\\calc.exe")], 10, 0.1)
    check(ws, "calc.exe runs but Windows lists no window of it")
    check(all(w["minimised"] for w in ws), "the calculator's window is not minimised: %s" % ws)
    x = ctx.desk.x
    xw = wait_for(lambda: [w for w in x.client_windows() if x.pid(w) == upid], 5)
    check(xw, "the calculator has no X window")
    check(wait_for(lambda: x.wm_state(xw[0]) == "Iconic", 3),
          "the calculator's X window is %s, not Iconic" % x.wm_state(xw[0]))
    check(p.alive(), "the program exited after starting the calculator")
    check(not ctx.reader.windows(BOX_TITLE), "a message box came up")
    return "%s, minimised" % path


def sc_quit_menu(ctx):
    p, win = ctx.launch("2026-12-13 07:29:55")
    open_menu(ctx, p, win, "alt+f")
    ctx.desk.key("q")  # 退出(&Q)
    rc = p.wait_exit(5)
    check(rc is not None, "still running 5 s after 文件 → 退出")
    check(rc == 0, "exit code %s after 文件 → 退出%s" % (rc, ctx.log_hint(p)))
    return "exit code 0"


def sc_startup(ctx, runs=5):
    """Start-up time, from starting wine to the main window being viewable,
    with the prefix and its services running."""
    times = []
    for _ in range(runs):
        p = WineProgram(ctx.run.prefix, ctx.run.exe)
        ctx.programs.append(p)
        w = p.wait_window(MAIN_TITLE, timeout=60)
        check(w, "no main window within 60 s")
        times.append(time.monotonic() - p.t_spawn)
        p.stop()
    median = statistics.median(times)
    ctx.run.figures["start-up under Wine, median of %d (s)" % runs] = round(median, 2)
    return "median %.2f s (%.2f–%.2f)" % (median, min(times), max(times))


SCENARIOS = collections.OrderedDict([
    ("executable", sc_executable),
    ("main_window", sc_main_window),
    ("alarm", sc_alarm),
    ("alarm_quit", sc_alarm_quit),
    ("tray", sc_tray),
    ("about", sc_about),
    ("no_calculator", sc_no_calculator),
    ("calculator", sc_calculator),
    ("quit_menu", sc_quit_menu),
    ("startup", sc_startup),
])


# ------------------------------------------------------------- unit tests
def run_unit_tests(run, build_dir, qt_bin):
    """The unit and widget tests built for Windows, under Wine through CTest
    (the build's emulator), with Qt from where it was built."""
    env = dict(run.prefix.env)
    # (and the compiler's runtime libraries from where MinGW-w64 keeps them)
    paths = [qt_bin, "/usr/x86_64-w64-mingw32/lib"] + \
        sorted(glob.glob("/usr/lib/gcc/x86_64-w64-mingw32/*-posix"))
    env["WINEPATH"] = ";".join(run.prefix.windows_path(p) for p in paths)
    env["REALX_TAG"] = run.desk.tag
    # Qt's offscreen platform draws text with FreeType from the fonts in one folder. (Wine
    # passes QT_ variables on only under this name.)
    env["WINEQT_QPA_FONTDIR"] = run.prefix.windows_path("/usr/share/fonts/truetype/wqy")
    r = subprocess.run(["ctest", "--test-dir", build_dir, "-L", "unit", "--output-on-failure",
                        "--timeout", "60"], env=env, capture_output=True, timeout=1800)
    out = r.stdout.decode(errors="replace")
    summary = [l for l in out.splitlines() if "tests passed" in l]
    return r.returncode == 0, out, summary[-1] if summary else "no summary"


# ------------------------------------------------------------------ the run
class Run:
    def __init__(self, args):
        self.args = args
        self.desk = None
        self.prefix = None
        self.reader = None
        self.exe = None
        self.shots = os.path.abspath(args.screenshot_dir) if args.screenshot_dir else None
        self.figures = collections.OrderedDict()

    def start(self):
        cache = os.environ.get("TINDREL_WINDOWS_CACHE",
                               os.path.expanduser("~/.cache/tindrel-windows"))
        locale_dir = build_locale(os.path.join(cache, "locale"))
        self.desk = desktop.Desktop(verbose=self.args.verbose, accessibility=False,
                                    tray_width=TRAY_WIDTH).start()
        self.prefix = WinePrefix(self.desk, locale_dir).create()
        self.figures["fresh Wine prefix (s)"] = round(self.prefix.created_in, 1)
        # The program as a user gets it: the zip, unpacked.
        target = self.prefix.drive_c("tindrel")
        if self.args.package.endswith(".zip"):
            with zipfile.ZipFile(self.args.package) as z:
                z.extractall(self.prefix.drive_c())
        else:
            shutil.copytree(self.args.package, target)
        self.exe = os.path.join(target, "tindrel.exe")
        check(os.path.isfile(self.exe), "no tindrel.exe in %s" % self.args.package)
        self.reader = Reader(self.prefix, build_reader(self.desk.tmp))
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)

    def stop(self):
        if self.reader:
            self.reader.close()
        if self.prefix:
            self.prefix.stop()
        if self.desk:
            self.desk.stop()


def _on_signal(signum, _frame):
    raise KeyboardInterrupt("signal %d" % signum)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("package", help="the zip, or the folder it unpacks to")
    ap.add_argument("--only", nargs="+", action="extend", metavar="NAME",
                    help="run only these scenarios: %s" % ", ".join(SCENARIOS))
    ap.add_argument("--unit-tests", metavar="BUILD_DIR",
                    help="first run the unit and widget tests built there for Windows")
    ap.add_argument("--qt-bin", metavar="DIR", help="the Qt DLLs the unit tests use")
    ap.add_argument("--screenshot-dir", metavar="DIR")
    ap.add_argument("--figures", metavar="FILE", help="append the measured figures to FILE")
    ap.add_argument("--verbose", "-v", action="store_true")
    a = ap.parse_args()
    a.package = os.path.abspath(a.package)
    names = list(SCENARIOS)
    if a.only:
        bad = [n for n in a.only if n not in SCENARIOS and n != "unit_tests"]
        if bad:
            print("unknown scenario(s) %s; known: %s" % (bad, ", ".join(SCENARIOS)),
                  file=sys.stderr)
            return 2
        names = [n for n in SCENARIOS if n in a.only]
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, _on_signal)

    passed = failed = 0
    run = Run(a)
    try:
        t0 = time.monotonic()
        run.start()
        print("Wine prefix ready in %.1f s (desktop %s)" % (time.monotonic() - t0,
                                                           run.desk.display), flush=True)
        if a.unit_tests and (not a.only or "unit_tests" in a.only):
            t0 = time.monotonic()
            ok, out, summary = run_unit_tests(run, os.path.abspath(a.unit_tests),
                                              os.path.abspath(a.qt_bin))
            if ok:
                passed += 1
                print("PASS unit_tests (%.1f s): %s" % (time.monotonic() - t0, summary),
                      flush=True)
            else:
                failed += 1
                print(out)
                print("FAIL unit_tests (%.1f s): %s" % (time.monotonic() - t0, summary),
                      flush=True)
        for name in names:
            t0 = time.monotonic()
            ctx = Ctx(run, a.verbose)
            try:
                detail = SCENARIOS[name](ctx)
                ok, msg = not ctx.problems, "; ".join(ctx.problems) or detail or ""
            except Failure as e:
                ok, msg = False, "; ".join(ctx.problems + [str(e)])
            except KeyboardInterrupt:
                raise
            except Exception as e:
                ok, msg = False, "error: %s: %s" % (type(e).__name__, e)
                if a.verbose:
                    traceback.print_exc()
            finally:
                ctx.cleanup()
            dt = time.monotonic() - t0
            if ok:
                passed += 1
                print("PASS %s (%.1f s)%s" % (name, dt, (": " + msg) if msg else ""), flush=True)
            else:
                failed += 1
                print("FAIL %s (%.1f s): %s" % (name, dt, msg), flush=True)
    except KeyboardInterrupt:
        print("interrupted", file=sys.stderr)
        return 130
    except Failure as e:
        failed += 1
        print("FAIL setting up Wine: %s" % e, flush=True)
    finally:
        run.stop()
    for k, v in run.figures.items():
        print("figure: %s: %s" % (k, v))
        if a.figures:
            with open(a.figures, "a") as f:
                f.write("%s: %s\n" % (k, v))
    print("%d passed, %d failed" % (passed, failed), flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
