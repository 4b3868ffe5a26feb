"""A small client of Chromium's DevTools protocol for the page's checks and benchmarks: starts a
headless Chromium on a fresh profile, opens a tab and speaks to it over one websocket.

    with Browser() as browser:
        page = browser.page(width=540, height=960)
        page.navigate("http://127.0.0.1:8000/")
        page.wait_for("window.pyramid && window.pyramid.ready")
        print(page.evaluate("document.title"))
"""
import base64
import json
import os
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket  # python3-websocket

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--mute-audio",
]


class PageError(Exception):
    pass


class Browser:
    def __init__(self, executable="chromium"):
        self.profile = tempfile.mkdtemp(prefix="pyramid-chromium-")
        flags = CHROMIUM_FLAGS + ["--user-data-dir=" + self.profile, "--remote-debugging-port=0"]
        # Chromium's sandbox refuses to start as root; anyone else keeps it.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([executable] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise PageError("Chromium did not start")
            time.sleep(0.1)
        with open(port_file) as f:
            self.port = int(f.readline())

    def page(self, width=540, height=960, scale=1, touch=True):
        """A new tab; close it when done (a game tab holds the page's one-tab lock)."""
        request = urllib.request.Request(
            "http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT")
        with urllib.request.urlopen(request) as response:
            target = json.load(response)
        page = Page(target["webSocketDebuggerUrl"], self.port, target["id"])
        page.set_screen(width, height, scale, touch)
        return page

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    def __init__(self, url, port, target_id):
        self.port = port
        self.target_id = target_id
        self.socket = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.console = []  # (level, text) of every console call and uncaught exception
        self.events = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Network.enable")
        self.call("Network.setCacheDisabled", {"cacheDisabled": False})

    def _handle_event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append((params["type"], text))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            self.console.append(("exception", text))
        elif method == "Log.entryAdded":
            self.console.append((params["entry"]["level"], params["entry"]["text"]))
        else:
            self.events.append(message)

    def call(self, method, params=None):
        self.next_id += 1
        my_id = self.next_id
        self.socket.send(json.dumps({"id": my_id, "method": method, "params": params or {}}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise PageError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self._handle_event(message)

    def close(self):
        self.socket.close()
        urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (self.port, self.target_id)).close()

    def set_screen(self, width, height, scale=1, touch=True):
        self.call("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 5})

    def evaluate(self, expression, timeout=120):
        result = self.call("Runtime.evaluate", {
            "expression": expression, "awaitPromise": True, "returnByValue": True,
            "timeout": timeout * 1000})
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            raise PageError(details.get("exception", {}).get("description") or details["text"])
        return result["result"].get("value")

    # Each navigation marks the document it leaves, so that a wait after it never reads the old
    # document, which answers until the new one replaces it.
    def navigate(self, url):
        self.events.clear()
        self.evaluate("window.leftByTheCheck = true")
        self.call("Page.navigate", {"url": url})

    def reload(self):
        self.events.clear()
        self.evaluate("window.leftByTheCheck = true")
        self.call("Page.reload", {"ignoreCache": False})

    def wait_for_new(self, expression, timeout=60):
        """wait_for in the document the last navigation opened."""
        self.wait_for("!window.leftByTheCheck && (%s)" % expression, timeout)

    def wait_for(self, expression, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            try:
                if self.evaluate("!!(%s)" % expression):
                    return
            except PageError:
                pass
            time.sleep(0.05)
        raise PageError("timed out waiting for " + expression)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def tap(self, x, y):
        """A finger down and up at CSS pixels (x, y)."""
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(0.05)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def drain(self, seconds):
        """Lets the page run, collecting its console, for that long."""
        self.socket.settimeout(seconds)
        deadline = time.time() + seconds
        try:
            while time.time() < deadline:
                self.socket.settimeout(max(0.01, deadline - time.time()))
                self._handle_event(json.loads(self.socket.recv()))
        except websocket.WebSocketTimeoutException:
            pass
        finally:
            self.socket.settimeout(120)

    def errors(self):
        return [(level, text) for level, text in self.console if level in ("error", "exception")]
