"""Where start-up's instructions and memory go, for `scripts/bench --profile`.

Instructions: a callgrind dump (exec to the map request) is read function by function. Each
function's own cost goes to a subsystem by the rules in SUBSYSTEMS, matched on the function's
name and the library it lives in. Code that serves any caller (the C library, the dynamic
loader inside dlopen, Qt's containers and event delivery, ...) matches no rule; its cost is
passed up to its callers in proportion to what each one's calls of it cost, until it reaches a
function that a rule names, so that a plugin loaded for a picture counts as pictures and a
string built for a font counts as fonts. Cost that reaches no named function (the program's own
code counts as named) stays with the library it was spent in.

Memory: each mapping's PSS and private pages summed by what is mapped (a library, a font
file, a cache, the heap, anonymous memory): from /proc/PID/smaps as measured, or from the
physical pages in /proc/PID/pagemap counting as sharers only a given set of processes.

Run on its own, it prints the instruction table of two callgrind files:
    scripts/bench_profile.py CALLGRIND_OF_TINDREL CALLGRIND_OF_FLOOR
"""

import collections
import os
import re
import sys

# (subsystem, library pattern, function pattern): a function belongs to the first subsystem
# whose library pattern matches the file name of its library, or whose function pattern
# matches the start of its name. The program's own code is added by `classify`.
SUBSYSTEMS = [
    ("fonts and text",
     r"libfontconfig|libfreetype|libharfbuzz|libgraphite2|libexpat|libbrotli",
     r"QFont|QtFont|QFreetype|QRawFont|QTextEngine|QStackTextEngine|QTextLayout|QTextLine"
     r"|QTextItem|QFontEngine|QFontconfig|QFontMetrics|QFontCache|QFontPrivate|Fc[A-Z]|FT_"
     r"|hb_|qt_fallbacksForFamily|qt_fontdata|QPlatformFontDatabase|QGenericUnixFontDatabase"),
    ("images and icons",
     r"libqjpeg|libqgif|libqico|libqsvg|libqtga|libqtiff|libqwbmp|libqwebp|libqicns|libQt6Svg"
     r"|libjpeg|libpng|libtiff|libwebp",
     r"QImage|QPixmap|QIcon|QPngHandler|QBmpHandler|QPpmHandler|QXbmHandler|QXpmHandler"
     r"|QRasterPlatformPixmap|QPlatformPixmap|QPixmapIconEngine|QAbstractFileIconEngine"
     r"|QIconLoader|QIconTheme|QIconEngine|qt_convert|convert_|png_|jpeg_|qt_imageFor"),
    ("notification-area icon",
     None,
     r"QSystemTrayIcon|QDBusTrayIcon|QXcbSystemTrayTracker|QStatusNotifierItem|QDBusMenu"
     r"|QPlatformSystemTrayIcon|platform::(\(anonymous namespace\)::)?SystemTray"),
    ("sound",
     r"libcanberra|libpulse|libvorbis|libogg|libltdl|libtdb|libsndfile|libasound",
     r"platform::SystemBell|ca_"),
    ("style sheets", None, r"QStyleSheetStyle|QRenderRule|QCss::|QStyleSheet"),
    ("regular expressions", r"libpcre2", r"QRegularExpression"),
    ("accessibility", r"libQt6DBus.*atspi|libatspi", r"QAccessible|QSpiAccessible|QAtSpi"),
    # The application object's own work, not the events it delivers for everyone.
    ("the application object", None,
     r"Q(Core|Gui)?Application(Private)?::(?!(notify|sendEvent|sendSpontaneousEvent"
     r"|notifyInternal2|sendPostedEvents|processEvents|postEvent|notify_helper"
     r"|sendThroughApplicationEventFilters"
     r"|sendThroughObjectEventFilters|exec)\b)|qt_call_post_routines"),
    ("window system (X11)",
     r"libQt6XcbQpa|libxcb|libX11|libxkbcommon|libXau|libXdmcp|libXext|libXrender|libSM"
     r"|libICE|libqxcb",
     r"QXcb|xcb_|QPlatformWindow|QPlatformScreen|QPlatformIntegration|QWindow|QScreen"
     r"|QBackingStore|QPlatformBackingStore"),
    ("widgets, menus and style", r"libQt6Widgets", None),
]

# Cost that reaches no named function stays with the library it was spent in, by these names.
LIBRARY_FALLBACKS = [
    (r"ld-linux|ld\.so", "linking and loading libraries"),
    (r"libQt6Core", "Qt core, other"),
    (r"libQt6Gui", "Qt GUI, other"),
    (r"libQt6DBus|libdbus", "D-Bus"),
    (r"libc\.so|libstdc\+\+|libgcc|libm\.so|libpthread|libglib|libgthread|libicu|libz\.so"
     r"|libzstd|libdouble-conversion|libb2|libpcre", "C, C++ and system libraries"),
]

PROGRAM = "the program's code"
OTHER = "other"
# How far up the callers cost is passed before it stays where it is.
MAX_DEPTH = 40


class Profile:
    """One callgrind dump: the own cost of each function and the inclusive cost of each call
    between two functions. A function is (library, name)."""

    def __init__(self):
        self.own = collections.Counter()
        self.calls = collections.defaultdict(collections.Counter)  # callee -> {caller: cost}
        self.total = 0


def read_callgrind(paths):
    """Adds up the dumps in `paths` (the parts of one run) into one Profile."""
    profile = Profile()
    for path in paths:
        _read_one(path, profile)
    return profile


def _read_one(path, profile):
    names = {"ob": {}, "fn": {}}
    kinds = {"ob": "ob", "cob": "ob", "fn": "fn", "cfn": "fn"}

    def name_of(kind, text):
        table = names[kinds[kind]]
        m = re.match(r"\((\d+)\)(?: (.*))?$", text)
        if not m:
            return text
        if m.group(2) is not None:
            table[m.group(1)] = m.group(2)
        return table.get(m.group(1), "?")

    ir_column = None
    positions = 1
    ob = "?"
    fn = None
    callee_ob = None
    callee = None
    call_pending = False
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            c = line[:1]
            if c.isdigit() or c in "+-*":
                if fn is None:
                    continue
                parts = line.split()
                value = parts[positions + ir_column] if len(parts) > positions + ir_column \
                    else "0"
                cost = int(value)
                if call_pending:
                    profile.calls[callee][fn] += cost
                    call_pending = False
                else:
                    profile.own[fn] += cost
                continue
            key, sep, rest = line.rstrip("\n").partition("=")
            if not sep:
                if line.startswith("events:"):
                    ir_column = line.split()[1:].index("Ir")
                elif line.startswith("positions:"):
                    positions = len(line.split()) - 1
                elif line.startswith("summary:") or line.startswith("totals:"):
                    pass
                continue
            if key == "ob":
                ob = name_of("ob", rest)
            elif key == "fn":
                fn = (ob, name_of("fn", rest))
                callee_ob = None
            elif key == "cob":
                callee_ob = name_of("cob", rest)
            elif key == "cfn":
                callee = (callee_ob or ob, name_of("cfn", rest))
            elif key == "calls":
                call_pending = True
                callee_ob = None
    profile.total += sum(profile.own.values())
    if ir_column is None:
        raise ValueError(f"{path}: no Ir event in the callgrind dump")


def _library(ob):
    return os.path.basename(ob)


def classify(function, program_path):
    """The subsystem a rule names for a function, or None."""
    ob, name = function
    library = _library(ob)
    if program_path and os.path.realpath(ob) == os.path.realpath(program_path):
        for subsystem, _lib, pattern in SUBSYSTEMS:
            if pattern and re.match(pattern, name):
                return subsystem
        return PROGRAM
    for subsystem, lib, pattern in SUBSYSTEMS:
        if lib and re.search(lib, library):
            return subsystem
        if pattern and re.match(pattern, name):
            return subsystem
    return None


def fallback(function):
    library = _library(function[0])
    for pattern, subsystem in LIBRARY_FALLBACKS:
        if re.search(pattern, library):
            return subsystem
    return OTHER


def by_subsystem(profile, program_path):
    """{subsystem: instructions} and {function: (subsystem, own cost)} for the functions with
    own cost."""
    named = {}
    for function in set(profile.own) | set(profile.calls) | \
            {caller for callers in profile.calls.values() for caller in callers}:
        named[function] = classify(function, program_path)
    totals = collections.Counter()
    where = {}
    # Cost of unnamed functions moves up in rounds; each round passes every amount still
    # waiting one level up, split by the callers' shares.
    waiting = collections.defaultdict(float)  # (function, origin's fallback) -> amount
    for function, cost in profile.own.items():
        if not cost:
            continue
        subsystem = named[function]
        if subsystem:
            totals[subsystem] += cost
            where[function] = (subsystem, cost)
        else:
            where[function] = (None, cost)
            waiting[(function, fallback(function))] += cost
    for _ in range(MAX_DEPTH):
        if not waiting:
            break
        passed = collections.defaultdict(float)
        for (function, rest), amount in waiting.items():
            callers = {c: w for c, w in profile.calls.get(function, {}).items()
                       if w > 0 and c != function}
            weight = sum(callers.values())
            if not weight:
                totals[rest] += amount
                continue
            for caller, w in callers.items():
                share = amount * w / weight
                subsystem = named.get(caller)
                if subsystem:
                    totals[subsystem] += share
                else:
                    passed[(caller, rest)] += share
        waiting = passed
    for (_function, rest), amount in waiting.items():
        totals[rest] += amount
    return totals, where


def short_name(function, width=90):
    ob, name = function
    text = f"{name} [{_library(ob)}]"
    return text if len(text) <= width else text[:width - 1] + "…"


def instruction_table(tindrel, floor, tindrel_path, floor_path, top=25):
    """Markdown lines: the subsystems side by side, then the functions whose own cost differs
    most."""
    t_totals, t_where = by_subsystem(tindrel, tindrel_path)
    f_totals, f_where = by_subsystem(floor, floor_path)
    # The programs' own functions differ by name; compare them as one.
    # Every subsystem a rule names, even at nothing; what stays with a library where it is some.
    named = [s for s, _lib, _fn in SUBSYSTEMS] + [PROGRAM]
    rows = sorted({s for s in set(t_totals) | set(f_totals)
                   if s in named or max(t_totals[s], f_totals[s]) >= 5e3} | set(named),
                  key=lambda s: -(t_totals[s] - f_totals[s]))
    m = lambda v: f"{v / 1e6:.2f}"
    lines = ["| subsystem | tindrel (M Ir) | floor (M Ir) | difference |",
             "| --- | --- | --- | --- |"]
    for s in rows:
        lines.append(f"| {s} | {m(t_totals[s])} | {m(f_totals[s])} | "
                     f"{(t_totals[s] - f_totals[s]) / 1e6:+.2f} |")
    t_sum, f_sum = sum(t_totals.values()), sum(f_totals.values())
    lines.append(f"| **all** | {m(t_sum)} | {m(f_sum)} | {(t_sum - f_sum) / 1e6:+.2f} |")

    def key(function, path):
        ob, name = function
        if path and os.path.realpath(ob) == os.path.realpath(path):
            return ("the program", name)
        return (_library(ob), name)

    own = collections.defaultdict(lambda: [0, 0, None])
    for function, (subsystem, cost) in t_where.items():
        entry = own[key(function, tindrel_path)]
        entry[0] += cost
        entry[2] = subsystem or f"(to callers; {fallback(function)})"
    for function, (subsystem, cost) in f_where.items():
        entry = own[key(function, floor_path)]
        entry[1] += cost
        entry[2] = entry[2] or subsystem or f"(to callers; {fallback(function)})"
    biggest = sorted(own.items(), key=lambda kv: -abs(kv[1][0] - kv[1][1]))[:top]
    lines += ["", f"The {top} functions whose own cost differs most (M Ir):", "",
              "| function [library] | tindrel | floor | difference | subsystem |",
              "| --- | --- | --- | --- | --- |"]
    for (library, name), (t, f, subsystem) in biggest:
        shown = short_name(("/" + library, name)).replace("|", "\\|")
        lines.append(f"| {shown} | {m(t)} | {m(f)} | {(t - f) / 1e6:+.3f} | {subsystem} |")
    return lines


# ---------------------------------------------------------------------------------------------
# Memory

def read_smaps(pid):
    """{what is mapped: {"pss", "private", "rss"} in KiB}."""
    out = collections.defaultdict(lambda: collections.Counter())
    current = None
    with open(f"/proc/{pid}/smaps", encoding="utf-8", errors="replace") as f:
        for line in f:
            head = line.split(None, 5)
            if len(head) >= 5 and "-" in head[0] and ":" not in head[0]:
                path = head[5].strip() if len(head) == 6 else ""
                current = _mapping_name(path, head[1])
                continue
            if current is None:
                continue
            parts = line.split()
            if len(parts) == 3 and parts[2] == "kB":
                field = parts[0].rstrip(":")
                value = int(parts[1])
                if field == "Pss":
                    out[current]["pss"] += value
                elif field == "Rss":
                    out[current]["rss"] += value
                elif field in ("Private_Clean", "Private_Dirty"):
                    out[current]["private"] += value
    return out


PAGE_KIB = os.sysconf("SC_PAGE_SIZE") // 1024


def page_frames(pid):
    """{what is mapped: [physical page frame of each page present]} of a process, from
    /proc/PID/pagemap; None where the frames are hidden (they are shown to root only)."""
    frames = collections.defaultdict(list)
    page = os.sysconf("SC_PAGE_SIZE")
    seen_frame = False
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as maps, \
            open(f"/proc/{pid}/pagemap", "rb") as pagemap:
        for line in maps:
            head = line.split(None, 5)
            low, high = (int(x, 16) for x in head[0].split("-"))
            if head[5:] and head[5].strip() == "[vsyscall]":
                continue  # not readable through pagemap
            name = _mapping_name(head[5].strip() if len(head) == 6 else "", head[1])
            pagemap.seek(low // page * 8)
            data = pagemap.read((high - low) // page * 8)
            for k in range(0, len(data), 8):
                entry = int.from_bytes(data[k:k + 8], "little")
                if entry >> 63:  # present
                    frame = entry & ((1 << 55) - 1)
                    seen_frame = seen_frame or frame != 0
                    frames[name].append(frame)
    return frames if seen_frame else None


def memory_among(frames_by_pid, pid):
    """{what is mapped: {"pss", "private", "rss"} in KiB} of one process, counting as sharers
    only the processes in `frames_by_pid`: the figures the process would have on a machine
    running nothing else."""
    sharers = collections.Counter()
    for frames in frames_by_pid.values():
        for frame in {f for pages in frames.values() for f in pages}:
            sharers[frame] += 1
    out = collections.defaultdict(collections.Counter)
    for name, pages in frames_by_pid[pid].items():
        for frame in pages:
            n = sharers[frame]
            out[name]["rss"] += PAGE_KIB
            out[name]["pss"] += PAGE_KIB / n
            if n == 1:
                out[name]["private"] += PAGE_KIB
    return out


def _mapping_name(path, perms):
    if not path:
        return "anonymous" + (" (executable)" if "x" in perms else "")
    if path.startswith("/SYSV") or path.startswith("/dev/shm") or path.startswith("/memfd:"):
        return "shared memory " + path.split()[0]
    if path.startswith("["):
        return path
    if path.endswith("(deleted)"):
        path = path[:-len("(deleted)")].strip()
    base = os.path.basename(path)
    if re.search(r"\.cache-\d+$", base):
        return "fontconfig cache"
    if re.search(r"\.(ttf|ttc|otf|pfb|pcf(\.gz)?)$", base, re.I):
        return "font " + base
    if "/locale/" in path or base == "locale-archive":
        return "locale " + base
    return base


def memory_table(tindrel_maps, floor_maps, limit_kib=24):
    """Markdown lines: each mapped thing's PSS and private memory side by side, the largest
    differences first; the small ones summed in one row."""
    names = set(tindrel_maps) | set(floor_maps)
    diff = lambda n: tindrel_maps.get(n, {}).get("pss", 0) - floor_maps.get(n, {}).get("pss", 0)
    pdiff = lambda n: (tindrel_maps.get(n, {}).get("private", 0)
                       - floor_maps.get(n, {}).get("private", 0))
    k = lambda v: f"{v / 1024:.2f}"
    lines = ["| mapped | tindrel PSS | floor PSS | difference | tindrel private | floor private"
             " | difference |", "| --- | --- | --- | --- | --- | --- | --- |"]
    small = collections.Counter()
    small_count = 0
    for name in sorted(names, key=lambda n: (-abs(diff(n)) - abs(pdiff(n)), n)):
        t = tindrel_maps.get(name, {})
        f = floor_maps.get(name, {})
        if max(abs(diff(name)), abs(pdiff(name))) < limit_kib:
            for key in ("pss", "private"):
                small["t" + key] += t.get(key, 0)
                small["f" + key] += f.get(key, 0)
            small_count += 1
            continue
        only = " (tindrel only)" if name not in floor_maps else \
            " (floor only)" if name not in tindrel_maps else ""
        lines.append(f"| {name}{only} | {k(t.get('pss', 0))} | {k(f.get('pss', 0))} | "
                     f"{diff(name) / 1024:+.2f} | {k(t.get('private', 0))} | "
                     f"{k(f.get('private', 0))} | {pdiff(name) / 1024:+.2f} |")
    if small_count:
        lines.append(f"| {small_count} others, each within {limit_kib} KiB | "
                     f"{k(small['tpss'])} | {k(small['fpss'])} | "
                     f"{(small['tpss'] - small['fpss']) / 1024:+.2f} | {k(small['tprivate'])} | "
                     f"{k(small['fprivate'])} | "
                     f"{(small['tprivate'] - small['fprivate']) / 1024:+.2f} |")
    total = lambda maps, key: sum(v.get(key, 0) for v in maps.values())
    tp, fp = total(tindrel_maps, "pss"), total(floor_maps, "pss")
    tv, fv = total(tindrel_maps, "private"), total(floor_maps, "private")
    lines.append(f"| **all** | {k(tp)} | {k(fp)} | {(tp - fp) / 1024:+.2f} | {k(tv)} | {k(fv)} | "
                 f"{(tv - fv) / 1024:+.2f} |")
    only = sorted(n for n in set(tindrel_maps) - set(floor_maps) if not n.startswith("anonymous"))
    if only:
        lines += ["", "Mapped by tindrel only: " + ", ".join(only) + "."]
    return lines


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 64
    tindrel = read_callgrind([argv[1]])
    floor = read_callgrind([argv[2]])
    print("\n".join(instruction_table(tindrel, floor, _main_object(argv[1]),
                                      _main_object(argv[2]))))
    return 0


def _main_object(path):
    """The program a callgrind dump was made of (its "cmd:" line)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("cmd:"):
                return line.split()[1]
    return None


if __name__ == "__main__":
    sys.exit(main(sys.argv))
