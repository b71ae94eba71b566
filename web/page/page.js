// Starts the game in the page. The game's three files (squad.wasm, squad.data, squad.js) are
// asked for at once, before anything else runs: the wasm compiles while it arrives, and the
// WebGL2 check comes after the requests are out, so it never holds them back. The splash counts
// the bytes that arrived against the file table's sizes (written into index.html by the build,
// with the files' hashed names). The game's script runs once the data has arrived and this tab
// holds the play (tabs.js); it then takes the compiled wasm and the data from here, and its main
// runs once the WebGL2 check has passed.
// The page keeps from scrolling, zooming or opening menus, keeps the screen awake while the game
// is shown and gives tests (and curious players) a look inside: Module.squadDump(),
// Module.squadAnalytics(), Module.squadElementCenter(name), Module.squadText(key) and
// Module.squadAutopilot(on).
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const splash = document.getElementById("splash");
  const loading = document.getElementById("loading");
  const bar = document.getElementById("bar");
  const message = document.getElementById("message");
  const host = window.squadHost;
  const tabs = window.squadTabs;

  // The build's file table: {"squad.wasm": {"url": "squad.0123456789.wasm", "size": 123}, ...};
  // a page served straight from the build folder, unstaged, has none and uses the plain names.
  let files = {};
  try {
    files = JSON.parse(document.getElementById("squad-files").textContent) || {};
  } catch (e) {
    files = {};
  }
  const fileUrl = (name) => (files[name] && files[name].url) || name;
  const fileSize = (name) => (files[name] && files[name].size) || 0;

  // The page's own texts, from the game's text tables (the build writes their "page." keys into
  // index.html), in the language the game shows: the player's stored choice, else the browser's
  // language when a table has it, else English, or Chinese for a browser that names none. An
  // unstaged page has none and keeps the English written into index.html.
  let pageTexts = { languages: [], texts: {} };
  try {
    pageTexts = JSON.parse(document.getElementById("squad-texts").textContent) || pageTexts;
  } catch (e) {
    pageTexts = { languages: [], texts: {} };
  }
  function storedLanguage() {
    try {
      const item = JSON.parse(localStorage.getItem("squad") || "null");
      const stored = item && typeof item.Language === "string" ? JSON.parse(item.Language) : null;
      return stored && typeof stored.Language === "string" ? stored.Language : null;
    } catch (e) {
      return null;
    }
  }
  function pageLanguage() {
    const has = (language) => !!(pageTexts.texts && pageTexts.texts[language]);
    const stored = storedLanguage();
    if (stored && has(stored)) {
      return stored;
    }
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const primary = (/^[A-Za-z]+/.exec(tag) || [""])[0].toLowerCase();
    if (has(primary)) {
      return primary;
    }
    return tag ? "en" : "zh";
  }
  // The text of `key`, with {0} replaced by `value`; `fallback` on an unstaged page.
  function pageText(key, fallback, value) {
    const language = document.documentElement.dataset.gameLanguage || pageLanguage();
    const table = (pageTexts.texts && pageTexts.texts[language]) || {};
    const text = typeof table[key] === "string" ? table[key] : fallback;
    return text.replace("{0}", value === undefined ? "" : String(value));
  }
  function showPageTexts() {
    document.documentElement.lang = document.documentElement.dataset.gameLanguage || pageLanguage();
    for (const element of document.querySelectorAll("[data-text]")) {
      element.textContent = pageText(element.dataset.text, element.textContent);
    }
  }
  showPageTexts();

  let failed = false;
  function showMessage(text) {
    failed = true;
    splash.hidden = true;
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }
  const cannotLoad = () =>
    showMessage(pageText("page.cannotLoad", "The game could not be loaded. Check the connection and reload."));

  // Bytes arrived over bytes expected, for the bar.
  const expected = fileSize("squad.wasm") + fileSize("squad.data") + fileSize("squad.js");
  let arrived = 0;
  function progress(bytes) {
    arrived += bytes;
    const done = expected > 0 ? Math.min(1, arrived / expected) : 0;
    const percent = Math.round(100 * done);
    bar.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  // The body of a response, counted as it arrives.
  function counted(response) {
    if (!response.ok) {
      throw new Error(response.url + ": " + response.status);
    }
    if (!response.body) {
      return response;
    }
    const reader = response.body.getReader();
    const stream = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        progress(value.byteLength);
        controller.enqueue(value);
      },
      cancel(reason) {
        return reader.cancel(reason);
      },
    });
    return new Response(stream, { headers: response.headers });
  }

  // The requests go out now, each on its own.
  const wasmModule = fetch(fileUrl("squad.wasm")).then(counted).then((response) =>
    WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(response)
      : response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)));
  const contentData = fetch(fileUrl("squad.data")).then(counted).then((response) => response.arrayBuffer());
  const gameScript = fetch(fileUrl("squad.js")).then(counted).then((response) => response.text());
  wasmModule.catch(() => {});  // reported where it is awaited
  contentData.catch(() => {});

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

  let data = null;
  let ready = false;
  // The WebGL2 check's answer, null until it ran; the game's main waits for it when the script
  // came first.
  const WEBGL2_CHECK = "squad-webgl2-check";
  let webgl2 = null;
  let waitingForCheck = false;
  window.Module = {
    canvas: canvas,
    locateFile: (name) => fileUrl(name),
    // The wasm compiled while it arrived; the game's imports make it an instance here.
    instantiateWasm: function (imports, receiveInstance) {
      wasmModule
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
        .catch((error) => showMessage(pageText("page.cannotStart", "The game could not start: {0}", error)));
      return {};
    },
    // The packed content, already here when the game's script runs.
    getPreloadedPackage: function () {
      const buffer = data;
      data = null;
      return buffer;
    },
    // No setStatus: given one, Emscripten waits a timer before it runs main.
    // The script may run while the WebGL2 check is still to come: main waits for it then.
    preRun: [function () {
      if (webgl2 === null) {
        waitingForCheck = true;
        Module.addRunDependency(WEBGL2_CHECK);
      }
    }],
    onFirstFrame: function () {
      splash.hidden = true;
      loading.hidden = true;
      performance.mark("squad-first-frame");
      keepAwake();
      if (host) {
        host.loaded();
      }
      afterFirstFrame();
    },
    // The game shows another language (or its first): the page's cards follow.
    onLanguageChanged: showPageTexts,
    onAbort: function (what) {
      showMessage(pageText("page.stopped", "The game stopped: {0}", what));
    },
    onRuntimeInitialized: function () {
      ready = true;
      performance.mark("squad-runtime-ready");  // the wasm compiled and the content unpacked
      if (host) {
        host.attach(Module);
      }
    },
    // Null until the game runs.
    squadDump: function () {
      return ready ? JSON.parse(Module.UTF8ToString(Module._squad_dump())) : null;
    },
    squadAnalytics: function () {
      return ready ? JSON.parse(Module.UTF8ToString(Module._squad_analytics())) : null;
    },
    // [x, y] of a shown button's centre, or of a named point of the arena ("cell.I", "enemyCell.I",
    // "chest.I"), as fractions of the game from its bottom-left, or null.
    squadElementCenter: function (name) {
      return ready ? JSON.parse(Module.ccall("squad_element_center", "string", ["string"], [name])) : null;
    },
    // The text of a key of the game's text tables in the language shown (the page's `lang`
    // follows it), for cards of the page's own; null until the game runs.
    squadText: function (key) {
      return ready ? Module.ccall("squad_text", "string", ["string"], [key]) : null;
    },
    // The game plays itself (true) or waits for the player again (false); false when it cannot.
    squadAutopilot: function (on) {
      return ready && Module._squad_autopilot(on ? 1 : 0) === 1;
    },
  };

  let movedAway = false;  // another tab took the play before this one's game ran
  // What the first frame need not wait for: the analytics services' SDKs (the game's records
  // wait for them in window.squadPendingRecords) and the service worker, which then fetches the
  // whole build once more for offline play, so it must not compete with the first download.
  // The turn-your-phone card (page.css shows it on a phone held sideways) speaks the game's
  // language once the game runs: its text comes from the game's tables, again whenever the game
  // sets the page's lang. Before that the page's own English and Chinese lines stand in.
  function followTurnCardText() {
    const text = document.getElementById("turn-text");
    const update = () => {
      const shown = window.Module && Module.squadText ? Module.squadText("page.turnPhone") : null;
      if (shown) {
        text.textContent = shown;
      }
    };
    new MutationObserver(update).observe(document.documentElement, { attributes: true, attributeFilter: ["lang"] });
    update();
  }

  function afterFirstFrame() {
    followTurnCardText();
    const services = document.createElement("script");
    services.src = fileUrl("services.js");
    services.onerror = () => console.info("the analytics services' SDKs could not be loaded; the game plays on");
    document.body.appendChild(services);
    if ("serviceWorker" in navigator && files["squad.wasm"]) {
      // Asked to look for a new build each visit: the browser itself may check only later.
      navigator.serviceWorker.register("sw.js")
        .then((registration) => registration.update())
        .catch((error) => console.info("no offline copy or no update: " + error));
    }
  }

  function runGame(scriptText) {
    if (failed || movedAway) {
      return;
    }
    const script = document.createElement("script");
    script.textContent = scriptText + "\n//# sourceURL=" + fileUrl("squad.js");
    document.body.appendChild(script);
  }

  // The WebGL2 check runs after the splash is drawn; the game's script need not wait for it, only
  // its main does (preRun above).
  function start() {
    webgl2 = hasWebGL2();
    if (!webgl2) {
      showMessage(pageText("page.noWebGl2",
      "This browser cannot show the game: it needs WebGL2, which is missing or turned off."));
      return;
    }
    followVisibleViewport();
    preventBrowserGestures();
    document.addEventListener("visibilitychange", keepAwake);
    if (waitingForCheck) {
      Module.removeRunDependency(WEBGL2_CHECK);
    }
  }

  if (tabs) {
    tabs.onMovedAway = () => {
      movedAway = true;
      if (host) {
        host.pauseForTab();  // saves, and stays paused whatever the host asks
      }
    };
  }
  const playing = tabs ? tabs.playHere() : Promise.resolve();
  Promise.all([gameScript, contentData, playing]).then(([text, buffer]) => {
    data = buffer;
    runGame(text);
  }, cannotLoad);

  progress(0);
  // The splash is drawn and the requests are under way before the context check blocks.
  requestAnimationFrame(() => setTimeout(start, 0));
})();
