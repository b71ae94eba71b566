#!/usr/bin/env python3
"""The web build played in a real browser: Debian's chromium, headless, with a phone's viewport
and touch, driven through the DevTools protocol by selenium and chromium-driver. Touches are real
touch events (Input.dispatchTouchEvent); the game's state is read through Module.squadDump().

    browser_test.py [WEB_ROOT [TEST ...]]   (default: build/web of this repository; every test)

Serves WEB_ROOT on 127.0.0.1 at a free port for the length of the run, the way `make serve` does
(web/tools/serve.py: pre-compressed copies, cache headers). The browser resolves no other host,
so nothing a test does leaves the machine. Exits 77 (skipped) when the web build or the browser is
missing, so a native-only build can still run its tests.
"""

import base64
import contextlib
import http.server
import importlib.util
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.request

SKIPPED = 77
HERE = pathlib.Path(__file__).resolve().parent
WEB_ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else HERE.parent.parent / "build" / "web").resolve()
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
SHOTS = pathlib.Path(os.environ.get("SQUAD_WEB_SHOTS", tempfile.gettempdir())) / "squad-web-shots"
# The most game time one frame takes, however long the browser took to draw it (the web shell's).
MAX_FRAME_SECONDS = 0.25

# Software WebGL2 (SwiftShader through ANGLE) is what a headless machine without a GPU has.
BROWSER_FLAGS = [
    "--headless=new", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--window-size=390,844",
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
]

THROWING_STORAGE = """
Storage.prototype.setItem = function () {
  throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
};
"""

NO_WEBGL2 = """
const realGetContext = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
  return kind === "webgl2" ? null : realGetContext.call(this, kind, ...rest);
};
"""

# Keeps every Web Audio context the page makes, to see when its sound starts.
RECORD_AUDIO_CONTEXTS = """
window.squadAudioContexts = [];
for (const name of ["AudioContext", "webkitAudioContext"]) {
  const Real = window[name];
  if (Real) {
    window[name] = class extends Real {
      constructor(...args) { super(...args); window.squadAudioContexts.push(this); }
    };
  }
}
"""

# Keeps every vibration the page asks for (headless browsers have no navigator.vibrate).
RECORD_VIBRATIONS = """
window.squadVibrations = [];
Object.defineProperty(Navigator.prototype, "vibrate", {
  configurable: true,
  value: function (pattern) { window.squadVibrations.push(pattern); return true; },
});
"""

# Stands in for the operating system sending the page to the background and back.
# Keeps the Web Audio buffers sounding now (started, neither stopped nor ended), to hear whether
# the page is silent: the music is one of them for as long as it plays.
TRACK_SOUNDING = """
window.squadSounding = new Set();
const realStart = AudioBufferSourceNode.prototype.start;
const realStop = AudioBufferSourceNode.prototype.stop;
AudioBufferSourceNode.prototype.start = function (...args) {
  window.squadSounding.add(this);
  this.addEventListener("ended", () => window.squadSounding.delete(this));
  return realStart.apply(this, args);
};
AudioBufferSourceNode.prototype.stop = function (...args) {
  window.squadSounding.delete(this);
  return realStop.apply(this, args);
};
"""

# What a host page hears from window.squadHost, from the start.
HEAR_THE_HOST_EVENTS = """
window.heard = [];
document.addEventListener("DOMContentLoaded", () => {
  for (const event of ["loaded", "playstart", "playstop"]) {
    squadHost.on(event, () => window.heard.push(event));
  }
});
"""

# A browser without Web Locks: every tab plays, and only the save generations guard the save.
NO_WEB_LOCKS = """
Object.defineProperty(navigator, "locks", { configurable: true, get: () => undefined });
"""

# Keeps the body of every request the GameAnalytics SDK makes (the browser then fails to send it:
# no host but this one resolves).
CATCH_GAMEANALYTICS = """
window.squadGameAnalyticsPosts = [];
const realOpen = XMLHttpRequest.prototype.open;
const realSend = XMLHttpRequest.prototype.send;
XMLHttpRequest.prototype.open = function (method, url, ...rest) {
  this.squadUrl = String(url);
  return realOpen.call(this, method, url, ...rest);
};
XMLHttpRequest.prototype.send = function (body) {
  if (this.squadUrl && this.squadUrl.includes("gameanalytics")) {
    window.squadGameAnalyticsPosts.push({ url: this.squadUrl, body: String(body) });
  }
  return realSend.call(this, body);
};
"""

# Keys of the shape the services take; nothing is sent anywhere (no other host resolves).
TEST_ANALYTICS_KEYS = json.dumps({
    "gameAnalytics": {"gameKey": "0123456789abcdef0123456789abcdef", "secretKey": "0123456789abcdef0123456789abcdef01234567"},
    "firebase": {"apiKey": "AIzaSyTestKeyForTheBrowserTestsOnly000", "appId": "1:123456789012:web:0123456789abcdef",
                 "projectId": "squad-test", "measurementId": "G-TEST000000"},
}).encode()

# The paths of everything the page's service worker keeps offline, from every cache it has.
KEPT_OFFLINE = """
const done = arguments[arguments.length - 1];
(async () => {
  const paths = [];
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    for (const request of await cache.keys()) {
      paths.push(new URL(request.url).pathname.slice(1));
    }
  }
  return paths;
})().then(done, (error) => done(String(error)));
"""

SET_VISIBILITY = """
const hidden = arguments[0];
Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
Object.defineProperty(document, "visibilityState", { configurable: true, get: () => hidden ? "hidden" : "visible" });
document.dispatchEvent(new Event("visibilitychange"));
"""


def load_serve_module():
    spec = importlib.util.spec_from_file_location("serve", HERE.parent / "tools" / "serve.py")
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


serve = load_serve_module()


@contextlib.contextmanager
def serving(root, overrides=None):
    """The page at a new origin; `overrides` maps paths ("/analytics.json") to bytes served instead."""
    handler = serve.handler_for(root, quiet=True, overrides=overrides)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


class Page:
    """One fresh browser (its own profile, so its own localStorage) on the game's page."""

    def __init__(self, url, init_script=None, language=None, screen=PHONE, touch=True):
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service

        self.profile = tempfile.mkdtemp(prefix="squad-chromium-")
        options = Options()
        options.binary_location = CHROMIUM
        for flag in BROWSER_FLAGS + ["--user-data-dir=" + self.profile]:
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # chromium refuses to run as root with it
        if language:  # the browser's own language, as its user set it
            options.add_argument("--lang=" + language)
            options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        self.screen = screen
        self.cdp("Emulation.setDeviceMetricsOverride", **screen)
        if touch:
            self.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        if init_script:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", source=init_script)
        self.url = url
        self.console = []

    def close(self):
        if self.driver is not None:
            self.driver.quit()
            self.driver = None
        shutil.rmtree(self.profile, ignore_errors=True)

    def cdp(self, command, **params):
        return self.driver.execute_cdp_cmd(command, params)

    def open(self):
        self.driver.get(self.url)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def dump(self):
        return self.run("return window.Module && Module.squadDump ? Module.squadDump() : null;")

    def wait_for(self, what, predicate, seconds=20.0):
        deadline = time.monotonic() + seconds
        last = None
        while time.monotonic() < deadline:
            last = self.dump()
            if last is not None and predicate(last):
                return last
            time.sleep(0.05)
        raise AssertionError("timed out waiting for %s; last dump: %s" % (what, json.dumps(last)[:400]))

    def wait_for_lobby(self):
        return self.wait_for("the lobby", lambda d: d["app"] == "Gameplay" and d["state"] == "Lobby")

    def wait_game_time(self, seconds):
        start = self.dump()["time"]
        return self.wait_for("%s s of game time" % seconds, lambda d: d["time"] >= start + seconds)

    def wait_frames(self, count):
        start = self.dump()["frame"]
        return self.wait_for("%d frames" % count, lambda d: d["frame"] >= start + count)

    def until(self, what, script, seconds=20.0):
        """Waits for the page's `script` to return something true, and returns it."""
        deadline = time.monotonic() + seconds
        while True:
            value = self.run(script)
            if value:
                return value
            if time.monotonic() >= deadline:
                raise AssertionError("timed out waiting for %s" % what)
            time.sleep(0.05)

    def clock(self):
        """The page's own clock, in seconds."""
        return self.run("return performance.now() / 1000;")

    def dump_and_clock(self):
        """The game's state and the page's clock read together, between two frames."""
        return self.run("return [Module.squadDump(), performance.now() / 1000];")

    def touch(self, kind, fx=None, fy=None):
        """A finger at (fx, fy), fractions of the screen from the bottom-left as in the scripts."""
        points = []
        if fx is not None:
            points = [{"x": fx * self.screen["width"], "y": (1.0 - fy) * self.screen["height"], "id": 1}]
        self.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def game_rect(self):
        """The game's rectangle on the page in CSS pixels, [left, top, width, height]: the canvas,
        letterboxed to 9:16 when it is wider."""
        left, top, width, height = self.run(
            "const r = document.getElementById('canvas').getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height];")
        game_width = min(width, height * 9.0 / 16.0)
        return [left + (width - game_width) / 2.0, top, game_width, height]

    def point_on_page(self, name):
        """Where the game's named point or button is on the page, in CSS pixels from the top-left."""
        centre = self.run("return Module.squadElementCenter(arguments[0]);", name)
        if centre is None:
            return None
        left, top, width, height = self.game_rect()
        return [left + centre[0] * width, top + (1.0 - centre[1]) * height]

    def finger_at(self, kind, point):
        points = [] if point is None else [{"x": point[0], "y": point[1], "id": 1}]
        self.cdp("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def drag_on_page(self, start, end, steps=8):
        self.finger_at("touchStart", start)
        self.wait_game_time(0.05)
        for step in range(1, steps + 1):
            t = step / steps
            self.finger_at("touchMove", [start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t])
            self.wait_game_time(0.03)
        self.finger_at("touchEnd", None)

    def tap(self, fx, fy):
        self.touch("touchStart", fx, fy)
        self.wait_game_time(0.05)
        self.touch("touchEnd")

    def console_lines(self):
        self.console += self.driver.get_log("browser")
        return self.console

    def errors(self):
        return [line["message"] for line in self.console_lines() if line["level"] == "SEVERE"]

    def stored_item(self):
        text = self.run("return localStorage.getItem('squad');")
        return json.loads(text) if text is not None else None

    def screenshot_colours(self, name):
        """Saves a screenshot and returns how many distinct colours a coarse grid of it holds."""
        png = self.cdp("Page.captureScreenshot", format="png")["data"]
        SHOTS.mkdir(parents=True, exist_ok=True)
        (SHOTS / (name + ".png")).write_bytes(base64.b64decode(png))
        return self.driver.execute_async_script("""
            const done = arguments[1];
            const image = new Image();
            image.onload = () => {
              const canvas = document.createElement("canvas");
              canvas.width = 39; canvas.height = 84;
              const context = canvas.getContext("2d");
              context.drawImage(image, 0, 0, canvas.width, canvas.height);
              const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
              const colours = new Set();
              for (let i = 0; i < pixels.length; i += 4) {
                colours.add((pixels[i] >> 4) + "," + (pixels[i + 1] >> 4) + "," + (pixels[i + 2] >> 4));
              }
              done(colours.size);
            };
            image.src = "data:image/png;base64," + arguments[0];
        """, png)


class WebGame(unittest.TestCase):
    url = None

    def page(self, init_script=None, language=None, screen=PHONE, touch=True):
        page = Page(self.url, init_script, language, screen, touch)
        self.addCleanup(page.close)
        return page

    def test_loads_without_console_errors_and_draws_the_lobby(self):
        page = self.page()
        page.open()
        dump = page.wait_for_lobby()
        self.assertEqual((dump["level"], dump["coins"]), (1, 100))
        self.assertTrue(dump["shown"]["lobby"])
        page.wait_game_time(0.5)
        self.assertGreater(page.screenshot_colours("lobby"), 12, "the lobby is drawn, not a blank canvas")
        self.assertTrue(page.run("return document.getElementById('loading').hidden;"), "the loading bar is gone")
        self.assertEqual(page.errors(), [])

    def test_a_tap_starts_the_level_and_a_finger_moved_right_steers_right(self):
        page = self.page()
        page.open()
        page.wait_for_lobby()
        page.tap(0.5, 0.5)
        dump = page.wait_for("the level to start", lambda d: d["state"] == "Game")
        self.assertTrue(dump["shown"]["game"])
        page.touch("touchStart", 0.5, 0.2)
        page.wait_game_time(0.3)
        start = page.dump()["runner"]
        self.assertTrue(start["moving"])
        for step in range(1, 11):
            page.touch("touchMove", 0.5 + 0.03 * step, 0.2)
            page.wait_game_time(0.03)
        page.wait_game_time(0.5)
        moved = page.dump()["runner"]
        page.touch("touchEnd")
        self.assertGreater(moved["x"], start["x"] + 0.5, "the runner follows the finger to the right")
        self.assertGreater(moved["z"], start["z"], "and keeps running forward")
        self.assertEqual(page.errors(), [])

    def test_hidden_pauses_and_saves_and_visible_resumes(self):
        page = self.page()
        page.open()
        page.wait_for_lobby()
        page.tap(0.5, 0.5)
        page.wait_for("the level to start", lambda d: d["state"] == "Game")
        self.assertIsNone(page.stored_item(), "nothing is saved before the pause")
        page.run(SET_VISIBILITY, True)
        paused, paused_at = page.dump()["time"], page.clock()
        time.sleep(0.5)
        self.assertEqual(page.dump()["time"], paused, "no game time passes while the page is hidden")
        saved = page.stored_item()
        self.assertEqual(saved["LevelProgression"], 1, "the pause saved the player's data")
        self.assertIn("Wallet", saved)
        self.assertNoTimeMadeUp(page, paused, paused_at, lambda: page.run(SET_VISIBILITY, False))
        self.assertTrue(page.dump()["runner"]["moving"])
        self.assertEqual(page.errors(), [])

    def assertNoTimeMadeUp(self, page, paused, paused_at, resume):
        """Resumes a game paused at game time `paused` (page clock `paused_at`) once it has stood
        still a second, and sees it play on: its time grows by no more than the page's clock since
        the resume, plus the one frame that straddles it, however slowly the browser draws; so the
        second it stood still is not made up for."""
        time.sleep(max(0.0, 1.0 - (page.clock() - paused_at)))
        before_resume = page.clock()
        resume()
        page.wait_frames(5)
        played, now = page.dump_and_clock()
        self.assertGreater(played["time"], paused, "the game plays on")
        self.assertLessEqual(played["time"] - paused, now - before_resume + MAX_FRAME_SECONDS + 1e-3,
                             "the paused time is not made up for")

    def test_a_reload_keeps_coins_level_and_squad(self):
        # The desktop game's save after winning level 1 (`squad prefs dump`), as the browser keeps it.
        save = (HERE / "save_after_level1.json").read_text()
        grades = ["Th_Empti", "Th_Red", "Th_Green", "Th_pink", "Th_White", "Th_blue", "Th_Orang"]
        squad = [grades[cell["TypeS"]] for cell in json.loads(json.loads(save)["PlayerCommandDate"])["CellComandPlayer"]]
        page = self.page("if (!sessionStorage.getItem('seeded')) {"
                         " localStorage.setItem('squad', %s); sessionStorage.setItem('seeded', '1'); }"
                         % json.dumps(save))
        page.open()
        page.wait_for_lobby()
        settled = lambda d: d["state"] == "Lobby" and [cell["grade"] for cell in d["cells"]] == squad
        before = page.wait_for("the stored squad in its cells", settled)
        self.assertEqual((before["level"], before["coins"]), (2, 300), "the stored save is the one played")
        page.run(SET_VISIBILITY, True)  # saves
        page.run(SET_VISIBILITY, False)
        page.driver.refresh()
        after = page.wait_for("the squad again after the reload", settled)
        for key in ("level", "coins", "gems", "freeSoldiers", "price", "bought"):
            self.assertEqual(after[key], before[key], key)
        self.assertEqual(page.errors(), [])

    def test_the_sound_starts_with_the_first_tap_and_not_before(self):
        page = self.page(RECORD_AUDIO_CONTEXTS)
        page.open()
        page.wait_for_lobby()
        page.wait_game_time(0.5)
        self.assertEqual(page.run("return window.squadAudioContexts.length;"), 0, "no sound before a gesture")
        page.tap(0.5, 0.5)
        page.wait_for("the level to start", lambda d: d["state"] == "Game")
        self.assertEqual(page.run("return window.squadAudioContexts.length;"), 1, "the tap opened the sound")
        page.until("the sound to run, opened inside the gesture",
                   "return window.squadAudioContexts[0].state === 'running';")
        self.assertEqual(page.errors(), [])

    def test_storage_that_throws_on_write_still_plays(self):
        page = self.page(THROWING_STORAGE)
        page.open()
        page.wait_for_lobby()
        page.tap(0.5, 0.5)
        page.wait_for("the level to start", lambda d: d["state"] == "Game")
        page.run(SET_VISIBILITY, True)
        page.run(SET_VISIBILITY, False)
        dump = page.wait_game_time(1.0)
        self.assertTrue(dump["runner"]["moving"], "the game plays on with its data in memory")
        warnings = [l["message"] for l in page.console_lines() if "in memory only" in l["message"]]
        self.assertEqual(len(warnings), 1, "one warning, however many saves fail")
        self.assertEqual(page.errors(), [])

    def test_a_browser_without_webgl2_shows_a_message(self):
        page = self.page(NO_WEBGL2)
        page.open()
        message = page.until("the message", "const m = document.getElementById('message'); return m.hidden ? '' : m.textContent;")
        self.assertIn("WebGL2", message)
        self.assertFalse(page.run("return !!document.querySelector('script[src=\"squad.js\"]');"),
                         "the game's files are not even fetched")
        self.assertFalse(page.run("return !!(window.Module && Module.calledRun);"), "the game never runs")

    def test_the_page_is_sent_compressed_with_cache_headers(self):
        def head(name, encoding):
            request = urllib.request.Request(self.url.rsplit("/", 1)[0] + "/" + name,
                                             headers={"Accept-Encoding": encoding} if encoding else {})
            with urllib.request.urlopen(request) as response:
                return response.headers, len(response.read())

        table = json.loads(re.search(r'<script id="squad-files" type="application/json">(.*?)</script>',
                                     (WEB_ROOT / "index.html").read_text()).group(1))
        wasm = table["squad.wasm"]["url"]
        self.assertRegex(wasm, r"^squad\.[0-9a-f]{10}\.wasm$")
        for name, encoding, sent, cache in [
                (wasm, "gzip, deflate, br", "br", "immutable"),
                (wasm, "gzip", "gzip", "immutable"),
                (wasm, None, None, "immutable"),
                ("index.html", "br;q=0, gzip", "gzip", "no-cache"),
                ("sw.js", "br", "br", "no-cache")]:
            with self.subTest(name=name, encoding=encoding):
                headers, size = head(name, encoding)
                self.assertEqual(headers.get("Content-Encoding"), sent)
                self.assertIn(cache, headers["Cache-Control"])
                self.assertEqual(size, (WEB_ROOT / (name + {"br": ".br", "gzip": ".gz", None: ""}[sent])).stat().st_size)
        self.assertEqual(head(wasm, "br")[0]["Content-Type"], "application/wasm", "so the browser compiles it as it arrives")

    def test_a_second_visit_with_the_server_stopped_plays(self):
        with serving(WEB_ROOT) as origin:
            page = Page(origin + "index.html")
            self.addCleanup(page.close)
            page.open()
            page.wait_for_lobby()
            deadline = time.monotonic() + 30
            while not page.run("return !!navigator.serviceWorker.controller;"):
                self.assertLess(time.monotonic(), deadline, "the service worker never took the page")
                time.sleep(0.1)
        page.open()  # the server is gone
        dump = page.wait_for_lobby()
        self.assertEqual(dump["level"], 1)
        page.tap(0.5, 0.5)
        page.wait_for("the level to start offline", lambda d: d["state"] == "Game")
        self.assertTrue(page.run("return document.getElementById('splash').hidden;"))

    def test_a_new_build_replaces_the_offline_copy_on_the_next_visit(self):
        site = pathlib.Path(tempfile.mkdtemp(prefix="squad-site-"))
        self.addCleanup(shutil.rmtree, site, ignore_errors=True)
        served = re.compile(r"^(index\.html|sw\.js|manifest\.webmanifest|analytics\.json|icon-\d+\.png"
                            r"|.+\.[0-9a-f]{10}\.[a-z]+)(\.br|\.gz)?$")
        for path in WEB_ROOT.iterdir():
            if served.match(path.name):
                shutil.copy2(path, site / path.name)

        def stylesheet():
            return re.search(r'<link rel="stylesheet" href="([^"]+)">', (site / "index.html").read_text()).group(1)

        def shown_stylesheet():
            return page.run("return document.querySelector('link[rel=stylesheet]').getAttribute('href');")

        old = stylesheet()
        with serving(site) as origin:
            page = Page(origin + "index.html")
            self.addCleanup(page.close)
            page.open()
            page.wait_for_lobby()
            page.until("the service worker to take the page", "return !!navigator.serviceWorker.controller;", 30)
            self.assertIn(old, page.driver.execute_async_script(KEPT_OFFLINE))

            # The next build, with another style, staged over the first as the build does.
            tree = site.with_name(site.name + "-sources")  # the page's sources where the build has them
            self.addCleanup(shutil.rmtree, tree, ignore_errors=True)
            sources = tree / "web" / "page"
            shutil.copytree(HERE.parent / "page", sources)
            shutil.copytree(HERE.parent.parent / "content" / "text", tree / "content" / "text")
            with open(sources / "page.css", "a") as style:
                style.write("#title { letter-spacing: 0.1em; }\n")
            subprocess.run([sys.executable, str(HERE.parent / "tools" / "stage.py"), str(sources), str(WEB_ROOT), str(site)],
                           check=True, stdout=subprocess.DEVNULL)
            new = stylesheet()
            self.assertNotEqual(new, old)

            page.open()  # the visit that finds the new build
            page.wait_for_lobby()
            # Headless Chromium starts the page's update check only about a minute after it asks.
            deadline = time.monotonic() + 180
            while True:
                kept = page.driver.execute_async_script(KEPT_OFFLINE)
                if new in kept and old not in kept:
                    break
                self.assertLess(time.monotonic(), deadline, "the new build never replaced the old offline: %s" % kept)
                time.sleep(0.2)
        page.open()  # the next visit, with the server stopped
        page.wait_for_lobby()
        self.assertEqual(shown_stylesheet(), new, "the new build plays offline")
        page.tap(0.5, 0.5)
        page.wait_for("the level to start offline", lambda d: d["state"] == "Game")
        self.assertEqual(page.errors(), [])

    def test_a_second_tab_shows_the_card_and_play_moves_to_it(self):
        page = self.page()
        page.open()
        page.wait_for_lobby()
        first = page.driver.current_window_handle
        page.driver.switch_to.new_window("tab")
        page.open()
        deadline = time.monotonic() + 20
        while page.run("return document.getElementById('elsewhere').hidden;"):
            self.assertLess(time.monotonic(), deadline, "the second tab never showed the card")
            time.sleep(0.1)
        self.assertIn("open in another tab", page.run("return document.getElementById('elsewhere').textContent;"))
        time.sleep(1.0)
        self.assertIsNone(page.dump(), "the second tab runs no game while the first plays")

        page.run("document.getElementById('play-here').click();")
        page.wait_for_lobby()
        self.assertTrue(page.run("return document.getElementById('elsewhere').hidden;"))
        page.driver.switch_to.window(first)
        self.assertFalse(page.run("return document.getElementById('elsewhere').hidden;"), "the first tab shows the card now")
        stopped = page.dump()["time"]
        time.sleep(0.5)
        self.assertEqual(page.dump()["time"], stopped, "and its game stands still")
        self.assertEqual(page.stored_item()["LevelProgression"], 1, "having saved when it let go")
        self.assertEqual(page.errors(), [])

    def test_the_card_speaks_the_browsers_language(self):
        for language, table in (("zh-CN", "zh"), ("en-GB", "en")):
            texts = json.loads((HERE.parent.parent / "content" / "text" / (table + ".json")).read_text())["texts"]
            with self.subTest(language=language):
                page = Page(self.url, language=language)
                try:
                    page.open()
                    page.wait_for_lobby()
                    page.driver.switch_to.new_window("tab")
                    page.open()
                    page.until("the card", "return !document.getElementById('elsewhere').hidden;")
                    shown = page.run("return [document.querySelector('#elsewhere p').textContent,"
                                     " document.getElementById('play-here').textContent];")
                    self.assertEqual(shown, [texts["page.elsewhere"], texts["page.playHere"]])
                finally:
                    page.close()

    def test_a_stale_tab_never_writes_an_older_save(self):
        page = self.page(NO_WEB_LOCKS)
        page.open()
        page.wait_for_lobby()
        first = page.driver.current_window_handle
        page.driver.switch_to.new_window("tab")
        page.open()
        page.wait_for_lobby()
        second = page.driver.current_window_handle
        page.driver.switch_to.window(first)
        page.run(SET_VISIBILITY, True)  # the first tab saves
        page.run(SET_VISIBILITY, False)
        self.assertGreater(page.stored_item()["_saveGeneration"], 0)
        page.run("const s = JSON.parse(localStorage.getItem('squad')); s.LevelProgression = 2; s._saveGeneration++;"
                 " localStorage.setItem('squad', JSON.stringify(s));")  # as if it won a level and saved again
        newer = page.stored_item()
        page.driver.switch_to.window(second)
        page.run(SET_VISIBILITY, True)  # the second tab, on data of generation 0, tries to save
        page.run(SET_VISIBILITY, False)
        self.assertEqual(page.stored_item(), newer, "the older save did not replace the newer one")
        self.assertTrue([l for l in page.console_lines() if "holds a newer save" in l["message"]], "it says why")
        page.wait_game_time(0.3)
        page.driver.refresh()
        self.assertEqual(page.wait_for_lobby()["level"], 2, "a reload plays the newest save")

    def test_each_sdk_gets_the_levels_events_with_the_level(self):
        with serving(WEB_ROOT, {"/analytics.json": TEST_ANALYTICS_KEYS}) as origin:
            page = Page(origin + "index.html", CATCH_GAMEANALYTICS)
            self.addCleanup(page.close)
            page.open()
            page.wait_for_lobby()
            page.tap(0.5, 0.5)
            page.wait_for("the level to start", lambda d: d["state"] == "Game")

            def made():
                return {(r["service"], r["event"], r["params"]["level"]) for r in page.run("return Module.squadAnalytics();")
                        if "level" in r["params"] and r["service"] in ("GameAnalytics", "Firebase Analytics")}

            started = {("GameAnalytics", "hc_level_started", 1), ("Firebase Analytics", "hc_level_started", 1)}
            deadline = time.monotonic() + 20
            while not started <= made():
                self.assertLess(time.monotonic(), deadline, "the game made no hc_level_started: %s" % made())
                time.sleep(0.1)
            wanted = made()

            def sent():
                found = set()
                for entry in page.run("return (window.dataLayer || []).map((e) => Array.from(e));"):
                    if len(entry) >= 3 and entry[0] == "event" and isinstance(entry[2], dict) and "level" in entry[2]:
                        found.add(("Firebase Analytics", entry[1], entry[2]["level"]))
                for post in page.run("return window.squadGameAnalyticsPosts;"):
                    if post["url"].endswith("/events"):
                        for event in json.loads(post["body"]):
                            fields = event.get("custom_fields", {})
                            if event.get("category") == "design" and "level" in fields:
                                found.add(("GameAnalytics", event["event_id"], fields["level"]))
                return found

            deadline = time.monotonic() + 30  # GameAnalytics sends its queue every 8 s
            while not wanted <= sent():
                self.assertLess(time.monotonic(), deadline, "missing from the SDKs: %s" % (wanted - sent()))
                time.sleep(0.25)
            self.assertTrue(page.run("return !!document.querySelector('script[src*=\"gtag/js\"]');"),
                            "Firebase Analytics adds its own tag script")

    def test_a_host_pause_freezes_the_game_and_mutes_it_and_resume_goes_on(self):
        page = self.page(TRACK_SOUNDING + HEAR_THE_HOST_EVENTS)
        page.open()
        page.wait_for_lobby()
        page.tap(0.5, 0.5)
        page.wait_for("the level to start", lambda d: d["state"] == "Game")
        page.wait_game_time(0.5)
        self.assertEqual(page.run("return window.heard;"), ["loaded", "playstart"])

        sounding = "return window.squadSounding.size;"
        self.assertGreater(page.run(sounding), 0, "the level's music plays")
        page.run("squadHost.pause(); squadHost.mute();")
        paused, paused_at = page.dump(), page.clock()
        time.sleep(0.5)
        self.assertEqual(page.run(sounding), 0, "an ad break is silent")
        self.assertEqual(page.dump()["time"], paused["time"], "no game time passes")
        self.assertEqual(page.dump()["runner"], paused["runner"])
        self.assertEqual(page.stored_item()["LevelProgression"], 1, "the pause saved")
        self.assertNoTimeMadeUp(page, paused["time"], paused_at, lambda: page.run("squadHost.resume();"))
        page.wait_game_time(0.3)
        self.assertEqual(page.run(sounding), 0, "still muted after the resume")
        page.run("squadHost.unmute();")
        page.until("the music to come back", sounding)
        self.assertEqual(page.run("return squadHost.state;"),
                         {"loaded": True, "playing": True, "paused": False, "muted": False})
        self.assertEqual(page.errors(), [])

    def test_the_game_speaks_the_browsers_language_and_the_settings_switch_it(self):
        for language, level, lang in (("en-US", "Level 1", "en"), ("zh-CN", "关卡 1", "zh")):
            with self.subTest(language=language):
                page = Page(self.url, language=language)
                try:
                    page.open()
                    self.assertEqual(page.run("return navigator.language;"), language)
                    dump = page.wait_for_lobby()
                    self.assertEqual((dump["language"], dump["labels"]["lobby.level"]), (lang, level))
                    self.assertEqual(page.run("return document.documentElement.lang;"), lang)
                    self.assertEqual(page.run("return Module.squadText('lobby.tapToStart');"),
                                     {"en": "Tap to start", "zh": "点击开始"}[lang])
                    self.assertEqual(page.run("return document.getElementById('play-here').textContent;"),
                                     {"en": "Play here", "zh": "在这里玩"}[lang], "the page's own card too")
                    self.assertEqual(page.errors(), [])
                finally:
                    page.close()

        page = self.page(language="en-US")
        page.open()
        page.wait_for_lobby()
        page.tap(*page.run("return Module.squadElementCenter('SettingsButton');"))
        page.wait_for("the settings", lambda d: d["shown"]["settings"])
        page.tap(*page.run("return Module.squadElementCenter('LanguageButton');"))
        dump = page.wait_for("Chinese", lambda d: d["language"] == "zh")
        self.assertEqual(dump["labels"]["lobby.level"], "关卡 1")
        self.assertEqual(page.run("return document.documentElement.lang;"), "zh")
        self.assertEqual(json.loads(page.stored_item()["Language"]), {"Language": "zh"})
        self.assertEqual(page.run("return document.getElementById('play-here').textContent;"), "在这里玩")
        page.driver.refresh()
        dump = page.wait_for_lobby()
        self.assertEqual(dump["language"], "zh", "the choice outlasts a reload in an English browser")
        self.assertEqual(page.errors(), [])

        # Before any game runs, the page's own message speaks the browser's language.
        page = self.page(NO_WEBGL2, language="zh-CN")
        page.open()
        time.sleep(0.5)
        message = page.run("const m = document.getElementById('message'); return m.hidden ? '' : m.textContent;")
        self.assertIn("此浏览器无法显示游戏", message)
        self.assertEqual(page.run("return document.documentElement.lang;"), "zh")

    # A tall phone, a short one and a phone held sideways (the game letterboxed).
    SCREENS = [PHONE, {"width": 360, "height": 640, "deviceScaleFactor": 2, "mobile": True},
               {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True}]
    CELL_MARGIN = 24  # CSS px between a cell's centre and the game's edge: clear of the edge swipes
    MERGE_BUZZ = [20, 40, 30]

    TRACK_TRIES = 3

    def arena_page(self, screen, vibration=True):
        """Level 2 from level 1's win (no tutorial), the runner steered by the game's own player to
        the arena, the view settled over it; every navigator.vibrate call is kept."""
        save = json.loads((HERE / "save_after_level1.json").read_text())
        if not vibration:
            save["AudioSettings"] = json.dumps({"MusicOn": True, "SoundFXOn": True, "VibrationOn": False})
        for _ in range(self.TRACK_TRIES):
            page = self.page("if (!sessionStorage.getItem('seeded')) {"
                             " localStorage.setItem('squad', %s); sessionStorage.setItem('seeded', '1'); }\n%s"
                             % (json.dumps(json.dumps(save)), RECORD_VIBRATIONS), screen=screen)
            page.open()
            page.wait_for_lobby()
            # Sideways the turn card covers the game; the letterboxed game under it is framed alike.
            page.run("document.getElementById('turn').style.display = 'none';")
            page.tap(0.5, 0.3)
            page.wait_for("the level to start", lambda d: d["state"] == "Game")
            self.assertTrue(page.run("return Module.squadAutopilot(true);"))
            # The autopilot only steers; it is taken off as soon as the squad stands in the arena.
            dump = page.wait_for("the arena", lambda d: d["shown"]["strength"] or d["shown"]["fight"]
                                 or d["state"] == "Finish", seconds=240)
            if dump["state"] != "Finish":
                break
            # On a loaded machine frames come seldom enough for the autopilot to lose the squad on
            # the track; that says nothing about the arena, so the level starts again afresh.
            page.close()
        else:
            self.fail("the autopilot lost the squad on the track %d times" % self.TRACK_TRIES)
        page.run("Module.squadAutopilot(false);")
        page.wait_for("the fight button", lambda d: d["shown"]["fight"])
        page.wait_game_time(1.0)
        return page

    def test_every_cell_sits_inside_the_screen_and_a_drop_on_a_soldiers_chest_merges_and_buzzes(self):
        for screen, vibration in zip(self.SCREENS, [True, False, True]):
            with self.subTest(screen="%dx%d" % (screen["width"], screen["height"]), vibration=vibration):
                page = self.arena_page(screen, vibration)
                left, top, width, height = page.game_rect()
                self.assertLessEqual(left + width, screen["width"] + 0.5)
                dump = page.dump()
                names = ["cell.%d" % i for i in range(len(dump["cells"]))]
                names += ["enemyCell.%d" % i for i in range(len(dump["enemyCells"]))]
                self.assertEqual(len(names), 25)
                for name in names:
                    x, y = page.point_on_page(name)
                    self.assertGreaterEqual(min(x - left, left + width - x, y - top, top + height - y),
                                            self.CELL_MARGIN, name)
                # The front row's cells 3 and 4 hold Th_Red; the finger lets go on cell 4's soldier's
                # chest, over the floor behind its cell.
                grades = [cell["grade"] for cell in dump["cells"]]
                self.assertEqual(grades[3:5], ["Th_Red", "Th_Red"])
                page.run("window.squadVibrations = [];")
                page.drag_on_page(page.point_on_page("cell.3"), page.point_on_page("chest.4"))
                merged = page.wait_for("the merge", lambda d: d["cells"][4]["grade"] == "Th_Green", seconds=5)
                self.assertEqual(merged["cells"][3]["state"], "Empty")
                buzzes = page.run("return window.squadVibrations;")
                if vibration:
                    self.assertEqual(buzzes, [self.MERGE_BUZZ], "the merge buzzes")
                else:
                    self.assertEqual(buzzes, [], "the switch is off: nothing buzzes")
                page.screenshot_colours("arena-%dx%d" % (screen["width"], screen["height"]))
                self.assertEqual(page.errors(), [])

    def test_a_phone_held_sideways_is_asked_to_turn_and_tablets_and_desktops_keep_the_letterbox(self):
        sideways = {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True}
        cases = [("a phone held sideways", sideways, True, True),
                 ("a phone held upright", PHONE, True, False),
                 ("a tablet held sideways", {"width": 1180, "height": 820, "deviceScaleFactor": 2, "mobile": True},
                  True, False),
                 ("a desktop browser", {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False},
                  False, False)]
        card_shown = "return getComputedStyle(document.getElementById('turn')).display !== 'none';"
        card_text = "return document.getElementById('turn').innerText.trim();"
        for what, screen, touch, asked in cases:
            with self.subTest(what):
                page = self.page(language="en-US", screen=screen, touch=touch)
                page.open()
                page.wait_for_lobby()
                self.assertEqual(page.run(card_shown), asked)
                if asked:
                    self.assertEqual(page.run(card_text), "Turn your phone upright to play.")
                self.assertEqual(page.errors(), [])
        page = self.page(language="zh-CN", screen=sideways)
        page.open()
        page.wait_for_lobby()
        self.assertTrue(page.run(card_shown))
        self.assertEqual(page.run(card_text), "请把手机竖过来玩。", "the card speaks the game's language")
        page.screenshot_colours("turn-card")
        self.assertEqual(page.errors(), [])


def main():
    if not (WEB_ROOT / "index.html").exists() or not (WEB_ROOT / "squad.wasm").exists():
        print("browser tests skipped: no web build in %s (make web builds it)" % WEB_ROOT)
        return SKIPPED
    try:
        import selenium  # noqa: F401
    except ImportError:
        print("browser tests skipped: python3-selenium is missing (scripts/bootstrap installs it)")
        return SKIPPED
    if not (os.access(CHROMIUM, os.X_OK) and os.access(CHROMEDRIVER, os.X_OK)):
        print("browser tests skipped: chromium or chromium-driver is missing (scripts/bootstrap installs them)")
        return SKIPPED
    with serving(WEB_ROOT) as url:
        WebGame.url = url + "index.html"
        result = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[2:], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
