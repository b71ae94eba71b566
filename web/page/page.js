// Starts the game in the page: checks for WebGL2, shows a loading bar while squad.js, squad.wasm
// and squad.data arrive, keeps the page from scrolling, zooming or opening menus, keeps the
// screen awake while the game is shown and gives tests (and curious players) a look inside:
// Module.squadDump(), Module.squadAnalytics(), Module.squadElementCenter(name) and
// Module.squadAutopilot(on).
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("bar");
  const message = document.getElementById("message");

  function showMessage(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // Asked on the game's own canvas with the game's attributes, so the game gets this very
  // context instead of paying for a second one.
  function hasWebGL2() {
    try {
      return !!canvas.getContext("webgl2", { alpha: false, depth: true, stencil: true, antialias: false });
    } catch (e) {
      return false;
    }
  }

  // The visible viewport: mobile browsers' toolbars come and go without a resize of 100vh.
  function followVisibleViewport() {
    const viewport = window.visualViewport;
    if (!viewport) {
      return;
    }
    const update = () => document.documentElement.style.setProperty("--visible-height", viewport.height + "px");
    viewport.addEventListener("resize", update);
    update();
  }

  function preventBrowserGestures() {
    const stop = (event) => event.preventDefault();
    document.addEventListener("contextmenu", stop);
    document.addEventListener("gesturestart", stop);
    document.addEventListener("dblclick", stop);
    document.addEventListener("touchmove", stop, { passive: false });
  }

  // The screen must not dim in the middle of a level; the lock goes when the page is hidden and
  // is asked for again when it is shown.
  let wakeLock = null;
  function keepAwake() {
    if (!("wakeLock" in navigator) || document.visibilityState !== "visible" || wakeLock) {
      return;
    }
    navigator.wakeLock.request("screen").then(
      (lock) => {
        wakeLock = lock;
        lock.addEventListener("release", () => { wakeLock = null; });
      },
      (error) => console.debug("no screen wake lock: " + error));
  }

  let dependencies = 0;
  let ready = false;
  window.Module = {
    canvas: canvas,
    // Progress of the downloads Emscripten waits for (the wasm and the packed content).
    monitorRunDependencies: function (left) {
      dependencies = Math.max(dependencies, left);
      const done = dependencies > 0 ? (dependencies - left) / dependencies : 1;
      bar.style.width = Math.round(20 + 80 * done) + "%";
    },
    setStatus: function () {},
    onFirstFrame: function () {
      loading.hidden = true;
      performance.mark("squad-first-frame");
      keepAwake();
    },
    onAbort: function (what) {
      showMessage("The game stopped: " + what);
    },
    onRuntimeInitialized: function () {
      ready = true;
      performance.mark("squad-runtime-ready");  // the wasm compiled and the content unpacked
    },
    // Null until the game runs.
    squadDump: function () {
      return ready ? JSON.parse(Module.UTF8ToString(Module._squad_dump())) : null;
    },
    squadAnalytics: function () {
      return ready ? JSON.parse(Module.UTF8ToString(Module._squad_analytics())) : null;
    },
    // [x, y] of a shown button's centre as fractions of the game from its bottom-left, or null.
    squadElementCenter: function (name) {
      return ready ? JSON.parse(Module.ccall("squad_element_center", "string", ["string"], [name])) : null;
    },
    // The game plays itself (true) or waits for the player again (false); false when it cannot.
    squadAutopilot: function (on) {
      return ready && Module._squad_autopilot(on ? 1 : 0) === 1;
    },
  };

  if (!hasWebGL2()) {
    showMessage("This browser cannot show the game: it needs WebGL2, which is missing or turned off.");
    return;
  }
  followVisibleViewport();
  preventBrowserGestures();
  document.addEventListener("visibilitychange", keepAwake);
  bar.style.width = "10%";
  const script = document.createElement("script");
  script.src = "squad.js";
  script.onerror = () => showMessage("The game could not be loaded. Check the connection and reload.");
  document.body.appendChild(script);
})();
