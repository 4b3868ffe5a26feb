#!/usr/bin/env python3
"""The table of bench/run.sh: runs the benchmarks of a release build on one core, times whole
processes of the game, and prints every figure beside its goal and its floor.

min is the best repetition, median the middle one; x floor and x goal compare the median's cost
(time, or time per simulated second) with the floor's and the goal's: x goal <= 1 is a goal met.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

UNIT_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def run_benchmark(build, core, repetitions, program, pattern):
    """Every repetition of the matching benchmarks: {run name: [run, ...]}."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run(
            ["taskset", "-c", str(core), os.path.join(build, "bench", program),
             f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
             f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
            check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
        runs = json.load(open(out.name))["benchmarks"]
    found = {}
    for run in runs:
        if run.get("run_type") != "iteration":
            continue
        run["ms"] = run["real_time"] * UNIT_MS[run["time_unit"]]
        found.setdefault(run["run_name"], []).append(run)
    return found


def ms_of(runs):
    return [r["ms"] for r in runs]


def timed_process(command, env=None):
    """Wall-clock seconds of one whole run of the command."""
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   env=env)
    return time.perf_counter() - start


def game_env():
    return dict(os.environ, SDL_AUDIODRIVER="dummy")


def headless_cold_starts(game, core, repetitions):
    seconds = []
    for _ in range(repetitions):
        with tempfile.TemporaryDirectory() as data:
            seconds.append(timed_process(
                ["taskset", "-c", str(core), game, "--headless", "--seed", "1", "--data-dir",
                 data, "--screenshot", os.path.join(data, "first.png")], game_env()))
    return [s * 1e3 for s in seconds]


def autoplay_rates(game, core, repetitions, turns):
    rates = []
    for _ in range(repetitions):
        with tempfile.TemporaryDirectory() as data:
            start = time.perf_counter()
            done = subprocess.run(
                ["taskset", "-c", str(core), game, "--headless", "--seed", "1", "--data-dir",
                 data, "--autoplay", str(turns)],
                check=True, capture_output=True, text=True, env=game_env())
            wall = time.perf_counter() - start
            summary = json.loads(done.stdout.strip().splitlines()[-1])
            rates.append(summary["simulatedSeconds"] / wall)
    return rates


def peak_megabytes(command, env):
    """The peak resident memory of one whole run of the command, in MB."""
    with tempfile.TemporaryDirectory() as scratch:
        report = os.path.join(scratch, "time.txt")
        subprocess.run(["/usr/bin/time", "-v", "-o", report] + command, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        for line in open(report):
            if "Maximum resident set size" in line:
                return int(line.split(":")[1]) / 1024
    raise RuntimeError("no peak in the report of /usr/bin/time")


def window_figures(game, floor, core, repetitions, seconds):
    """Run inside xvfb-run: cold starts (a window that closes after its first frame) and the
    peak resident memory of a window run of that many seconds, each a whole process; beside them
    the same of the floor, SDL alone showing one frame in a window of the game's size, run in
    turn with the game so that both see the same machine."""
    pinned = ["taskset", "-c", str(core)]
    starts, peaks, floor_starts, floor_peaks = [], [], [], []
    for _ in range(repetitions):
        floor_starts.append(1e3 * timed_process(pinned + [floor], game_env()))
        with tempfile.TemporaryDirectory() as data:
            starts.append(1e3 * timed_process(
                pinned + [game, "--seed", "1", "--data-dir", data, "--quit-after", "0.001"],
                game_env()))
        floor_peaks.append(peak_megabytes(pinned + [floor], game_env()))
        with tempfile.TemporaryDirectory() as data:
            peaks.append(peak_megabytes(
                pinned + [game, "--seed", "1", "--data-dir", os.path.join(data, "game"),
                          "--quit-after", str(seconds)], game_env()))
    return {"starts": starts, "peaks": peaks, "floorStarts": floor_starts,
            "floorPeaks": floor_peaks}


SITUATIONS = ["rest", "cascade", "wheel"]
SITUATION_NAMES = {"rest": "start panel at rest", "cascade": "cascade of ~185 balls",
                   "wheel": "bonus wheel spinning"}
WINDOW_WIDTHS = [540, 1080]
RENDERERS = ["software", "gpu"]
# ms of the main thread a frame at 1080 x 1920; 540 x 960 has a third of each.
FRAME_GOALS = {("software", "rest"): 1.5, ("software", "cascade"): 4.0,
               ("software", "wheel"): 3.0, ("gpu", "rest"): 1.0, ("gpu", "cascade"): 2.0,
               ("gpu", "wheel"): 1.0}


def window_frames(build, core, runs):
    """Run inside xvfb-run: the main thread's CPU a frame of the game in a real window in each
    situation, size and renderer, and of the floor (SDL alone) in the same window, each run in
    turn so that all see the same machine: {"renderer/width/situation": [report, ...]}."""
    program = os.path.join(build, "bench", "WindowFrames")
    found = {}
    for _ in range(runs):
        for renderer in RENDERERS:
            for width in WINDOW_WIDTHS:
                for situation in SITUATIONS + ["floor"]:
                    # llvmpipe, the GPU of a machine without one, rasterises on the main thread
                    # when pinned to one core: the GL rows get a second one for its threads.
                    cores = str(core) if renderer == "software" else f"{core - 1},{core}"
                    done = subprocess.run(
                        ["taskset", "-c", cores, program, "--situation", situation,
                         "--width", str(width), "--renderer", renderer, "--frames", "240"],
                        check=True, capture_output=True, text=True, env=game_env())
                    report = json.loads(done.stdout.strip().splitlines()[-1])
                    found.setdefault(f"{renderer}/{width}/{situation}", []).append(report)
    return found


def window_peaks(build, game, floor, core, repetitions):
    """Run inside xvfb-run: the peak resident memory of the game's window at 1080 x 1920 (at
    rest, four seconds) and of SDL alone showing a frame in a window of that size."""
    pinned = ["taskset", "-c", str(core)]
    program = os.path.join(build, "bench", "WindowFrames")
    peaks, floor_peaks = [], []
    for _ in range(repetitions):
        floor_peaks.append(peak_megabytes(pinned + [floor, "--width", "1080"], game_env()))
        peaks.append(peak_megabytes(
            pinned + [program, "--situation", "rest", "--width", "1080"], game_env()))
    return {"peaks1080": peaks, "floorPeaks1080": floor_peaks}


def under_xvfb(args, mode):
    if not shutil.which("xvfb-run"):
        return None
    done = subprocess.run(
        ["xvfb-run", "-a", "-s", "-screen 0 1200x2000x24", sys.executable, __file__,
         "--build", args.build, "--core", str(args.core), "--repetitions",
         str(args.repetitions), mode],
        capture_output=True, text=True)
    if done.returncode != 0:
        print("bench: the window runs failed:\n" + done.stderr, file=sys.stderr)
        return None
    return json.loads(done.stdout)


def window_figures_under_xvfb(args):
    return under_xvfb(args, "--window-only")


def add_window_frames(table, frames):
    """A row for each renderer, size and situation: the median of the runs' median frames, the
    floor measured in the same run; then the frames missed in all the runs."""
    for renderer in RENDERERS:
        for width in WINDOW_WIDTHS:
            floor = statistics.median(r["cpuMs"] for r in frames[f"{renderer}/{width}/floor"])
            for situation in SITUATIONS:
                runs = frames[f"{renderer}/{width}/{situation}"]
                goal = FRAME_GOALS[(renderer, situation)] * (1 if width == 1080 else 1 / 3)
                missed = sum(r["missed"] for r in runs)
                shown = sum(r["frames"] for r in runs)
                table.add(f"window {width} x {width * 16 // 9}, {runs[0]['renderer']}, "
                          f"{SITUATION_NAMES[situation]}: main thread a frame (ms; "
                          f"{missed} of {shown} frames missed)", goal, "ms",
                          [r["cpuMs"] for r in runs], floor)


def add_game_frames(table, renders):
    """RenderBench's GameFrame: the game's real frame drawn offscreen on the software path, beside
    the floor (a memcpy of the frame and our blend of as many sprites) timed in the same runs."""
    for index, situation in enumerate(["rest", "cascade"]):
        for width in WINDOW_WIDTHS:
            prefix = f"GameFrame/situation:{index}/width:{width}"
            runs = next(r for name, r in renders.items() if name.startswith(prefix))
            goal = FRAME_GOALS[("software", situation)] * (1 if width == 1080 else 1 / 3)
            table.add(f"game frame offscreen {width} x {width * 16 // 9}, software, "
                      f"{SITUATION_NAMES[situation]}, {runs[0]['sprites']:.0f} items (ms)", goal,
                      "ms", ms_of(runs), statistics.median(r["floorMs"] for r in runs))


class Table:
    def __init__(self):
        self.rows = []

    def add(self, name, goal, unit, values, floor=None, higher_is_better=False):
        """values and floor in the unit; for a rate, costs are compared as their inverses."""
        median = statistics.median(values)
        best = max(values) if higher_is_better else min(values)
        cost = (lambda v: 1.0 / v) if higher_is_better else (lambda v: v)
        goal_ratio = cost(median) / cost(goal) if goal else None
        floor_ratio = cost(median) / cost(floor) if floor else None
        goal_text = (">= " if higher_is_better else "<= ") + fmt(goal) if goal else "-"
        self.rows.append([name, f"{goal_text} {unit}" if goal else "-", fmt(best), fmt(median),
                          fmt(floor) if floor else "-", ratio(floor_ratio), ratio(goal_ratio)])

    def print(self):
        header = ["figure", "goal", "min", "median", "floor", "x floor", "x goal"]
        widths = [max(len(str(row[i])) for row in self.rows + [header]) for i in range(7)]
        line = lambda row: "| " + " | ".join(str(c).ljust(w) for c, w in zip(row, widths)) + " |"
        print(line(header))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for row in self.rows:
            print(line(row))


def fmt(value):
    if value >= 100:
        return f"{value:.0f}"
    if value >= 10:
        return f"{value:.1f}"
    return f"{value:.3g}"


def ratio(value):
    return "-" if value is None else f"{value:.2f}"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--core", type=int, required=True)
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--window-only", action="store_true")
    parser.add_argument("--window-frames-only", action="store_true",
                        help="only the window's frames and its peak at 1080 x 1920")
    parser.add_argument("--frames-table", action="store_true",
                        help="print the window's frame rows alone")
    args = parser.parse_args()
    game = os.path.join(args.build, "src", "pyramid")
    floor = os.path.join(args.build, "bench", "WindowFloor")
    if args.window_only:
        figures = window_figures(game, floor, args.core, args.repetitions, 10)
        figures.update(window_peaks(args.build, game, floor, args.core, args.repetitions))
        print(json.dumps(figures))
        return
    if args.window_frames_only:
        print(json.dumps(window_frames(args.build, args.core, 2)))
        return
    if args.frames_table:
        table = Table()
        frames = under_xvfb(args, "--window-frames-only")
        if frames:
            add_window_frames(table, frames)
        table.print()
        return

    b, c, n = args.build, args.core, args.repetitions
    floors = run_benchmark(b, c, n, "FloorBench", ".")
    frames = run_benchmark(b, c, n, "FrameBench", "BM_Frame/10000$")
    renders = run_benchmark(b, c, n, "RenderBench",
                            "balls:0/width:1080$|balls:1000/width:540$|balls:1000/width:1080$|"
                            "balls:5000/width:1080$|GameFrame/")
    volleys = run_benchmark(b, c, n, "VolleyBench", ".")
    step_ns = statistics.median(ms_of(floors["BM_BallStepFloor/200"])) * 1e6 / 200

    table = Table()
    volley = volleys["BM_Volley/100/real_time"]
    volley_floor = volley[0]["volleySeconds"] / (volley[0]["ballSteps"] * step_ns * 1e-9)
    table.add('headless volley, "BallCountLevel" 100 (x real time)', 2000, "x",
              [r["simSecondsPerSecond"] for r in volley], volley_floor, higher_is_better=True)
    table.add("engine frame, 10 000 jumping trigger balls (ms)", 0.25, "ms",
              ms_of(frames["BM_Frame/10000"]), statistics.median(ms_of(floors["BM_BallStepFloor/10000"])))
    for balls, width, goal in [(1000, 1080, 2.5), (5000, 1080, 6.0), (1000, 540, 0.8)]:
        key = f"balls:{balls}/width:{width}"
        table.add(f"rendered frame {width} x {width * 16 // 9}, {balls} balls (ms)", goal, "ms",
                  ms_of(renders[f"BoardFrame/{key}"]),
                  statistics.median(ms_of(floors[f"BM_RenderFloor/{key}"])))
    table.add("rendered frame 1080 x 1920, the board at rest, no balls (ms)", None, "ms",
              ms_of(renders["BoardFrame/balls:0/width:1080"]),
              statistics.median(ms_of(floors["BM_RenderFloor/balls:0/width:1080"])))
    add_game_frames(table, renders)
    window = window_figures_under_xvfb(args)
    if window:
        table.add("peak memory, window run of 10 s (MB)", 40, "MB", window["peaks"],
                  statistics.median(window["floorPeaks"]))
        table.add("window cold start to first frame, whole process (ms)", 50, "ms",
                  window["starts"], statistics.median(window["floorStarts"]))
        floor_peak = statistics.median(window["floorPeaks1080"])
        table.add("peak memory, window 1080 x 1920 at rest (MB; goal 1.5 x SDL alone)",
                  1.5 * floor_peak, "MB", window["peaks1080"], floor_peak)
    frames = under_xvfb(args, "--window-frames-only")
    if frames:
        add_window_frames(table, frames)
    table.add("headless cold start to first frame, whole process (ms)", None, "ms",
              headless_cold_starts(game, c, n))
    table.add("autoplay, level mode, 500 turns, saves on disk (x real time)", 3000, "x",
              autoplay_rates(game, c, n, 500), higher_is_better=True)
    table.print()
    if not window:
        print("\n(no xvfb-run: the window's memory and cold start were not measured)")

    print("\nCost of a turn on an open pyramid against \"BallCountLevel\" (median of "
          f"{n}; floor: {step_ns:.1f} ns a ball-step):\n")
    print("| BallCountLevel | ms a turn | simulated s | x real time | ball-steps | ns a ball-step | x floor |")
    print("|---|---|---|---|---|---|---|")
    for count in (1, 10, 100, 1000):
        runs = volleys[f"BM_Volley/{count}/real_time"]
        ms = statistics.median(ms_of(runs))
        steps = runs[0]["ballSteps"]
        per_step = ms * 1e6 / steps
        print(f"| {count} | {fmt(ms)} | {fmt(runs[0]['volleySeconds'])} | "
              f"{fmt(runs[0]['volleySeconds'] * 1e3 / ms)} | {steps:.0f} | {per_step:.1f} | "
              f"{per_step / step_ns:.1f} |")


if __name__ == "__main__":
    main()
