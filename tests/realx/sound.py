"""Records what is played into the private PulseAudio null sink and finds
the onsets of the beeps in it."""

import array
import math
import os
import time

from desktop import stop_process

RATE = 16000          # Hz, mono s16le
FRAME = 0.005         # seconds per RMS frame


class Recorder:
    def __init__(self, desk, path):
        self.desk = desk
        self.path = path
        self.proc = None

    def start(self):
        self.proc = self.desk.spawn(
            ["parec", "-d", self.desk.sink + ".monitor", "--raw",
             "--format=s16le", "--rate=%d" % RATE, "--channels=1",
             "--latency-msec=2", "--process-time-msec=1",
             "--client-name=realx-recorder", self.path],
            env=self.desk.pulse_env(), log_name="parec")
        # wait until samples are arriving (the monitor delivers silence
        # continuously while the null sink runs)
        end = time.monotonic() + 10
        while time.monotonic() < end:
            if self.position() > 0.05:
                return self
            if self.proc.poll() is not None:
                break
            time.sleep(0.02)
        raise RuntimeError("parec does not record from %s.monitor"
                           % self.desk.sink)

    def position(self):
        """Seconds of audio recorded so far."""
        try:
            return os.path.getsize(self.path) / 2.0 / RATE
        except OSError:
            return 0.0

    def wait_position(self, sec, timeout):
        end = time.monotonic() + timeout
        while self.position() < sec and time.monotonic() < end:
            time.sleep(0.02)
        return self.position() >= sec

    def stop(self):
        stop_process(self.proc)


def load_samples(path):
    a = array.array("h")
    with open(path, "rb") as f:
        data = f.read()
    a.frombytes(data[:len(data) // 2 * 2])
    return a


def envelope(samples):
    n = int(RATE * FRAME)
    env = []
    for i in range(0, len(samples) - n + 1, n):
        s = 0
        for v in samples[i:i + n]:
            s += v * v
        env.append(math.sqrt(s / n) / 32768.0)
    return env


def onsets(path, min_level=0.003, gap=0.04):
    """Times (seconds into the recording) where the sound rises above a
    threshold after at least `gap` seconds below it.  The threshold is a
    tenth of the loudest frame, but never below min_level so that an empty
    recording has no onsets.  A rise is found on the 5 ms RMS envelope and
    then placed at the first sample from the frame before it on that reaches
    the threshold, so onsets are as exact as the recording's sample rate.
    Returns (onsets, peak level)."""
    samples = load_samples(path)
    env = envelope(samples)
    if not env:
        return [], 0.0
    peak = max(env)
    thr = max(min_level, peak * 0.1)
    level = thr * 32768.0
    n = int(RATE * FRAME)
    need_quiet = int(round(gap / FRAME))
    out = []
    quiet = need_quiet  # the recording starts as if after silence
    for i, v in enumerate(env):
        if v >= thr:
            if quiet >= need_quiet:
                first = max(0, (i - 1) * n)
                at = next((k for k in range(first, (i + 1) * n)
                           if abs(samples[k]) >= level), i * n)
                out.append(at / float(RATE))
            quiet = 0
        else:
            quiet += 1
    return out, peak


def server_process(desk):
    """The desktop's running PulseAudio (its Popen)."""
    for p in desk.core:
        if p.args and os.path.basename(p.args[0]) == "pulseaudio" and p.poll() is None:
            return p
    raise RuntimeError("the desktop has no PulseAudio running")


def restart_server(desk, timeout=15):
    """Kills the desktop's PulseAudio and starts a new one on the same socket,
    with the same null sink, as a desktop session does when its sound server
    fails.  Recordings of the old server end with it."""
    old = server_process(desk)
    old.kill()
    old.wait(timeout=5)
    new = desk.spawn(list(old.args), log_name="pulseaudio")
    desk.core[desk.core.index(old)] = new

    def ready():
        r = desk.run(["pactl", "info"], env=desk.pulse_env(), timeout=5)
        return r.returncode == 0 and desk.sink.encode() in r.stdout
    end = time.monotonic() + timeout
    while not ready():
        if new.poll() is not None or time.monotonic() > end:
            raise RuntimeError("the new pulseaudio did not come up")
        time.sleep(0.1)
    desk.run(["pactl", "set-default-sink", desk.sink], env=desk.pulse_env())
    return new
