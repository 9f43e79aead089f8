#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Morvane
# SPDX-License-Identifier: MIT

"""The package's figures for scripts/bench: its size, its installed size, and the start-up of
the program as packaged (stripped, hardened) next to the one in the build folder.

    /usr/bin/python3 tests/package/figures.py build/tindrel_1.0_amd64.deb build

scripts/package --figures builds the package and runs this. Start-up is the time from just
before the fork to the main window "闹钟" becoming viewable on an Xvfb of its own, without a
window manager, read by the bench's probe (the CMake target bench_probe); the two programs take
turns, after one warm-up round each. Prints one "name: value" line per figure.
"""

import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROUNDS = 10
TITLE = "闹钟"


def read_line(stream, timeout):
    deadline = time.monotonic() + timeout
    line = b""
    while not line.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([stream], [], [], left)[0]:
            return None
        chunk = os.read(stream.fileno(), 1)
        if not chunk:
            return None
        line += chunk
    return line.decode().strip()


def start_up(program, probe, env):
    """Milliseconds from exec to the main window viewable."""
    watch = subprocess.Popen([probe, "watch", "30", TITLE], env=env, stdout=subprocess.PIPE)
    try:
        if read_line(watch.stdout, 10) != "ready":
            raise RuntimeError("the window probe did not start")
        t0 = time.monotonic()
        process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        words = (read_line(watch.stdout, 30) or "").split()
        process.send_signal(signal.SIGTERM)
        process.wait(20)
        if len(words) < 3 or words[0] != "mapped":
            raise RuntimeError(f"{program}: its window did not appear")
        return (float(words[2]) - t0) * 1000
    finally:
        watch.kill()
        watch.wait()


def main():
    deb, build = sys.argv[1], sys.argv[2]
    subprocess.run(["cmake", "--build", build, "--target", "bench_probe"], check=True,
                   stdout=subprocess.DEVNULL)
    probe = os.path.join(build, "scripts", "bench_probe")
    installed_kib = int(subprocess.run(["dpkg-deb", "-f", deb, "Installed-Size"], check=True,
                                       capture_output=True, text=True).stdout)
    with tempfile.TemporaryDirectory() as tree:
        subprocess.run(["dpkg-deb", "-x", deb, tree], check=True)
        programs = {"packaged program": os.path.join(tree, "usr", "bin", "tindrel"),
                    f"{build}/tindrel": os.path.join(build, "tindrel")}
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp"], pass_fds=(write_end,),
                                stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as r:
            display = r.readline().strip()
        env = dict(os.environ, DISPLAY=f":{display}", QT_QPA_PLATFORM="xcb")
        times = {name: [] for name in programs}
        try:
            for round_number in range(ROUNDS + 1):
                for name, program in programs.items():
                    ms = start_up(program, probe, env)
                    if round_number > 0:
                        times[name].append(ms)
        finally:
            xvfb.terminate()
            xvfb.wait()

    print(f"package: {deb}")
    print(f"package size (KiB): {os.path.getsize(deb) / 1024:.0f}")
    print(f"installed size (KiB): {installed_kib}")
    for name, values in times.items():
        print(f"start-up, {name} (ms, median of {ROUNDS}): {statistics.median(values):.1f} "
              f"({min(values):.1f}–{max(values):.1f})")


if __name__ == "__main__":
    main()
