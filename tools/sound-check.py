#!/usr/bin/env python3
"""Reads what the game played into SDL's disk audio driver (32-bit float mono, 48 kHz by default)
and reports what a listener would notice: the peak, every onset of a sound, and the steps where a
sound starts out of silence or stops into it (a step of more than 0.003, -50 dBFS, is a click).

  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=out.raw pyramid ...
  tools/sound-check.py out.raw [--start SECONDS] [--length SECONDS] [--rate HZ]

--start may be "first", the first onset of the recording (the press of play in a recorded turn).
Exits 1 when the peak is above -1 dBFS or a boundary steps by more than 0.003.
"""
import argparse
import array
import math
import sys

HOP = 0.001  # seconds between level readings
WINDOW = 0.004  # seconds each reading averages
RISE_DB = 6.0  # an onset: the level rises this far above its least of the last LOOK_BACK
LOOK_BACK = 0.012
FLOOR_DB = -60.0  # quieter than this is not heard as a new sound
REFRACTORY = 0.015  # two onsets closer than this are one
BOUNDARY_LIMIT = 0.003
PEAK_LIMIT_DB = -1.0


def read_samples(path):
    samples = array.array("f")
    with open(path, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 4 * 4])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def decibels(value):
    return 20.0 * math.log10(value) if value > 0 else -math.inf


def levels(samples, rate):
    """The RMS level in dBFS of each WINDOW, every HOP."""
    hop = max(1, int(HOP * rate))
    window = max(hop, int(WINDOW * rate))
    squares = [s * s for s in samples]
    running = [0.0]
    for s in squares:
        running.append(running[-1] + s)
    out = []
    for at in range(0, max(0, len(samples) - window) + 1, hop):
        mean = (running[at + window] - running[at]) / window
        out.append(10.0 * math.log10(mean) if mean > 1e-20 else -200.0)
    return out


def onsets(samples, rate):
    """Where the level rises RISE_DB above its least of the last LOOK_BACK. One rise is one onset:
    the next can come only once the level has stopped rising (it is back within half of RISE_DB
    of that least) and REFRACTORY has passed."""
    level = levels(samples, rate)
    back = int(LOOK_BACK / HOP)
    refractory = int(REFRACTORY / HOP)
    found = []
    last = -refractory
    armed = True
    for n in range(back, len(level)):
        rise = level[n] - min(level[n - back : n])
        if armed and level[n] >= FLOOR_DB and rise >= RISE_DB and n - last >= refractory:
            found.append(n * HOP)
            last = n
            armed = False
        elif rise < RISE_DB / 2:
            armed = True
    return found


def boundaries(samples):
    """Steps between an exact zero and the sample next to it: sounds starting out of silence and
    stopping into it."""
    starts, stops = [], []
    for i in range(len(samples) - 1):
        a, b = samples[i], samples[i + 1]
        if a == 0.0 and b != 0.0:
            starts.append(abs(b))
        elif a != 0.0 and b == 0.0:
            stops.append(abs(a))
    return starts, stops


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("recording")
    parser.add_argument("--rate", type=int, default=48000)
    parser.add_argument("--start", default="0", help='seconds, or "first" (the first onset)')
    parser.add_argument("--length", type=float, default=None, help="seconds (default: to the end)")
    args = parser.parse_args()

    samples = read_samples(args.recording)
    rate = args.rate
    if args.start == "first":
        heard = onsets(samples, rate)
        if not heard:
            print("no sound in the recording")
            return 1
        start = max(0.0, heard[0] - 0.005)
    else:
        start = float(args.start)
    first = int(start * rate)
    last = len(samples) if args.length is None else min(len(samples), first + int(args.length * rate))
    part = samples[first:last]
    if not part:
        print("nothing in that part of the recording")
        return 1

    peak = max(abs(s) for s in part)
    largest_step = max((abs(part[i + 1] - part[i]) for i in range(len(part) - 1)), default=0.0)
    starts, stops = boundaries(part)
    heard = onsets(part, rate)
    worst_boundary = max(starts + stops, default=0.0)

    print(f"part: {start:.3f} s to {last / rate:.3f} s of {len(samples) / rate:.3f} s")
    print(f"peak: {peak:.4f} ({decibels(peak):.2f} dBFS)")
    print(f"largest step between two samples anywhere: {largest_step:.4f}")
    print(
        f"sounds starting out of silence: {len(starts)}, largest first sample "
        f"{max(starts, default=0.0):.2e}"
    )
    print(
        f"sounds stopping into silence: {len(stops)}, largest last sample "
        f"{max(stops, default=0.0):.2e}"
    )
    print(f"onsets: {len(heard)}")
    print("  at (s from the start of the part): " + " ".join(f"{t:.3f}" for t in heard))

    failed = False
    if decibels(peak) > PEAK_LIMIT_DB:
        print(f"FAIL: the peak is above {PEAK_LIMIT_DB} dBFS")
        failed = True
    if worst_boundary > BOUNDARY_LIMIT:
        print(f"FAIL: a sound starts or stops with a step above {BOUNDARY_LIMIT}")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
