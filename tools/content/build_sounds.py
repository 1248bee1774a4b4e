#!/usr/bin/env python3
"""Synthesises the game's clips from a score file into 16-bit mono WAV files.

The score (a Python file) defines CLIPS: clip name -> dict with "length"
(seconds), "loop" (tails wrap to the start so the clip loops without a seam)
and "notes": list of (start s, duration s, instrument, frequency Hz, volume).
"""

import argparse
import array
import math
import os
import random
import runpy
import struct
import sys

RATE = 32000


def envelope(n, attack, release, sustain_level=1.0, decay=0.0):
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    d = int(decay * RATE)
    out = []
    for i in range(n):
        if i < a:
            v = i / a
        elif d and i < a + d:
            v = 1 - (1 - sustain_level) * (i - a) / d
        else:
            v = sustain_level
        left = n - i
        if left < r:
            v *= left / r
        out.append(v)
    return out


def voice(inst, freq, dur, rng):
    """Samples of one note (tail included)."""
    tail = {"lead": 0.12, "bell": 0.5, "bass": 0.06, "pad": 0.2, "pluck": 0.15}.get(inst, 0.0)
    n = int((dur + tail) * RATE)
    two_pi = 2 * math.pi
    if inst == "lead":      # soft square with vibrato
        env = envelope(n, 0.01, tail + 0.05, 0.7, 0.08)
        out = []
        ph = 0.0
        for i in range(n):
            f = freq * (1 + 0.006 * math.sin(two_pi * 5.5 * i / RATE))
            ph += f / RATE
            x = ph % 1.0
            s = (1 if x < 0.5 else -1) * 0.5 + math.sin(two_pi * ph) * 0.5
            out.append(s * env[i])
        return out
    if inst == "bell":      # two sines, bright decay
        return [(math.sin(two_pi * freq * i / RATE) + 0.4 * math.sin(two_pi * freq * 2.01 * i / RATE))
                * math.exp(-5.0 * i / RATE) * min(1, i / 40) for i in range(n)]
    if inst == "pluck":
        return [math.sin(two_pi * freq * i / RATE) * math.exp(-9.0 * i / RATE) * min(1, i / 30) for i in range(n)]
    if inst == "bass":      # triangle
        env = envelope(n, 0.005, tail + 0.04, 0.8, 0.1)
        return [(2 * abs(2 * ((freq * i / RATE) % 1.0) - 1) - 1) * env[i] for i in range(n)]
    if inst == "pad":
        env = envelope(n, 0.04, tail + 0.1, 0.8, 0.1)
        return [(math.sin(two_pi * freq * i / RATE) + 0.3 * math.sin(two_pi * freq * 3 * i / RATE)) * env[i] * 0.7 for i in range(n)]
    if inst == "kick":
        n = int(0.25 * RATE)
        out, ph = [], 0.0
        for i in range(n):
            t = i / RATE
            ph += (50 + 110 * math.exp(-30 * t)) / RATE
            out.append(math.sin(two_pi * ph) * math.exp(-12 * t))
        return out
    if inst == "snare":
        n = int(0.18 * RATE)
        return [((rng.random() * 2 - 1) * 0.7 + 0.3 * math.sin(two_pi * 190 * i / RATE)) * math.exp(-22 * i / RATE) for i in range(n)]
    if inst == "hat":
        n = int(0.05 * RATE)
        prev, out = 0.0, []
        for i in range(n):
            w = rng.random() * 2 - 1
            out.append((w - prev) * 0.5 * math.exp(-70 * i / RATE))
            prev = w
        return out
    if inst == "sweep":     # rising chirp, freq = start, volume scales
        out, ph = [], 0.0
        for i in range(n):
            t = i / RATE
            ph += freq * (1 + 3 * t / max(dur, 1e-3)) / RATE
            out.append(math.sin(two_pi * ph) * min(1, i / 60) * (1 - t / (dur + tail + 1e-9)))
        return out
    if inst == "tick":
        n = int(0.03 * RATE)
        return [math.sin(two_pi * freq * i / RATE) * math.exp(-120 * i / RATE) for i in range(n)]
    raise ValueError(inst)


def render(clip, seed):
    rng = random.Random(seed)
    n = int(clip["length"] * RATE)
    buf = [0.0] * n
    loop = clip.get("loop", False)
    cache = {}
    for start, dur, inst, freq, vol in clip["notes"]:
        key = (inst, round(freq, 3), round(dur, 4))
        if key not in cache or inst in ("snare", "hat"):
            cache[key] = voice(inst, freq, dur, rng)
        samples = cache[key]
        s0 = int(start * RATE)
        for i, v in enumerate(samples):
            j = s0 + i
            if j >= n:
                if not loop:
                    break
                j %= n
            buf[j] += v * vol
    peak = max(1e-9, max(abs(v) for v in buf))
    gain = clip.get("peak", 0.85) / peak
    if not loop:  # short fade at the end of one-shot clips
        fade = min(n, int(0.01 * RATE))
        for i in range(fade):
            buf[n - 1 - i] *= i / fade
    return array.array("h", (int(max(-1.0, min(1.0, v * gain)) * 32767) for v in buf))


def write_wav(path, samples):
    if sys.byteorder != "little":
        samples.byteswap()
    data = samples.tobytes()
    with open(path + ".tmp", "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE * 2, 2, 16))
        f.write(b"data" + struct.pack("<I", len(data)) + data)
    os.replace(path + ".tmp", path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--score", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    clips = runpy.run_path(args.score)["CLIPS"]
    os.makedirs(args.out, exist_ok=True)
    for i, (name, clip) in enumerate(sorted(clips.items())):
        write_wav(os.path.join(args.out, name + ".wav"), render(clip, 1234 + i))
    print(f"sounds: {len(clips)} clips")


if __name__ == "__main__":
    main()
