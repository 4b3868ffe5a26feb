#!/usr/bin/python3
"""The page's figures (bench/web.sh builds and serves it): the bytes of a first and a return visit,
the time from navigation to the first drawn and the first playable frame in headless Chromium
beside the desktop window's cold start, the time a frame takes on a cascade of more than 100
balls, in the page (wasm) beside the desktop game (native), on the same script, and the page's
whole frames at rest and in that cascade on the software path and with WebGL forced.
"""
import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools"))
from devtools import Browser  # noqa: E402

# An open board of level 1 and a volley of 3 balls: from about the 250th frame after the press
# more than 100 balls are in flight, up to about 180.
OPEN_BOARD = [
    "set-pref CubeCurrentPowersLevelVersion ints " + ",".join(["0"] * 28),
    "set-pref CubeStartPowersLevelVersion ints " + ",".join(["1"] * 28),
    "set-pref CubePowersSaved bool true",
    "set-pref BallCountLevel int 3",
]
CASCADE_FROM, CASCADE_FRAMES = 250, 150  # the frames after the press with 100 balls or more
REST_FRAMES = 120  # on the start panel, before the press

# Marks the moment the play button first shows, checked each animation frame (?inspect).
PLAYABLE_PROBE = """
(function () {
  function check() {
    const p = window.pyramid;
    if (p && p.ready) {
      try {
        const state = JSON.parse(Module.ccall("pyramid_driver", "string", ["string"], ["state"]));
        if (state.playButton) { p.playableAt = performance.now(); return; }
      } catch (e) {}
    }
    requestAnimationFrame(check);
  }
  requestAnimationFrame(check);
})();
"""


def ball_count(state_line):
    balls = json.loads(state_line)["balls"]
    return balls if isinstance(balls, int) else len(balls)


def site_bytes(site):
    files = sorted(p for p in site.iterdir() if p.is_file())
    raw = sum(p.stat().st_size for p in files)
    packed = sum(len(gzip.compress(p.read_bytes(), 9)) for p in files)
    return raw, packed, {p.name: len(gzip.compress(p.read_bytes(), 9)) for p in files}


def network_bytes(page):
    """Bytes that came over the network (not from the service worker) since the last navigation."""
    from_worker = {e["params"]["requestId"] for e in page.events
                   if e.get("method") == "Network.responseReceived" and e["params"]["response"].get("fromServiceWorker")}
    return sum(e["params"]["encodedDataLength"] for e in page.events
               if e.get("method") == "Network.loadingFinished" and e["params"]["requestId"] not in from_worker)


def visit(page, url):
    page.navigate(url)
    page.wait_for_new("window.pyramid && window.pyramid.playableAt", 60)
    page.drain(0.5)
    return page.evaluate("[window.pyramid.firstFrame, window.pyramid.playableAt]")


def page_visits(url, repetitions):
    first, back, first_bytes, back_bytes, first_ms, back_ms = [], [], [], [], [], []
    for _ in range(repetitions):
        with Browser() as browser:
            page = browser.page()
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": PLAYABLE_PROBE})
            first.append(visit(page, url + "?inspect"))
            first_bytes.append(network_bytes(page))
            page.wait_for("navigator.serviceWorker.controller !== null", 30)
            page.navigate("about:blank")
            time.sleep(0.5)
            back.append(visit(page, url + "?inspect"))
            back_bytes.append(network_bytes(page))
            page.close()
    return first, back, first_bytes, back_bytes


def native_cold_starts(game, repetitions):
    starts = []
    for _ in range(repetitions):
        with tempfile.TemporaryDirectory() as data:
            start = time.perf_counter()
            subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", str(game), "--seed", "1",
                            "--data-dir", data, "--quit-after", "0.001"],
                           env={**os.environ, "SDL_AUDIODRIVER": "dummy"}, capture_output=True, check=True)
            starts.append(1e3 * (time.perf_counter() - start))
    # xvfb-run's own start (the X server) is timed with the game: measured alone and taken off.
    with tempfile.TemporaryDirectory():
        start = time.perf_counter()
        subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "true"], check=True)
        xvfb = 1e3 * (time.perf_counter() - start)
    return [s - xvfb for s in starts]


def cascade_script():
    lines = OPEN_BOARD + ["until idle within 10", "press StartGame", "frames %d" % CASCADE_FROM]
    return lines, "frames %d" % CASCADE_FRAMES


def native_cascade(game, repetitions):
    lines, timed = cascade_script()
    times = []
    for _ in range(repetitions):
        with tempfile.TemporaryDirectory() as data:
            process = subprocess.Popen([str(game), "--headless", "--seed", "1", "--data-dir", data, "--script", "-"],
                                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                       text=True, env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
            for line in lines:
                process.stdin.write(line + "\n")
                process.stdin.flush()
                process.stdout.readline()
            start = time.perf_counter()
            process.stdin.write(timed + "\n")
            process.stdin.flush()
            process.stdout.readline()
            times.append(1e3 * (time.perf_counter() - start) / CASCADE_FRAMES)
            process.stdin.write("state\nquit\n")
            process.stdin.close()
            balls = ball_count(process.stdout.readline())
            process.wait()
    return times, balls


def page_cascade(url, repetitions):
    lines, timed = cascade_script()
    times = []
    with Browser() as browser:
        for number in range(repetitions):
            page = browser.page()
            page.navigate(url + "?driver&seed=1&data=cascade-%d" % number)
            page.wait_for_new("window.pyramid && window.pyramid.ready", 60)
            for line in lines:
                page.evaluate("window.pyramid.driver(%s)" % json.dumps(line))
            ms = page.evaluate("(() => { const t = performance.now(); "
                               "Module.ccall('pyramid_driver', 'string', ['string'], [%s]); "
                               "return performance.now() - t; })()" % json.dumps(timed))
            times.append(ms / CASCADE_FRAMES)
            balls = ball_count(page.evaluate("window.pyramid.driver('state')"))
            page.close()
    return times, balls


def page_cascade_drawn(url, width, height, scale, renderer):
    """Whole frames in the page (the game's step and its drawing) at rest on the start panel, then
    on the same cascade, with the renderer asked for."""
    with Browser() as browser:
        page = browser.page()
        page.navigate(url + "?driver&seed=1&data=drawn")
        page.wait_for_new("window.pyramid && window.pyramid.ready", 60)
        for line in OPEN_BOARD:
            page.evaluate("window.pyramid.driver(%s)" % json.dumps(line))
        page.evaluate("window.pyramid.end()")
        page.close()
        page = browser.page(width, height, scale)
        page.navigate(url + "?inspect&seed=1&nosw&data=drawn&renderer=" + renderer)
        page.wait_for_new("window.pyramid && window.pyramid.ready", 60)
        page.wait_for("JSON.parse(Module.ccall('pyramid_driver','string',['string'],['state'])).playButton", 30)
        drawing = next((text for _, text in page.console if "Drawing with SDL's" in text), "?")
        pixels = page.evaluate("[canvas.width, canvas.height]")
        page.evaluate("window.pyramid.frameTimes.length = 0")
        time.sleep(REST_FRAMES / 60)
        rest = page.evaluate("window.pyramid.frameTimes.slice()")
        page.evaluate("Module.ccall('pyramid_driver','string',['string'],['state']).length")
        buttons = json.loads(page.evaluate("window.pyramid.driver('state')"))["buttons"]
        play = next(b for b in buttons if b["operation"] == "StartGame")
        rect = page.evaluate("(r => [r.left, r.top, r.width / canvas.width, r.height / canvas.height])"
                             "(canvas.getBoundingClientRect())")
        page.tap(rect[0] + play["x"] * rect[2], rect[1] + play["y"] * rect[3])
        # The cascade's thick of it: about 4 to 7 s after the press.
        time.sleep(CASCADE_FROM / 60)
        page.evaluate("window.pyramid.frameTimes.length = 0")
        time.sleep(CASCADE_FRAMES / 60)
        frames = page.evaluate("window.pyramid.frameTimes.slice()")
        balls = ball_count(page.evaluate("window.pyramid.driver('state')"))
        page.close()
    return rest, frames, balls, pixels, drawing


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--url", required=True)
    parser.add_argument("--site", required=True, type=Path)
    parser.add_argument("--game", required=True, type=Path, help="the desktop game (Release)")
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    n = args.repetitions

    raw, packed, each = site_bytes(args.site)
    first, back, first_bytes, back_bytes = page_visits(args.url, n)
    starts = native_cold_starts(args.game, n)
    native_ms, native_balls = native_cascade(args.game, n)
    web_ms, web_balls = page_cascade(args.url, n)
    # Headless Chromium's WebGL is SwiftShader, on the CPU: "auto" takes the software path, and
    # "gpu" shows what the main thread pays with WebGL drawing (here on the CPU, out of it).
    drawn = [page_cascade_drawn(args.url, width, height, scale, renderer)
             for renderer in ("software", "gpu") for width, height, scale in ((540, 960, 1), (390, 844, 3))]

    print("The page (median of %d)" % n)
    print("  first visit, the site's files gzipped as a static host sends them: %.0f KB "
          "(%.0f KB unpacked; goal <= 2048 KB)" % (packed / 1024, raw / 1024))
    print("    " + ", ".join("%s %.0f KB" % (name, size / 1024) for name, size in each.items()))
    print("  return visit, from the network: %.0f bytes (goal 0)" % median(back_bytes))
    print("  navigation to the first drawn frame: first visit %.0f ms, return visit %.0f ms (goal <= 1000)"
          % (median([f[0] for f in first]), median([b[0] for b in back])))
    print("  navigation to the first playable frame: first visit %.0f ms, return visit %.0f ms"
          % (median([f[1] for f in first]), median([b[1] for b in back])))
    print("  desktop window, cold start to the first frame (whole process, Xvfb's own start taken off): %.0f ms"
          % median(starts))
    print("  cascade, the game's step without drawing (driver, %d frames from the %dth after the press):"
          % (CASCADE_FRAMES, CASCADE_FROM))
    print("    page (wasm) %.2f ms a frame, desktop (native) %.2f ms a frame: %.1fx; %d and %d balls at its end"
          % (median(web_ms), median(native_ms), median(web_ms) / median(native_ms), web_balls, native_balls))
    for rest, frames, balls, pixels, drawing in drawn:
        ordered = sorted(frames)
        print("  the page at %dx%d pixels, %s" % (pixels[0], pixels[1], drawing.split("] ")[-1]))
        print("    at rest on the start panel, whole frames: median %.2f ms over %d frames"
              % (median(rest), len(rest)))
        print("    cascade, whole frames (step and drawing): median %.2f ms, "
              "95th percentile %.2f ms, longest %.2f ms over %d frames; %d balls at its end"
              % (median(frames), ordered[int(0.95 * (len(ordered) - 1))] if ordered else 0,
                 max(frames) if frames else 0, len(frames), balls))


if __name__ == "__main__":
    main()
