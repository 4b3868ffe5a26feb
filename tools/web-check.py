#!/usr/bin/python3
"""The browser check of the page: headless Chromium over the DevTools protocol against a served
site folder. Prints one line per check and a final "N passed, N failed" line; exits 1 on a failure.

    tools/web-check.py --url http://127.0.0.1:PORT/ [--record-reference]
"""
import argparse
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from devtools import Browser, PageError  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
REFERENCE = ROOT / "tests" / "web" / "first-screen.png"
# The step whose frame the first-screen check compares: the loading scene is over by then and
# the board stands still.
SHOT_STEP = 240
# Where PLAY's centre sits on the game's 540 × 960 screen.
PLAY = (270, 723)
# The turn is played on a phone's screen: the canvas letterboxed and scaled, three device pixels
# to the CSS pixel, so the touch goes through the page's fit and SDL's scaling.
PHONE = (390, 844, 3)


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0
        self.console_errors = []  # of the pages closed along the way

    def close(self, page):
        self.console_errors += [text for level, text in page.errors()]
        page.close()

    def report(self, name, ok, detail=""):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        print("%s %s%s" % ("ok  " if ok else "FAIL", name, (": " + detail) if detail else ""),
              flush=True)


def open_page(page, url, query):
    page.navigate(url + "?" + query)
    page.wait_for_new("window.pyramid && window.pyramid.ready", 60)


def driver(page, line):
    return page.evaluate("window.pyramid.driver(%s)" % json.dumps(line))


def state(page):
    return json.loads(driver(page, "state"))


def check_first_screen(checks, browser, url, record, shots):
    page = browser.page()
    open_page(page, url, "seed=1&nosw&shot=%d" % SHOT_STEP)
    page.wait_for("window.pyramid.shot() !== null", 60)
    picture = bytes(page.evaluate("window.pyramid.shot()"))
    if shots:
        (shots / "web-first-screen.png").write_bytes(picture)
    if record:
        REFERENCE.parent.mkdir(parents=True, exist_ok=True)
        REFERENCE.write_bytes(picture)
        checks.report("first screen recorded", True, str(REFERENCE.relative_to(ROOT)))
    elif not REFERENCE.exists():
        checks.report("first screen", False, "no reference: run with --record-reference")
    else:
        same = picture == REFERENCE.read_bytes()
        if not same:
            actual = Path("/tmp/pyramid-web-first-screen.png")
            actual.write_bytes(picture)
        checks.report("first screen equals the recorded web picture", same,
                      "" if same else "the page drew %s" % "/tmp/pyramid-web-first-screen.png")
    return page


def png_pixels(data):
    """(width, height, rows of RGB bytes) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, packed, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", data[position + 8:position + 8 + length])
        elif kind == b"IDAT":
            packed += data[position + 8:position + 8 + length]
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("an 8-bit RGB or RGBA PNG without interlacing was expected")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(packed)
    rows, above = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride) if kind else ():
            left = row[x - channels] if x >= channels else 0
            up, corner = above[x], above[x - channels] if x >= channels else 0
            if kind == 1:
                guess = left
            elif kind == 2:
                guess = up
            elif kind == 3:
                guess = (left + up) // 2
            else:
                estimate = left + up - corner
                near = min((abs(estimate - left), 0), (abs(estimate - up), 1), (abs(estimate - corner), 2))
                guess = (left, up, corner)[near[1]]
            row[x] = (row[x] + guess) & 255
        above = row
        rows.append(bytes(row) if channels == 3 else bytes(b for i, b in enumerate(row) if i % 4 != 3))
    return width, height, rows


# How far a picture drawn by another rasteriser (the browser's WebGL) may stray from the
# reference: its edges and glyphs may fall a pixel away, so a pixel matches when one of the
# reference's within a pixel of it is near its colour; a missing layer, a flipped or shifted
# frame or wrong colours leave far more unmatched than this.
NEAR_COLOUR = 24
MOST_UNMATCHED = 0.005
MOST_MEAN_DIFFERENCE = 4.0


def unlike(picture, reference):
    """(share of pixels with no near match, mean channel difference), or None for other sizes."""
    width, height, drawn = png_pixels(picture)
    reference_width, reference_height, wanted = png_pixels(reference)
    if (width, height) != (reference_width, reference_height):
        return None
    pixel = lambda rows, x, y: rows[y][3 * x:3 * x + 3]
    apart = lambda p, q: max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2]))
    unmatched, total = 0, 0
    for y in range(height):
        total += sum(abs(a - b) for a, b in zip(drawn[y], wanted[y]))
        for x in range(width):
            p = pixel(drawn, x, y)
            if apart(p, pixel(wanted, x, y)) <= NEAR_COLOUR:
                continue
            if all(apart(p, pixel(wanted, nx, ny)) > NEAR_COLOUR
                   for ny in range(max(0, y - 1), min(height, y + 2))
                   for nx in range(max(0, x - 1), min(width, x + 2))):
                unmatched += 1
    return unmatched / (width * height), total / (3 * width * height)


# The console's line on who draws the page: SDL's renderer, then why.
DRAWING_LINE = re.compile(r"Drawing with SDL's (\S+) renderer on the \S+ video driver: (.*)")
# Browsers this one can pretend to be, by a script run before the page's own: one whose WebGL
# names a hardware GPU, one with no WebGL at all.
HARDWARE_WEBGL = """(() => {
  const get = WebGLRenderingContext.prototype.getParameter;
  WebGLRenderingContext.prototype.getParameter = function (name) {
    return name === 0x9246 ? "ANGLE (Pretend, a hardware GPU)" : get.call(this, name);
  };
})();"""
NO_WEBGL = """(() => {
  const get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, options) {
    return /webgl/.test(kind) ? null : get.call(this, kind, options);
  };
})();"""
# Headless Chromium draws WebGL with SwiftShader, a rasteriser on the CPU: left to itself the page
# takes the software path; a setting forces either. (the page's query, the browser pretended, the
# renderer the console must name, the reason it must give, whether the first screen is compared)
DRAWING_CASES = [
    ("seed=1&nosw", None, "software", r"the browser's WebGL is .*SwiftShader.*, which draws on the CPU",
     False),
    ("seed=1&nosw", HARDWARE_WEBGL, "opengles2", r"a GPU is there \(ANGLE \(Pretend, a hardware GPU\)\)",
     False),
    ("seed=1&nosw", NO_WEBGL, "software", r"the browser gives no WebGL", False),
    ("seed=1&nosw&renderer=software", HARDWARE_WEBGL, "software", r"software asked for", False),
    ("seed=1&nosw&renderer=gpu&shot=%d" % SHOT_STEP, None, "opengles2",
     r"GPU asked for \(.*SwiftShader.*\)", True),
    ("seed=1&nosw&renderer=gpu", NO_WEBGL, "software", r"no GPU renderer: .+", False),
]


def check_drawing(checks, browser, url, shots):
    """Who draws the page and why, as the console says; with the GPU forced, its first screen."""
    for number, (query, pretended, renderer, reason, compared) in enumerate(DRAWING_CASES):
        page = browser.page()
        if pretended:
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": pretended})
        browser_name = {None: "", HARDWARE_WEBGL: ", WebGL on a GPU", NO_WEBGL: ", no WebGL"}[pretended]
        # Each page holds the one-tab lock until it closes.
        try:
            check_page_drawing(checks, page, url, "%s&data=drawing-%d" % (query, number),
                               "?%s%s" % (query, browser_name), renderer, reason, compared, shots)
        finally:
            checks.close(page)
    return []


def check_page_drawing(checks, page, url, query, case, renderer, reason, compared, shots):
    """One case of DRAWING_CASES on its own page."""
    open_page(page, url, query)
    said = [m.groups() for m in (DRAWING_LINE.search(text) for _, text in page.console) if m]
    checks.report("%s: the console says SDL's %s renderer draws, and why" % (case, renderer),
                  len(said) == 1 and said[0][0] == renderer and re.fullmatch(reason, said[0][1]),
                  "; ".join("%s: %s" % s for s in said) or "no line on who draws")
    if not compared:
        return
    page.wait_for("window.pyramid.shot() !== null", 60)
    picture = bytes(page.evaluate("window.pyramid.shot()"))
    if shots:
        (shots / ("web-first-screen-%s.png" % renderer)).write_bytes(picture)
    found = unlike(picture, REFERENCE.read_bytes()) if REFERENCE.exists() else None
    close = found is not None and found[0] <= MOST_UNMATCHED and found[1] <= MOST_MEAN_DIFFERENCE
    if not close:
        Path("/tmp/pyramid-web-first-screen-%s.png" % renderer).write_bytes(picture)
    checks.report("%s: the first screen is the recorded one but for edges a pixel away" % case,
                  close, "other size than the reference" if found is None else
                  "%.2f %% of the pixels unmatched, a mean difference of %.2f per channel%s" % (
                      100 * found[0], found[1],
                      "" if close else "; the page drew /tmp/pyramid-web-first-screen-%s.png" % renderer))
    check_lost_context(checks, page, renderer)


def check_lost_context(checks, page, renderer):
    """SDL's renderer cannot rebuild its textures in a new WebGL context: the page starts again."""
    page.evaluate("window.leftByTheCheck = true; (lose => { lose.loseContext(); "
                  "setTimeout(() => lose.restoreContext(), 200); })"
                  "(Module.ctx.getExtension('WEBGL_lose_context')); true")
    try:
        page.wait_for_new("window.pyramid && window.pyramid.ready", 60)
        said = [m.group(1) for m in (DRAWING_LINE.search(text) for _, text in page.console) if m]
        checks.report("a lost WebGL context starts the page again, drawn as before",
                      said[-1:] == [renderer] and len(said) == 2, "drawn by: %s" % ", ".join(said))
    except PageError as error:
        checks.report("a lost WebGL context starts the page again, drawn as before", False, str(error))


def on_canvas(page, point):
    """The CSS pixel of the page where a point of the game's 540 × 960 screen is shown."""
    left, top, width, height = page.evaluate(
        "(r => [r.left, r.top, r.width, r.height])(canvas.getBoundingClientRect())")
    return left + point[0] * width / 540, top + point[1] * height / 960


def press(page, operation, timeout=10):
    """Taps the shown button bound to that operation, found in the driver's state."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        buttons = [b for b in state(page)["buttons"] if b["operation"] == operation]
        if buttons:
            pixels = page.evaluate("canvas.width") / 540
            page.tap(*on_canvas(page, (buttons[0]["x"] / pixels, buttons[0]["y"] / pixels)))
            return True
        time.sleep(0.1)
    return False


def check_bug_report(checks, page, native):
    """The settings card saves the session; the desktop game replays it to the page's prefs."""
    if not native.exists():
        print("skip the bug report's replay: no native game at %s" % native, flush=True)
        return
    downloads = Path(tempfile.mkdtemp(prefix="pyramid-web-downloads-"))
    try:
        page.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
        saved = press(page, "OpenSettings") and press(page, "SaveSession")
        deadline = time.time() + 10
        while saved and not list(downloads.glob("*.replay")) and time.time() < deadline:
            time.sleep(0.1)
        files = list(downloads.glob("*.replay"))
        checks.report("the settings card saves the session as a file", bool(files))
        if not files:
            return
        prefs = json.loads(driver(page, "prefs"))["prefs"]
        replay = subprocess.run([str(native), "--replay", str(files[0])], capture_output=True,
                                text=True, timeout=300, env={**os.environ, "SDL_AUDIODRIVER": "dummy"})
        replies = [json.loads(line) for line in replay.stdout.splitlines() if line.strip()]
        replayed = next((r["prefs"] for r in reversed(replies) if "prefs" in r), None)
        differ = sorted(k for k in set(prefs) | set(replayed or {}) if (replayed or {}).get(k) != prefs.get(k))
        checks.report("pyramid --replay of it ends with the page's prefs",
                      replay.returncode == 0 and replayed is not None and not differ,
                      "exit %d; keys that differ: %s" % (replay.returncode, ", ".join(differ) or "none"))
        press(page, "Back")
    finally:
        shutil.rmtree(downloads, ignore_errors=True)


def check_turn_and_reload(checks, browser, url, native):
    page = browser.page(*PHONE)
    query = "seed=1&inspect&nosw"
    open_page(page, url, query)
    deadline = time.time() + 30
    while not state(page).get("playButton") and time.time() < deadline:
        time.sleep(0.1)
    before = state(page)
    sound = "Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state"
    suspended = page.evaluate(sound)
    page.tap(*on_canvas(page, PLAY))
    started = False
    deadline = time.time() + 10
    while time.time() < deadline:
        if state(page)["turn"]["waitingForTurnEnd"]:
            started = True
            break
        time.sleep(0.05)
    checks.report("a touch on PLAY starts a turn", started)
    # Browsers keep sound suspended until a gesture, as phones do.
    checks.report("the sound starts on the first touch", page.evaluate(sound) == "running",
                  "%s before the touch, %s after" % (suspended, page.evaluate(sound)))
    ended = False
    deadline = time.time() + 90
    while started and time.time() < deadline:
        now = state(page)
        # The first turn may reach the rating dialog, which covers the play button until a
        # player answers it: the turn is over once the start panel is back.
        if now["panels"].get("startPanel") and not now["turn"]["waitingForTurnEnd"]:
            ended = True
            break
        time.sleep(0.2)
    if ended and state(page).get("review", {}).get("shown"):
        press(page, "NotNow")
    # The coins fly to the counter after the turn.
    time.sleep(2)
    after = state(page)
    played = ended and after["coins"] != before["coins"]
    checks.report("the turn plays to its end and pays", played,
                  "coins %s -> %s" % (before["coins"], after["coins"]))
    # The board save follows the turn's end by a moment; the page keeps it in IndexedDB.
    time.sleep(1.5)
    page.evaluate("window.pyramid.persisted()")
    page.reload()
    page.wait_for_new("window.pyramid && window.pyramid.ready", 60)
    deadline = time.time() + 30
    while not state(page).get("playButton") and time.time() < deadline:
        time.sleep(0.1)
    reloaded = state(page)
    checks.report("a reload keeps the coins", reloaded["coins"] == after["coins"],
                  "%s after the turn, %s after the reload" % (after["coins"], reloaded["coins"]))
    board = lambda s: [[(c["power"], c["status"]) for c in row["cubes"]] for row in s["rows"]]
    checks.report("a reload keeps the board", board(reloaded) == board(after))
    # The folder lock of the desktop guards nothing across tabs: the page refuses a second one.
    second = browser.page(*PHONE)
    second.navigate(url + "?" + query)
    second.wait_for_new("!document.getElementById('notice').hidden && "
                    "/another tab/.test(document.getElementById('message').textContent)", 30)
    checks.report("a second tab is refused with a message", True)
    second.close()
    check_bug_report(checks, page, native)
    return page


def check_offline(checks, browser, url):
    """After one visit the service worker has the page's files: it starts with no network."""
    page = browser.page()
    open_page(page, url, "seed=1")
    page.wait_for("navigator.serviceWorker.controller !== null", 30)
    page.call("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    page.reload()
    try:
        page.wait_for_new("window.pyramid && window.pyramid.ready", 30)
        started = True
    except PageError:
        started = False
    checks.report("the page starts offline after the first visit", started)
    page.call("Network.emulateNetworkConditions", {
        "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    return page


def check_refusals(checks, browser, url):
    """A browser without WebAssembly, or one that blocks storage, gets a message, not a blank page."""
    shown = "!document.getElementById('notice').hidden && /%s/.test(document.getElementById('message').textContent)"
    for name, hidden, message in [("WebAssembly", "WebAssembly", "no WebAssembly"),
                                  ("storage", "indexedDB", "blocks storage")]:
        page = browser.page()
        page.call("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Object.defineProperty(window, '%s', {value: undefined})" % hidden})
        page.navigate(url + "?nosw")
        try:
            page.wait_for_new(shown % message, 20)
            checks.report("without %s the page says so" % name, True)
        except PageError:
            checks.report("without %s the page says so" % name, False)
        page.close()
    return []


def run_scenario(browser, url, folder):
    replies = []
    page = browser.page()
    for number, script in enumerate(sorted(folder.glob("run*.txt"))):
        query = "driver&seed=1&data=%s" % folder.name
        if number == 0:
            open_page(page, url, query)
        else:
            page.reload()
            page.wait_for_new("window.pyramid && window.pyramid.ready", 60)
        for line in script.read_text().splitlines():
            reply = driver(page, line)
            if reply:
                replies.append(reply)
            if line.strip() == "quit":
                break
        page.evaluate("window.pyramid.end()")
    return page, replies


def float_steps(a, b):
    """How many single-precision values lie between a and b."""
    bits = lambda x: struct.unpack("<i", struct.pack("<f", x))[0]
    return abs(bits(a) - bits(b))


def differences(actual, expected, path=""):
    """(path, actual, expected, rounding) for each value that differs; rounding is True where two
    numbers are one or two float steps apart."""
    if isinstance(actual, dict) and isinstance(expected, dict) and actual.keys() == expected.keys():
        return [d for k in actual for d in differences(actual[k], expected[k], path + "/" + k)]
    if isinstance(actual, list) and isinstance(expected, list) and len(actual) == len(expected):
        return [d for i, (a, e) in enumerate(zip(actual, expected))
                for d in differences(a, e, "%s/%d" % (path, i))]
    if actual == expected:
        return []
    numbers = all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in (actual, expected))
    rounding = numbers and float_steps(actual, expected) <= 2
    return [(path, actual, expected, rounding)]


def check_scenarios(checks, browser, url):
    pages = []
    for folder in sorted((ROOT / "tests" / "scenarios").iterdir()):
        if not folder.is_dir():
            continue
        page, replies = run_scenario(browser, url, folder)
        pages.append(page)
        expected = (folder / "expected.jsonl").read_text().splitlines()
        found = [(number + 1, d) for number, (a, e) in enumerate(zip(replies, expected))
                 for d in differences(json.loads(a), json.loads(e))]
        real = [f for f in found if not f[1][3]]
        same = not real and len(replies) == len(expected)
        detail = "%d replies" % len(replies)
        if len(replies) != len(expected):
            detail += ", %d expected" % len(expected)
        for number, (path, actual, wanted, rounding) in (real or found)[:5]:
            # The browser's C library (musl) rounds some float functions a step apart from
            # glibc's: a screen point computed through them may end one float step away.
            detail += "; reply %d %s: %s here, %s native%s" % (
                number, path, actual, wanted, " (a float step: musl's libm)" if rounding else "")
        checks.report("scenario %s through the page's driver equals the native replies" % folder.name,
                      same, detail)
    return pages


def check_node_tests(checks, tests):
    """The unit tests built for node: the page's code, outside a browser."""
    # Node's own fetch would make emscripten's loader fetch the .wasm by URL, which node refuses.
    run = subprocess.run(["node", "--no-experimental-fetch", str(tests), "--gtest_brief=1"],
                         capture_output=True, text=True, timeout=600)
    summary = [line for line in run.stdout.splitlines() if line.startswith(("[  PASSED", "[  FAILED"))]
    checks.report("the unit tests under node", run.returncode == 0, "; ".join(summary[:4]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--url", required=True)
    parser.add_argument("--record-reference", action="store_true")
    parser.add_argument("--shots", type=Path)
    parser.add_argument("--node-tests", type=Path, help="the unit tests built for node (.js)")
    # The desktop game that replays the page's bug report.
    parser.add_argument("--native", type=Path, default=ROOT / "build" / "sanitize" / "src" / "pyramid")
    args = parser.parse_args()
    checks = Checks()
    if args.node_tests:
        check_node_tests(checks, args.node_tests)
    with Browser() as browser:
        steps = [
            lambda: [check_first_screen(checks, browser, args.url, args.record_reference, args.shots)],
            lambda: check_drawing(checks, browser, args.url, args.shots),
            lambda: [check_turn_and_reload(checks, browser, args.url, args.native)],
            lambda: check_scenarios(checks, browser, args.url),
            lambda: [check_offline(checks, browser, args.url)],
            lambda: check_refusals(checks, browser, args.url),
        ]
        errors = checks.console_errors
        for step in steps:
            try:
                pages = step()
            except (PageError, KeyError, TypeError, ValueError) as error:
                checks.report("page check", False, "%s: %s" % (type(error).__name__, error))
                pages = []
            for page in pages:
                errors += [text for level, text in page.errors()]
                page.close()
        checks.report("no error in the console", not errors, "; ".join(errors[:3]))
    print("%d passed, %d failed" % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == "__main__":
    sys.exit(main())
