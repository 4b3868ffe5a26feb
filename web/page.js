// The page around the game: fits the 540 × 960 portrait canvas to the screen, mounts the saves on
// the browser's storage, hands the game its command line (from the URL and settings.json), refuses
// a second tab, resumes the sound on the first touch, and with ?driver exposes the test driver as
// window.pyramid.driver(line), a Promise of the reply line.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  const driverMode = params.has("driver");
  const inspect = params.has("inspect") && !driverMode;
  const canvas = document.getElementById("canvas");
  const notice = document.getElementById("notice");
  const message = document.getElementById("message");
  const bar = document.querySelector("#bar > div");
  const dataDir = "/data";
  const recording = "/session.replay";
  const pyramid = (window.pyramid = { ready: false, syncing: 0, firstFrame: null, errors: [] });

  function stop(text) {
    message.textContent = text;
    bar.parentElement.hidden = true;
    notice.hidden = false;
    canvas.style.display = "none";
  }

  // The game's aspect, as large as the screen allows, centred: bars fill the rest.
  function fit() {
    const width = window.innerWidth, height = window.innerHeight;
    const scale = Math.min(width / 540, height / 960);
    canvas.style.width = Math.floor(540 * scale) + "px";
    canvas.style.height = Math.floor(960 * scale) + "px";
    return scale;
  }
  // The canvas's pixels, fixed when the game starts: one per device pixel of the fitted size, so
  // a dense screen draws sharp, up to the layout's own 1080 × 1920. On the software path every
  // pixel is drawn on the CPU; through WebGL the main thread pays the same at any size, but a
  // phone's screen gains under a tenth more sharpness beyond it while its GPU fills the
  // translucent layers (trails, sparkles) over up to 2.3 times the pixels (a 4× screen): the cap
  // holds on both.
  const pixelScale = Math.min(fit() * (window.devicePixelRatio || 1), 2);
  const canvasPixels = [Math.round(540 * pixelScale), Math.round(960 * pixelScale)];
  window.addEventListener("resize", fit);

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
    return stop("This browser cannot run Pyramid: it has no WebAssembly. Try a current browser.");
  let storageOk = false;
  try {
    storageOk = typeof indexedDB === "object" && indexedDB !== null;
  } catch (e) {}
  if (!storageOk)
    return stop("Pyramid cannot keep your progress here: this browser blocks storage " +
      "(a private window?). Open it in a normal window.");

  // Browsers keep sound suspended until a gesture, and a touchstart is not one to all of them.
  function resumeSound() {
    const audio = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  }
  let askedFullScreen = false;
  function onGesture() {
    resumeSound();
    if (askedFullScreen || driverMode) return;
    askedFullScreen = true;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request) Promise.resolve(request.call(root)).then(() => {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock("portrait").catch(() => {});
    }).catch(() => {});
  }
  for (const type of ["touchend", "click"]) document.addEventListener(type, onGesture, true);
  document.addEventListener("gesturestart", (e) => e.preventDefault());
  document.addEventListener("dblclick", (e) => e.preventDefault());

  // The saves are copied to IndexedDB after each commit of the store: one copy at a time, and a
  // request during a copy runs once more after it, so the last commit always arrives.
  let copying = false, copyAgain = false;
  const idle = [];
  function persistFiles() {
    if (copying) { copyAgain = true; return; }
    copying = true;
    pyramid.syncing++;
    FS.syncfs(false, (error) => {
      if (error) console.error("Could not keep the saves in the browser's storage:", error);
      copying = false;
      pyramid.syncing--;
      if (copyAgain) { copyAgain = false; persistFiles(); return; }
      while (idle.length) idle.shift()();
    });
  }
  pyramid.persisted = () => new Promise((resolve) => (copying ? idle.push(resolve) : resolve()));

  // Settings: settings.json beside the page, then each URL parameter of a known key over it.
  const settingKeys = ["ad_app_key", "ad_banner_load_seconds", "ads_ready", "backend_url",
    "application_id", "studio_account", "review_fails", "renderer"];
  function urlValue(text) {
    if (text === "true" || text === "false") return text === "true";
    if (text !== "" && !isNaN(Number(text))) return Number(text);
    return text;
  }
  async function fetchText(name) {
    try {
      const response = await fetch(name, { cache: "no-cache" });
      return response.ok ? await response.text() : null;
    } catch (e) {
      return null;
    }
  }

  async function prepare() {
    // ?data=NAME: a data folder of its own (a check's or a benchmark's), kept like the player's.
    const folder = params.get("data") || (driverMode ? "driver" : "");
    const args = ["--data-dir", folder ? dataDir + "/" + folder.replace(/[^\w.-]/g, "_") : dataDir];
    const settingsText = await fetchText("settings.json");
    let settings = null;
    if (settingsText !== null) {
      try { settings = JSON.parse(settingsText); } catch (e) { settings = settingsText; }
    }
    for (const key of settingKeys) {
      if (!params.has(key)) continue;
      if (settings === null || typeof settings !== "object") settings = {};
      settings[key] = urlValue(params.get(key));
    }
    if (settings !== null) {
      FS.writeFile("/settings.json", typeof settings === "string" ? settings : JSON.stringify(settings));
      args.push("--settings", "/settings.json");
    }
    const remote = await fetchText("remote_config.json");
    if (remote !== null) {
      FS.writeFile("/remote_config.json", remote);
      args.push("--remote-config", "/remote_config.json");
    }
    if (params.has("seed")) args.push("--seed", params.get("seed"));
    if (driverMode) return args.concat(["--headless", "--script", "-"]);
    args.push("--record", recording);
    // The game's own picture of that step's frame, for the browser check.
    if (params.has("shot")) args.push("--screenshot", "/shot.png", "--at-step", params.get("shot"));
    return inspect ? ["--inspect"].concat(args) : args;
  }

  function sortLog(text) {
    if (/^\[(error|critical)\]/.test(text)) { pyramid.errors.push(text); console.error(text); }
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else console.log(text);
  }

  // The time each frame spends in the game (the wasm), for the benchmarks: the last 600 frames.
  pyramid.frameTimes = [];
  let frameStart = 0;
  window.Module = {
    preMainLoop: () => { frameStart = performance.now(); },
    postMainLoop: () => {
      pyramid.frameTimes.push(performance.now() - frameStart);
      if (pyramid.frameTimes.length > 600) pyramid.frameTimes.shift();
      // The game drew its first frame in main; the browser shows it with this, the first loop's.
      if (pyramid.firstFrame === null) pyramid.firstFrame = performance.now();
    },
    canvas,
    canvasPixels,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: sortLog,
    setStatus: (text) => {
      const m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text);
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[3])) + "%";
    },
    preRun: [() => {
      FS.mkdir(dataDir);
      FS.mount(IDBFS, {}, dataDir);
      Module.addRunDependency("saves");
      FS.syncfs(true, (error) => {
        if (error) console.warn("Could not read the saves from the browser's storage:", error);
        Module.removeRunDependency("saves");
      });
    }],
    onRuntimeInitialized: async () => {
      Module.persistFiles = persistFiles;
      const args = await prepare();
      notice.hidden = true;
      Module.callMain(args);
      pyramid.ready = true;
    },
    onAbort: (what) => stop("Pyramid stopped: " + what + ". Reload the page to play on."),
  };

  pyramid.driver = (line) => {
    const reads = /^\s*(state|prefs|events)\s*$/.test(line);
    if (!driverMode && !(inspect && reads))
      return Promise.reject(new Error("open the page with ?driver (or ?inspect for state, prefs, events)"));
    const reply = Module.ccall("pyramid_driver", "string", ["string"], [line]);
    // A set-pref reply means the value is durable: in a browser, once it is in IndexedDB.
    return pyramid.persisted().then(() => reply);
  };
  // The end of a driver run, as a native run ends at `quit` or the end of its script: what the
  // game wrote since its last save is saved, and kept in IndexedDB before the Promise resolves.
  pyramid.end = () => {
    Module.ccall("pyramid_save", null, [], []);
    return pyramid.persisted();
  };
  // The game's picture of the step asked for with ?shot=N, as PNG bytes once it is written.
  pyramid.shot = () => {
    try { return Array.from(FS.readFile("/shot.png")); } catch (e) { return null; }
  };
  // The session so far as a replay file (pyramid --replay plays it).
  pyramid.saveRecording = () => {
    const bytes = FS.readFile(recording);
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "text/plain" }));
    link.download = "pyramid-session-" + new Date().toISOString().replace(/[:.]/g, "-") + ".replay";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  };

  function save() {
    if (pyramid.ready && !driverMode) pyramid.end();
  }
  // A GPU may take the WebGL context back (a phone short of memory, a driver reset), and SDL's
  // renderer cannot rebuild its textures in a new one: the page saves, and starts again once the
  // browser gives a context back (it gives none unless asked, with preventDefault).
  canvas.addEventListener("webglcontextlost", (event) => {
    event.preventDefault();
    console.warn("The page lost its WebGL context: it starts again when the browser gives it back");
    save();
  });
  canvas.addEventListener("webglcontextrestored", () => {
    pyramid.persisted().then(() => location.reload());
  });
  window.addEventListener("pagehide", save);
  document.addEventListener("visibilitychange", () => { if (document.hidden) save(); });

  function load() {
    const script = document.createElement("script");
    script.src = "pyramid.js";
    script.onerror = () => stop("Pyramid could not be loaded. Check the connection and reload.");
    document.body.appendChild(script);
  }

  // One tab at a time: two would each save over the other's turns.
  function start() {
    if (!driverMode && "serviceWorker" in navigator && !params.has("nosw"))
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("No offline copy:", e));
    if (!navigator.locks || driverMode) return load();
    // A reload asks while the page it replaces may still let go: a few tries before refusing.
    const attempt = (tries) => navigator.locks.request("pyramid-game", { ifAvailable: true }, (lock) => {
      if (!lock) {
        if (tries > 0) setTimeout(() => attempt(tries - 1), 200);
        else stop("Pyramid is already open in another tab. Close it there to play here.");
        return;
      }
      load();
      return new Promise(() => {});  // held for the life of the page
    });
    attempt(5);
  }
  start();
})();
