#!/usr/bin/python3
"""The browser edition in Debian's headless Chromium, driven with real mouse and key events:

  first frame   the time from navigation to the first frame with a cold profile (target 300 ms)
  idle          on the title and in play the page wakes for the pictures the game shows (the
                backdrop's drift, 31 a second), not for the browser's 60 repaints; the CPU the
                browser's processes take there, and a floor page's beside it, printed
  play          Puzzle, the intro, level 1's winning path clicked cell by cell, a right click,
                the Complete banner; the sound context runs after the first click
  touch         in a phone's viewport the canvas takes the largest crisp size; a tap starts
                Puzzle, a drag draws level 1's winning path and a tap on Flip wins it; the
                page's buttons press the keys a touch player cannot type
  progress      after a reload the panel shows level 1 solved; after a browser restart the
                stored progress file still holds it; a damaged stored file is kept aside and
                the game starts
  two tabs      two pages of one browser win a level each, each knowing nothing of the other's
                win; after a reload both are solved
  other files   a save stores what this page changed and removes what it removed, and no more:
                a file only another page made, or changed since this page read it, stays
  editor        the boards slowest to decide and rate, each opened by its link: the verdict comes
                from the solver's Web Worker, and no frame and no task of the page takes 50 ms
  links         #<code> opens the editor with that board; the page control copies a link
  paste         Ctrl+V and the Paste button put a code from the clipboard into the code box
  keys          every key of the game's key list (src/input/keys.h), pressed in the page,
                reaches the game's key table as its symbol; M mutes and P plays the design
  Esc           ends the game: a plain end screen whose Play again starts it anew
  page          the game's name and how to play; before the game has loaded a loading
                indicator, and every page control is safe to press; after it, the indicator
                has shown the whole program come
  offline       the page is installable (its manifest, icons and service worker); after the first
                visit, with the server stopped, a reload loads the game and a tap on Puzzle
                starts it; a new version of the site replaces the kept one on the next visit,
                and that one then loads with no server
  golden        the golden frames' session, stepped frame by frame, against the desktop's frames

  browser_test.py SITE GOLDEN_BUILD DESKTOP_SHOTS FRAMES_TXT LEVEL_TOOL ASSETS
"""

import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import numpy
from PIL import Image

import devtools

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import screen_places  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "bench"))
import web_idle_cpu  # noqa: E402

SCREEN_W, SCREEN_H = screen_places.WINDOW
CELL = screen_places.CELL
PUZZLE = screen_places.centre("PuzzleHit")
LEVELS = screen_places.centre("LevelsButton")
CLEAR = screen_places.centre("ClearCodeButton")
PASTE = screen_places.centre("PasteCodeButton")
CODE_TO_LEVEL = screen_places.centre("CodeToLevelArrow")


def sheet_part(pixels, keyed, name, width=None):
    """A picture of a sheet as sheet() gives it, or its first `width` columns."""
    _, x, y, w, h = screen_places.picture(name)
    w = w if width is None else width
    return pixels[y:y + h, x:x + w], keyed[y:y + h, x:x + w]
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_until(page, expression, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if page.evaluate(expression):
            return True
        time.sleep(0.05)
    return False


# ---- pictures --------------------------------------------------------------------------------

def canvas_pixels(page):
    """The canvas as a height x width x 3 array of its 8-bit colours."""
    data = page.evaluate("""(function() {
        var d = document.getElementById('screen').getContext('2d').getImageData(0, 0, %d, %d).data;
        var s = '';
        for (var i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
        return btoa(s);
    })()""" % (SCREEN_W, SCREEN_H))
    rgba = numpy.frombuffer(base64.b64decode(data), dtype=numpy.uint8).reshape(SCREEN_H, SCREEN_W, 4)
    return rgba[:, :, :3].astype(int)


def to565(rgb):
    """Colours as the desktop's 16-bit screen holds them: 5 bits red, 6 green, 5 blue."""
    return numpy.stack([rgb[..., 0] >> 3, rgb[..., 1] >> 2, rgb[..., 2] >> 3], axis=-1)


def screen_hash(rgb):
    """The golden frames' hash: FNV-1a over the 16-bit pixels, little-endian, row by row."""
    c = to565(rgb)
    values = (c[..., 0] << 11) | (c[..., 1] << 5) | c[..., 2]
    h = 1469598103934665603
    for byte in values.astype("<u2").tobytes():
        h = ((h ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % h


def sheet(assets, name):
    """A sheet's colours and its keyed (pure green) mask."""
    rgb = numpy.array(Image.open(os.path.join(assets, "sheets", name + ".bmp")).convert("RGB")).astype(int)
    keyed = (rgb[..., 0] == 0) & (rgb[..., 1] == 255) & (rgb[..., 2] == 0)
    return rgb, keyed


def shows_picture(screen, picture, keyed, x, y):
    """Whether every unkeyed pixel of the picture is on screen at (x, y), at the screen's depth."""
    h, w = keyed.shape
    drawn = to565(screen[y:y + h, x:x + w])[~keyed]
    wanted = to565(picture)[~keyed]
    return bool((drawn == wanted).all())


# ---- real input ------------------------------------------------------------------------------

class Mouse:
    """Real mouse events at the page position of a window pixel: the middle of its square at the
    canvas's scale, so that the game must map it back exactly."""

    def __init__(self, page):
        self.page = page
        box = page.evaluate("(function() { var r = document.getElementById('screen').getBoundingClientRect();"
                            " return [r.left, r.top, r.width]; })()")
        self.left, self.top, self.scale = box[0], box[1], box[2] / SCREEN_W
        self.x = self.y = 0
        self.held = False

    def page_point(self, x, y):
        return self.left + (x + 0.5) * self.scale, self.top + (y + 0.5) * self.scale

    def _send(self, kind, button="none", buttons=0, count=0):
        px, py = self.page_point(self.x, self.y)
        self.page.call("Input.dispatchMouseEvent", type=kind, x=px, y=py, button=button,
                       buttons=buttons, clickCount=count)

    def move(self, x, y, drag=False):
        self.x, self.y = x, y
        self._send("mouseMoved", "left" if drag else "none", 1 if drag else 0)

    def press(self):
        self._send("mousePressed", "left", 1, 1)
        self.held = True

    def release(self):
        if self.held:
            self._send("mouseReleased", "left", 0, 1)
            self.held = False

    def click(self, x, y):
        self.release()
        self.move(x, y)
        self.press()
        self.release()

    def right_click(self):
        self.release()
        self._send("mousePressed", "right", 2, 1)
        self._send("mouseReleased", "right", 0, 1)


def press_ctrl_v(page):
    """Ctrl+V as a keyboard makes it: Ctrl down, V down with the paste command, both up."""
    page.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Control", code="ControlLeft",
              windowsVirtualKeyCode=17, modifiers=2)
    page.call("Input.dispatchKeyEvent", type="rawKeyDown", key="v", code="KeyV",
              windowsVirtualKeyCode=86, modifiers=2, commands=["paste"])
    page.call("Input.dispatchKeyEvent", type="keyUp", key="v", code="KeyV", windowsVirtualKeyCode=86, modifiers=2)
    page.call("Input.dispatchKeyEvent", type="keyUp", key="Control", code="ControlLeft", windowsVirtualKeyCode=17)


# ---- keys ----------------------------------------------------------------------------------------

# How a keyboard sends each key of the game's list: DOM key, code, key code and location.
DOM_KEYS = dict({
    "BACKSPACE": ("Backspace", "Backspace", 8, 0), "RETURN": ("Enter", "Enter", 13, 0),
    "ESCAPE": ("Escape", "Escape", 27, 0), "SPACE": (" ", "Space", 32, 0),
    "KP_ENTER": ("Enter", "NumpadEnter", 13, 3), "F1": ("F1", "F1", 112, 0), "F2": ("F2", "F2", 113, 0),
    "LCTRL": ("Control", "ControlLeft", 17, 1), "TAB": ("Tab", "Tab", 9, 0),
    "UP": ("ArrowUp", "ArrowUp", 38, 0), "DOWN": ("ArrowDown", "ArrowDown", 40, 0),
    "LEFT": ("ArrowLeft", "ArrowLeft", 37, 0), "RIGHT": ("ArrowRight", "ArrowRight", 39, 0),
    "LSHIFT": ("Shift", "ShiftLeft", 16, 1), "RSHIFT": ("Shift", "ShiftRight", 16, 2),
}, **{str(d): (str(d), "Digit%d" % d, 48 + d, 0) for d in range(10)},
   **{c: (c, "Key" + c.upper(), ord(c.upper()), 0) for c in "abcdefghijklmnopqrstuvwxyz"})


def key_list():
    """The game's key list as (library name, game symbol), read from its header."""
    header = open(os.path.join(os.path.dirname(__file__), "..", "..", "src", "input", "keys.h")).read()
    values = {name: int(value) for name, value in re.findall(r"\b(Key\w+) = (\d+)", header)}
    keys = re.findall(r"KEY\((\w+), GameKey::(Key\w+)\)", header[header.index("#define VELMORA_KEYS"):])
    return [(name, values[symbol]) for name, symbol in keys]


def press_key(page, name, down):
    key, code, key_code, location = DOM_KEYS[name]
    sides = {"location": location} if location in (1, 2) else {"isKeypad": location == 3}
    page.call("Input.dispatchKeyEvent", type="rawKeyDown" if down else "keyUp", key=key, code=code,
              windowsVirtualKeyCode=key_code, **sides)


def every_key_reaches_the_game(browser, golden_server):
    """Each key of the list pressed and released through the page's own events, in the golden
    page, whose program has the page's event pump and can show the game's key table."""
    page = browser.page
    reload_page(page, golden_server.url("golden.html"))
    page.evaluate("document.getElementById('screen').focus()")
    keys = key_list()
    check(len(keys) >= 24, "the key list is read (%d keys)" % len(keys))
    for name, symbol in keys:
        if name not in DOM_KEYS:
            check(False, "the test knows how a keyboard sends %s" % name)
            continue
        press_key(page, name, True)
        page.evaluate("Module._goldenFrames(1)")
        held = page.evaluate("Module._goldenKeyHeld(%d)" % symbol)
        press_key(page, name, False)
        page.evaluate("Module._goldenFrames(1)")
        released = not page.evaluate("Module._goldenKeyHeld(%d)" % symbol)
        check(held and released, "the %s key reaches the game as %d" % (name, symbol))


def tap_key(page, name):
    """A key pressed and released a frame or two apart."""
    press_key(page, name, True)
    time.sleep(0.04)
    press_key(page, name, False)
    time.sleep(0.06)


def keyboard_wins_level_one(tool, server, code):
    """Level 1 won from the title with key events alone, in a browser of its own (nothing
    stored yet), no pointer event sent at all; Tab keeps the canvas focused."""
    browser = devtools.Browser(800, 900)
    try:
        page = browser.page
        reload_page(page, server.url("index.html"))
        page.evaluate("document.getElementById('screen').focus()")
        tap_key(page, "TAB")
        check(page.evaluate("document.activeElement === document.getElementById('screen')"),
              "Tab keeps the canvas focused while the game has the keys")
        tap_key(page, "DOWN")  # the focus shows on Puzzle
        tap_key(page, "RETURN")
        time.sleep(0.1)
        tap_key(page, "SPACE")  # the intro ends
        tap_key(page, "UP")  # the cursor shows on (1, 1)
        x, y = 1, 1
        path = winning_path(tool, code)
        for to_x, to_y in path:
            while x != to_x:
                tap_key(page, "RIGHT" if to_x > x else "LEFT")
                x += 1 if to_x > x else -1
            while y != to_y:
                tap_key(page, "DOWN" if to_y > y else "UP")
                y += 1 if to_y > y else -1
            tap_key(page, "SPACE")
        tap_key(page, "f")
        stored = "FS.analyzePath('/velmora/velmora.cfg').exists && FS.readFile('/velmora/velmora.cfg', {encoding: 'utf8'})"
        check(wait_until(page, "(%s || '').split('\\n')[0] === '3 %d'" % (stored, len(path)), 6),
              "level 1 is won by keys alone and stored solved")
    finally:
        browser.close()


def m_mutes_and_p_plays_the_design(page, codes):
    """M turns the sound off, stored beside the progress; P in the editor plays the board."""
    reload_page(page)
    page.evaluate("document.getElementById('screen').focus()")
    settings = "/velmora/velmora-settings.cfg"
    for muted in (1, 0):
        for down in (True, False):
            press_key(page, "m", down)
        check(wait_until(page, "FS.analyzePath('%s').exists && FS.readFile('%s', {encoding: 'utf8'})"
                               ".indexOf('mute %d') >= 0" % (settings, settings, muted), 3),
              "M turns the sound %s" % ("off" if muted else "on again"))
    page.call("Runtime.evaluate", expression="location.hash = '#%s'" % codes[0])
    check(wait_until(page, "Module.ccall('webBoardCode', 'string', [], []) === '%s'" % codes[0], 3),
          "the link opens the editor")
    press_key(page, "p", True)
    time.sleep(0.1)
    press_key(page, "p", False)
    check(wait_until(page, "Module.ccall('webBoardCode', 'string', [], []) === ''", 3), "P plays the editor's board")


# ---- the level ---------------------------------------------------------------------------------

def grid_origin(code):
    """Window position of cell (0, 0) of a code's board, frame included, centred as the game does."""
    lines = [int(code[10 * i:10 * i + 10][::-1]) for i in range(3)]
    data = b"".join(v.to_bytes(4, "little") for v in lines)
    width = min(data[10] & 0x0F, 8) + 2
    height = min(data[10] >> 4, 8) + 2
    centre_x, centre_y = screen_places.point("GridCentre")
    return centre_x - CELL * width // 2, centre_y - CELL * height // 2


def winning_path(tool, code):
    out = subprocess.run([tool, "solve", code], check=True, capture_output=True, text=True).stdout
    found = re.search(r"path=([0-9,;]+)", out)
    return [tuple(int(v) for v in point.split(",")) for point in found.group(1).split(";")]


# ---- the stages --------------------------------------------------------------------------------

FIRST_FRAME_PROBE = """
    (function() {
        Object.defineProperty(window, 'Module', {configurable: true, set: function(m) {
            m.onRuntimeInitialized = function() { window.velmoraInit = performance.now(); };
            Object.defineProperty(window, 'Module', {value: m, writable: true});
        }});
        var put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function() {
            put.apply(this, arguments);
            if (window.velmoraFirstFrame === undefined && Module.calledRun && this.canvas === Module.canvas) {
                window.velmoraFirstFrame = performance.now();
            }
        };
    })();"""


def first_frame(server):
    """Time from navigation to the first frame on the game's canvas, each try in a new
    browser with a new profile, so nothing is cached. The time is reported against its target
    of 300 ms; other work on the machine can slow any one try, so the best of three counts, and
    only a page that takes more than a second fails."""
    times = []
    for attempt in range(3):
        browser = devtools.Browser(800, 900)
        try:
            page = browser.page
            page.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME_PROBE)
            page.call("Page.navigate", url=server.url("index.html"))
            if wait_until(page, "window.velmoraFirstFrame !== undefined"):
                times.append(page.evaluate("window.velmoraFirstFrame"))
                loaded = page.evaluate("performance.getEntriesByName(new URL('velmora.wasm', location).href)[0].responseEnd")
                print("      first frame %.0f ms after navigation (the wasm loaded at %.0f ms, the runtime was"
                      " ready at %.0f ms)" % (times[-1], loaded, page.evaluate("window.velmoraInit")))
        finally:
            browser.close()
        if times and times[-1] < 300:
            break
    best = min(times) if times else None
    if best is not None:
        print("      first frame: best %.0f ms of %d cold starts, target 300 ms%s"
              % (best, len(times), "" if best < 300 else " MISSED"))
    check(best is not None and best < 1000, "the first frame comes within a second of navigation")


# Every wake-up of the page by a timer or a repaint, and every picture put on the game's canvas.
WAKE_PROBE = """
    window.wakes = 0;
    window.pictures = 0;
    var request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = function(callback) {
        return request(function(time) { window.wakes++; callback(time); });
    };
    var later = window.setTimeout.bind(window);
    window.setTimeout = function(callback, wait) {
        return later(function() { window.wakes++; callback.apply(this, arguments); }, wait);
    };
    var put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function() {
        if (this.canvas.id === 'screen') {
            window.pictures++;
        }
        return put.apply(this, arguments);
    };"""
IDLE_SECONDS = 10  # of each scene's CPU figure; bench/web_idle_cpu.py takes the median of longer runs


def idle(server):
    """Over three seconds of each scene, the page's wake-ups against the pictures it shows; then
    the CPU figures, printed only: one short run on a busy machine is too rough to hold."""
    for scene in ("title", "play"):
        browser = devtools.Browser(800, 900)
        try:
            page = browser.page
            page.call("Page.addScriptToEvaluateOnNewDocument", source=WAKE_PROBE)
            web_idle_cpu.open_scene(browser, server.url("index.html"), scene)
            wait_until(page, "typeof Module !== 'undefined' && Module.calledRun === true")
            time.sleep(0.5)
            page.evaluate("window.wakes = 0; window.pictures = 0")
            time.sleep(3)
            wakes, pictures = page.evaluate("[window.wakes, window.pictures]")
            print("      %s: %.1f wake-ups and %.1f pictures a second" % (scene, wakes / 3, pictures / 3))
            check(pictures >= 60, "in %s the backdrop drifts (%d pictures in 3 s)" % (scene, pictures))
            check(wakes <= 1.1 * pictures + 3, "in %s the page wakes only for the pictures it shows"
                  " (%d wake-ups for %d pictures)" % (scene, wakes, pictures))
        finally:
            browser.close()
    floors = web_idle_cpu.floor_server()
    try:
        for scene in ("title", "play"):
            game, floor = web_idle_cpu.scene_shares(server, floors, scene, IDLE_SECONDS, 1)
            print("      idle CPU in %s over %d s: game %.1f%%, floor page %.1f%% of a core (ratio %.2f, target 1.2)"
                  % (scene, IDLE_SECONDS, game[0], floor[0], game[0] / floor[0]))
    finally:
        floors.close()


def play_level_one(page, assets, tool, code):
    backdrop, backdrop_keyed = sheet(assets, "backdrop")
    check(shows_picture(canvas_pixels(page), *sheet_part(backdrop, backdrop_keyed, "BackdropPuzzle"),
                        *screen_places.point("PuzzlePicture")),
          "the menu shows its Puzzle button")
    icon = page.evaluate("document.querySelector('link[rel~=\"icon\"]').href")
    icon = Image.open(io.BytesIO(base64.b64decode(icon.split(",", 1)[1]))).convert("RGBA")
    wanted, wanted_keyed = sheet(assets, "icon")
    drawn = numpy.array(icon).astype(int)
    check(icon.size == (32, 32) and (drawn[..., 3] == 0).tolist() == wanted_keyed.tolist()
          and (to565(drawn[..., :3])[~wanted_keyed] == to565(wanted)[~wanted_keyed]).all(),
          "the window icon is the page's icon")
    check(page.evaluate("SDL.audioContext.state") != "running", "sound waits for the first click")
    mouse = Mouse(page)
    check(mouse.scale >= 2 and mouse.scale == int(mouse.scale), "the canvas is scaled by a whole factor (%s)" % mouse.scale)
    check(page.evaluate("getComputedStyle(document.getElementById('screen')).imageRendering") == "pixelated",
          "the canvas is drawn with nearest-neighbour sampling")
    mouse.click(*PUZZLE)  # the menu's Puzzle button
    check(wait_until(page, "SDL.audioContext.state === 'running'", 5), "sound runs after the first click")
    check(wait_until(page, "SDL.audios.filter(function(a) { return a && a.webAudio && a.webAudio.decodedBuffer; }).length === 10"),
          "all ten sounds are decoded")
    # The intro takes 120 frames; its sounds play over the Puzzle button's.
    playing, levels = 0, set()
    deadline = time.time() + 2.3
    while time.time() < deadline:
        gains = page.evaluate("SDL.channels.filter(function(c) { return c.audio && c.audio.webAudioGainNode; })"
                              ".map(function(c) { return c.audio.webAudioGainNode.gain.value; })")
        playing = max(playing, len(gains))
        levels.update(gains)
        time.sleep(0.03)
    check(playing >= 2, "sounds play over each other (%d at once)" % playing)
    check(levels and all(abs(level - 2 ** 0.5) < 1e-3 for level in levels),
          "mono sounds make up for the panner's 3 dB (gains %s)" % sorted(levels))
    ox, oy = grid_origin(code)
    path = winning_path(tool, code)
    def cell(x, y):
        return ox + CELL * x + CELL // 2, oy + CELL * y + CELL // 2

    # The first cell plays its click once the intro is over; a click before that does nothing,
    # so on a slow machine it is made again. The sounds are loaded in SoundId order, after the
    # emulation's empty entry 0.
    clicked = False
    for attempt in range(10):
        mouse.click(*cell(*path[0]))
        clicked = wait_until(page, "SDL.channels.some(function(c) {"
                                   " return c.audio && c.audio.resource === SDL.audios[6]; })", 0.3)
        if clicked:
            break
    check(clicked, "the path's first cell plays its click")
    for x, y in path[1:]:
        time.sleep(0.06)
        mouse.click(*cell(x, y))
    time.sleep(0.06)
    mouse.right_click()
    # The flips, the clears and the banner's fade take about 1.6 s; 2 s after the verdict the
    # level panel opens over the banner.
    ui, ui_keyed = sheet(assets, "ui")
    deadline = time.time() + 6
    shown = False
    while not shown and time.time() < deadline:
        shown = shows_picture(canvas_pixels(page), *sheet_part(ui, ui_keyed, "UiComplete"),
                            *screen_places.point("CompleteBanner"))
        time.sleep(0.05)
    check(shown, "level 1's winning path shows the Complete banner")
    stored = page.evaluate("FS.readFile('/velmora/velmora.cfg', {encoding: 'utf8'})")
    check(stored.split("\n")[0] == "3 %d" % len(path), "the progress file holds level 1 solved")
    return path


class Finger:
    """One finger on a touch screen, at the page position of a window pixel."""

    def __init__(self, page):
        self.page = page
        self.mouse = Mouse(page)

    def _send(self, kind, x=None, y=None):
        points = [] if x is None else [dict(zip(("x", "y"), self.mouse.page_point(x, y)))]
        self.page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self._send("touchStart", x, y)
        time.sleep(0.05)
        self._send("touchEnd")

    def drag(self, points):
        self._send("touchStart", *points[0])
        for x, y in points[1:]:
            time.sleep(0.06)
            self._send("touchMove", x, y)
        time.sleep(0.06)
        self._send("touchEnd")


def crisp_size(page, ratio):
    """The canvas is a whole number of device pixels a game pixel, the most the width allows,
    from a whole device pixel."""
    left, width, room = page.evaluate("(function() { var r = document.getElementById('screen').getBoundingClientRect();"
                                      " return [r.left * devicePixelRatio, r.width * devicePixelRatio,"
                                      " innerWidth * devicePixelRatio]; })()")
    # Layout keeps positions in 64ths of a CSS pixel; painting puts them on whole device pixels.
    check(abs(width - SCREEN_W * round(width / SCREEN_W)) < 0.05 and abs(left - round(left)) < 0.05
          and width + SCREEN_W > room >= width,
          "at %s device pixels a CSS pixel the canvas takes the largest crisp size (%.3f device pixels"
          " a game pixel, from %.3f)" % (ratio, width / SCREEN_W, left))


def phone(server, assets, tool, code):
    """A phone held upright: 390 x 844 CSS pixels at 3 device pixels each, touch only."""
    browser = devtools.Browser(390, 844)
    try:
        page = browser.page
        page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        reload_page(page, server.url("index.html"))
        crisp_size(page, 3)
        # A phone of another pixel density, where a CSS pixel is no whole number of the device's.
        page.call("Emulation.setDeviceMetricsOverride", width=412, height=915, deviceScaleFactor=2.625, mobile=True)
        time.sleep(0.3)
        crisp_size(page, 2.625)
        page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
        time.sleep(0.3)
        check(page.evaluate("getComputedStyle(document.getElementById('screen')).touchAction") == "none",
              "touches on the canvas neither scroll nor zoom the page")
        backdrop, backdrop_keyed = sheet(assets, "backdrop")
        finger = Finger(page)
        finger.tap(*PUZZLE)  # Puzzle
        time.sleep(0.5)
        check(not shows_picture(canvas_pixels(page), *sheet_part(backdrop, backdrop_keyed, "BackdropPuzzle"),
                        *screen_places.point("PuzzlePicture")),
              "a tap on Puzzle starts the game")
        time.sleep(2.2)  # the intro
        ox, oy = grid_origin(code)
        path = winning_path(tool, code)
        finger.drag([(ox + CELL * x + CELL // 2, oy + CELL * y + CELL // 2) for x, y in path])
        time.sleep(0.1)
        finger.tap(*screen_places.centre("FlipButton"))  # Flip
        ui, ui_keyed = sheet(assets, "ui")
        deadline, shown = time.time() + 6, False
        while not shown and time.time() < deadline:
            shown = shows_picture(canvas_pixels(page), *sheet_part(ui, ui_keyed, "UiComplete"),
                            *screen_places.point("CompleteBanner"))
            time.sleep(0.05)
        check(shown, "a drag along level 1's winning path and a tap on Flip win it")
        # Mute, the page's button for M: the settings file says so.
        check(page.evaluate("(function() { var b = document.querySelector('#bar button[data-keys=\"m\"]');"
                            " if (b) b.click(); return !!b; })()"), "the page has a Mute button")
        check(wait_until(page, "FS.analyzePath('/velmora/velmora-settings.cfg').exists && FS.readFile("
                               "'/velmora/velmora-settings.cfg', {encoding: 'utf8'}).indexOf('mute 1') >= 0", 3),
              "the page's Mute button turns the sound off")
        console = [line for line in page.console() if "exception" in line]
        check(not console, "the phone's page threw nothing: %s" % console)
    finally:
        browser.close()


def win_level(page, tool, code):
    """Plays the code's winning path by clicks, commits it and waits for the Complete banner."""
    mouse = Mouse(page)
    ox, oy = grid_origin(code)
    for x, y in winning_path(tool, code):
        mouse.click(ox + CELL * x + CELL // 2, oy + CELL * y + CELL // 2)
        time.sleep(0.06)
    mouse.right_click()
    ui, ui_keyed = sheet(os.environ["VELMORA_ASSETS"], "ui")
    deadline = time.time() + 6
    while time.time() < deadline:
        if shows_picture(canvas_pixels(page), *sheet_part(ui, ui_keyed, "UiComplete"),
                            *screen_places.point("CompleteBanner")):
            return True
        time.sleep(0.05)
    return False


STORED_PROGRESS = """new Promise(function(done) {
    var request = indexedDB.open('/velmora');
    request.onsuccess = function() {
        var get = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/velmora/velmora.cfg');
        get.onsuccess = function() {
            done(get.result ? new TextDecoder().decode(get.result.contents) : '');
            request.result.close();
        };
    };
})"""


def stored_states(page):
    """The states of the built-in levels in the stored progress file, level 1 first."""
    words = page.evaluate(STORED_PROGRESS, await_promise=True).split()
    states, at = [], 0
    while at + 1 < len(words) and len(states) < 100:
        states.append(int(words[at]))
        at += 2 + 2 * int(words[at + 1])
    return states


def two_tabs(server, tool, codes):
    """Tab A wins level 1; tab B, opened before that, wins level 2; a reload shows both."""
    browser = devtools.Browser(800, 900)
    try:
        a = browser.page
        reload_page(a, server.url("index.html"))
        b = browser.new_page()
        reload_page(b, server.url("index.html"))
        a.call("Page.bringToFront")
        Mouse(a).click(*PUZZLE)  # Puzzle: level 1
        time.sleep(2.3)
        check(win_level(a, tool, codes[0]), "tab A wins level 1")
        deadline = time.time() + 3
        while stored_states(a)[:1] != [3] and time.time() < deadline:
            time.sleep(0.1)
        check(stored_states(a)[:2] == [3, 2], "tab A's win of level 1 is stored (%s)" % stored_states(a)[:3])
        b.call("Page.bringToFront")
        mouse = Mouse(b)
        mouse.click(*PUZZLE)  # Puzzle
        time.sleep(2.3)
        mouse.click(*LEVELS)  # Levels
        time.sleep(1.2)
        mouse.click(*screen_places.centre("PanelLevel2"))  # level 2, beside level 1, which tab B still shows unsolved
        time.sleep(2.3)
        check(win_level(b, tool, codes[1]), "tab B wins level 2")
        time.sleep(0.5)
        reload_page(a)
        states = a.evaluate("FS.readFile('/velmora/velmora.cfg', {encoding: 'utf8'})").split("\n")
        check(stored_states(a)[:2] == [3, 3], "after a reload both tabs' wins are stored (%s)" % stored_states(a)[:3])
        check(states[0].startswith("3 "), "after a reload the page has level 1 solved")
    finally:
        browser.close()


def panel_shows_level_one_solved(page, assets):
    mouse = Mouse(page)
    mouse.click(*PUZZLE)
    time.sleep(2.3)
    mouse.click(*LEVELS)  # Levels
    ui, ui_keyed = sheet(assets, "ui")
    # The button's left column lies left of the number drawn on it; the panel slides in.
    deadline = time.time() + 3
    while time.time() < deadline:
        if shows_picture(canvas_pixels(page), *sheet_part(ui, ui_keyed, "UiLevelButtonSolved", 3),
                         *screen_places.point("PanelRest")):
            return True
        time.sleep(0.05)
    return False


def reload_page(page, url=None):
    """Loads the page anew, also where only its # part changes, and waits until the game runs
    in the new document."""
    def load(method, **params):
        page.events = [event for event in page.events if event["method"] != "Page.loadEventFired"]
        page.call(method, **params)
        page.wait_event("Page.loadEventFired")
    if url:
        load("Page.navigate", url="about:blank")
        load("Page.navigate", url=url)
    else:
        load("Page.reload", ignoreCache=False)
    started = wait_until(page, "typeof Module !== 'undefined' && Module.calledRun === true")
    time.sleep(0.2)
    return started


def board_code(page):
    return page.evaluate("Module.ccall('webBoardCode', 'string', [], [])")


def links_and_paste(browser, server, assets, codes):
    page = browser.page
    reload_page(page, server.url("index.html#31462273410146"))
    check(board_code(page) == "", "a link with a short code opens the menu")
    code = codes[1]
    reload_page(page, server.url("index.html#" + code))
    time.sleep(0.3)
    check(board_code(page) == code, "a #code link opens the editor with that board")
    panel, panel_keyed = sheet(assets, "panel")
    # The code box's left edge, beside its digits and the Clear button.
    check(shows_picture(canvas_pixels(page), *sheet_part(panel, panel_keyed, "PanelCodeBox", 2),
                        *screen_places.point("CodeBox")),
          "the editor's code box is on screen")
    page.call("Runtime.evaluate", expression="location.hash = '#%s'" % codes[0])
    time.sleep(0.2)
    check(board_code(page) == codes[0], "a changed #code opens that board")

    mouse = Mouse(page)
    page.call("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"],
              origin=server.url("")[:-1])
    page.evaluate("document.getElementById('share').click()")
    link = page.evaluate("document.getElementById('link').value")
    check(link == server.url("index.html#" + codes[0]), "the page control shows the board's link")
    copied = page.evaluate("navigator.clipboard.readText()", await_promise=True)
    check(copied == link, "the page control copies the board's link")
    page.evaluate("document.getElementById('copy').click()")
    check(page.evaluate("document.getElementById('link').value") == codes[0], "the Copy code button shows the board's code")
    check(page.evaluate("navigator.clipboard.readText()", await_promise=True) == codes[0],
          "the Copy code button copies the board's code")

    pasted = "the code: %s %s-%s !" % (codes[2][:10], codes[2][10:20], codes[2][20:])
    page.evaluate("navigator.clipboard.writeText(%r)" % pasted, await_promise=True)
    mouse.click(*CLEAR)  # Clear
    time.sleep(0.1)
    page.call("Page.bringToFront")
    page.evaluate("document.getElementById('screen').focus()")
    press_ctrl_v(page)
    time.sleep(0.1)
    mouse.click(*CODE_TO_LEVEL)  # Make code into level
    time.sleep(0.1)
    check(board_code(page) == codes[2], "Ctrl+V pastes the clipboard's code")

    page.evaluate("navigator.clipboard.writeText('%s')" % codes[3], await_promise=True)
    mouse.click(*CLEAR)  # Clear
    time.sleep(0.1)
    mouse.click(*PASTE)  # Paste
    time.sleep(0.3)
    mouse.click(*CODE_TO_LEVEL)
    time.sleep(0.1)
    check(board_code(page) == codes[3], "the Paste button pastes the clipboard's code")

    # A paste of a megabyte: only its first 64 KiB are looked at, and nothing breaks.
    mouse.click(*CLEAR)  # Clear
    time.sleep(0.1)
    page.evaluate("""(function() {
        var data = new DataTransfer();
        data.setData('text/plain', 'x'.repeat(1 << 20) + '%s');
        document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data}));
    })()""" % codes[4])
    mouse.click(*CODE_TO_LEVEL)
    time.sleep(0.1)
    check(board_code(page) == codes[3], "a megabyte of pasted text leaves the box without a code")


def escape_ends_the_game(page):
    page.call("Input.dispatchKeyEvent", type="rawKeyDown", key="Escape", code="Escape", windowsVirtualKeyCode=27)
    page.call("Input.dispatchKeyEvent", type="keyUp", key="Escape", code="Escape", windowsVirtualKeyCode=27)
    check(wait_until(page, "!document.getElementById('ended').hidden", 3), "Esc ends the game and the page says so")
    check(page.evaluate("document.getElementById('screen').hidden && document.getElementById('bar').hidden"),
          "the end screen takes the game's place")
    page.evaluate("document.getElementById('again').click()")
    page.wait_event("Page.loadEventFired")
    check(wait_until(page, "typeof Module !== 'undefined' && Module.calledRun === true"
                           " && !document.getElementById('screen').hidden"), "Play again starts the game anew")


def page_explains_itself(server):
    """The page before the game has loaded (its program held back), then once it has."""
    browser = devtools.Browser(800, 900)
    try:
        page = browser.page
        page.call("Network.enable")
        page.call("Network.setBlockedURLs", urls=["*velmora.js"])
        page.call("Page.navigate", url=server.url("index.html"))
        page.wait_event("Page.loadEventFired")
        check(page.evaluate("document.querySelector('h1') && document.querySelector('h1').textContent") == "velmora",
              "the page shows the game's name")
        howto = page.evaluate("(document.getElementById('howto') || {}).textContent || ''")
        check(all(word in howto for word in ("path", "Flip", "H", "Esc", "Ctrl")), "the page says how to play, and the keys")
        check(page.evaluate("!!document.getElementById('loading') && !document.getElementById('loading').hidden"),
              "a loading indicator shows while the game loads")
        page.evaluate("Array.prototype.forEach.call(document.querySelectorAll('button'), function(b) { b.click(); })")
        time.sleep(0.2)
        thrown = [line for line in page.console() if "exception" in line]
        check(not thrown, "every page control is safe before the game has loaded: %s" % thrown[:1])
        page.call("Network.setBlockedURLs", urls=[])
        reload_page(page)
        check(page.evaluate("document.getElementById('loading').hidden"
                            " && document.getElementById('loading-progress').value === 1"),
              "the indicator showed the whole program come, then gave way to the game")
    finally:
        browser.close()


def damaged_progress(page):
    # Written straight into the browser's storage, as damage would come, under the running game.
    page.evaluate("""new Promise(function(done) {
        var request = indexedDB.open('/velmora');
        request.onsuccess = function() {
            var store = request.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
            var put = store.put({timestamp: new Date(), mode: 33188,
                                 contents: new TextEncoder().encode('3 2\\n1 1\\nnot a number\\n')},
                                '/velmora/velmora.cfg');
            put.onsuccess = function() { request.result.close(); done(); };
        };
    })""", await_promise=True)
    reload_page(page)
    time.sleep(0.3)
    kept = page.evaluate("FS.analyzePath('/velmora/velmora.cfg.damaged').exists")
    check(kept, "a damaged stored progress file is kept aside")
    check(canvas_pixels(page).any(), "the game starts after a damaged progress file")


KEPT_VERSIONS = "caches.keys()"


def kept_version(page, version, timeout=15):
    """Waits until the page's service worker controls it and keeps exactly that version."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        kept = page.evaluate(KEPT_VERSIONS, await_promise=True)
        if kept == ["velmora-" + version] and page.evaluate("navigator.serviceWorker.controller !== null"):
            return True
        time.sleep(0.1)
    print("      the page keeps %s, not velmora-%s" % (kept, version))
    return False


def site_version(folder):
    """Writes the folder's service worker for its files as they are now; their version."""
    out = subprocess.run([os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "web-version"), folder],
                         check=True, capture_output=True, text=True).stdout
    return out.split()[-1]


def plays_offline(page, what):
    """The game, loaded with no server, starts at a tap on Puzzle."""
    loaded = reload_page(page)
    check(loaded, "with the server stopped, the page loads the game (%s)" % what)
    if not loaded:
        return
    backdrop, keyed = sheet(os.environ["VELMORA_ASSETS"], "backdrop")
    puzzle = (backdrop[154:187, 0:136], keyed[154:187, 0:136], 82, 140)
    check(wait_until(page, "!document.getElementById('screen').hidden", 3)
          and shows_picture(canvas_pixels(page), *puzzle), "the offline page shows the menu (%s)" % what)
    Mouse(page).click(150, 156)
    time.sleep(0.5)
    check(not shows_picture(canvas_pixels(page), *puzzle), "the offline game starts at a click on Puzzle (%s)" % what)


def offline(site):
    """A copy of the site on a server of its own, which the test stops and starts on one port."""
    folder = tempfile.mkdtemp(prefix="velmora-site-")
    shutil.copytree(site, folder, dirs_exist_ok=True)
    server = devtools.Server(folder)
    port = server.port
    browser = devtools.Browser(800, 900)
    try:
        page = browser.page
        version = site_version(folder)
        reload_page(page, server.url("index.html"))
        errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
        check(errors == [], "the page is installable (%s)" % errors)
        manifest = page.call("Page.getAppManifest")
        icons = re.findall(r'"sizes": "(\d+)x\1"', manifest.get("data", ""))
        check(not manifest["errors"] and {"192", "512"} <= set(icons),
              "the web app manifest names the game's icons (%s; %s)" % (icons, manifest["errors"]))
        def served(size):
            return Image.open(io.BytesIO(urllib.request.urlopen(server.url("icons/velmora-%s.png" % size)).read()))
        unlike = [size for size in icons if served(size).size != (int(size),) * 2 or served(size).tobytes()
                  != Image.open(os.path.join(os.environ["VELMORA_ASSETS"], "icons", "velmora-%s.png" % size)).tobytes()]
        check(icons and not unlike, "the manifest's icons are the game's (unlike: %s)" % unlike)
        check(kept_version(page, version), "after the first visit the service worker keeps the game")
        server.close()
        plays_offline(page, "first version")
        # A new version: one byte more in the page makes a new worker, named by the new bytes.
        index = os.path.join(folder, "index.html")
        with open(index, "a") as page_file:
            page_file.write("<!-- the next version -->\n")
        newer = site_version(folder)
        check(newer != version, "a changed file makes a new version (%s, was %s)" % (newer, version))
        server = devtools.Server(folder, port)
        reload_page(page)
        check("the next version" in page.evaluate("new XMLSerializer().serializeToString(document)"),
              "the next visit runs the new version")
        check(kept_version(page, newer), "the new version replaces the kept one")
        server.close()
        plays_offline(page, "new version")
        check("the next version" in page.evaluate("new XMLSerializer().serializeToString(document)"),
              "the page kept is the new version")
    finally:
        browser.close()
        server.close()
        shutil.rmtree(folder, ignore_errors=True)


STORE_FILES = """new Promise(function(done) {
    var files = %s;
    var request = indexedDB.open('/velmora');
    request.onsuccess = function() {
        var transaction = request.result.transaction(['FILE_DATA'], 'readwrite');
        Object.keys(files).forEach(function(name) {
            transaction.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33188,
                contents: new TextEncoder().encode(files[name])}, '/velmora/' + name);
        });
        transaction.oncomplete = function() { request.result.close(); done(); };
    };
})"""

STORED_FILES = """new Promise(function(done) {
    var request = indexedDB.open('/velmora');
    request.onsuccess = function() {
        var files = {};
        var cursor = request.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = function() {
            var at = cursor.result;
            if (!at) {
                request.result.close();
                done(files);
                return;
            }
            files[at.key.replace('/velmora/', '')] = at.value.contents ? new TextDecoder().decode(at.value.contents) : '';
            at.continue();
        };
    };
})"""


def saves_store_only_this_pages_changes(page):
    """Files of the page's folder as another page would store them, straight into the storage
    under this running page, then a save made here: M, which stores the settings."""
    def store(files):
        page.evaluate(STORE_FILES % json.dumps(files), await_promise=True)

    def save_settings():
        before = page.evaluate(STORED_FILES, await_promise=True).get("velmora-settings.cfg")
        for down in (True, False):
            press_key(page, "m", down)
        deadline = time.time() + 3
        while time.time() < deadline:
            stored = page.evaluate(STORED_FILES, await_promise=True)
            if stored.get("velmora-settings.cfg") != before:
                return stored
            time.sleep(0.05)
        return stored

    store({"velmora.cfg.damaged": "kept aside here\n"})
    reload_page(page)
    page.evaluate("document.getElementById('screen').focus()")
    store({"velmora.cfg.damaged": "kept aside again by another page\n",
           "velmora.cfg.damaged-1": "kept aside by another page\n"})
    stored = save_settings()
    local = page.evaluate("FS.readFile('/velmora/velmora-settings.cfg', {encoding: 'utf8'})")
    check(stored.get("velmora-settings.cfg") == local, "the page's own change is stored")
    check(stored.get("velmora.cfg.damaged-1") == "kept aside by another page\n",
          "a save keeps a stored file only another page made")
    check(stored.get("velmora.cfg.damaged") == "kept aside again by another page\n",
          "a save keeps another page's newer copy of a file this page did not change")
    page.evaluate("FS.unlink('/velmora/velmora.cfg.damaged')")
    stored = save_settings()
    check("velmora.cfg.damaged" not in stored and "velmora.cfg.damaged-1" in stored,
          "a save removes from the storage the file this page removed, and only that")


# The time of every task the page's timers and repaints run (the game's frames among them), and
# the page's long tasks; the answers of the solver's Web Worker.
EDITOR_PROBE = """
    window.longTasks = [];
    new PerformanceObserver(function(list) {
        list.getEntries().forEach(function(task) { window.longTasks.push(task.duration); });
    }).observe({type: 'longtask', buffered: true});
    window.frameTimes = [];
    function timed(callback) {
        return function() {
            var start = performance.now();
            callback.apply(this, arguments);
            window.frameTimes.push(performance.now() - start);
        };
    }
    var request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = function(callback) { return request(timed(callback)); };
    var later = window.setTimeout.bind(window);
    window.setTimeout = function(callback, wait) { return later(timed(callback), wait); };
    window.solverAnswers = [];
    var MadeWorker = window.Worker;
    window.Worker = function(url) {
        var worker = new MadeWorker(url);
        worker.addEventListener('message', function(event) { window.solverAnswers.push(event.data.steps); });
        return worker;
    };"""

SLOW_BOARDS = [  # the slowest boards to decide and rate
    ("one kind", "AAAAAAAA/" * 7 + "AAAAAAAA"),
    ("alternating rows", "AAAAAAAA/BBBBBBBB/" * 3 + "AAAAAAAA/BBBBBBBB"),
    ("one kind, a 2x2 block of the other", "AAAAAAAA/" * 3 + "AAABBAAA/AAABBAAA/" + "AAAAAAAA/" * 2 + "AAAAAAAA"),
    ("heavy to decide", "BAABBAAB/AAAABBBA/BBBBABBB/ABBBBBBB/AAAABABA/AAAABAAB/AAAABBBA/BAABBBAA"),
]


def encode(tool, rows):
    lines = rows.split("/")
    text = "%dx%d\n%s\n" % (len(lines[0]), len(lines), "\n".join(lines))
    return subprocess.run([tool, "encode"], input=text, check=True, capture_output=True, text=True).stdout.strip()


def editor_never_freezes(server, tool):
    browser = devtools.Browser(800, 900)
    try:
        page = browser.page
        page.call("Page.addScriptToEvaluateOnNewDocument", source=EDITOR_PROBE)
        reload_page(page, server.url("index.html"))
        for name, rows in SLOW_BOARDS:
            code = encode(tool, rows)
            page.evaluate("window.longTasks = []; window.frameTimes = []; window.solverAnswers = [];"
                          " location.hash = '#%s'" % code)
            answered = wait_until(page, "window.solverAnswers.indexOf(2) >= 0", 10)
            time.sleep(0.3)
            longest = page.evaluate("Math.max.apply(null, window.frameTimes)")
            tasks = page.evaluate("window.longTasks.map(Math.round)")
            print("      %-36s longest frame %.1f ms over %d frames; long tasks %s"
                  % (name, longest, page.evaluate("window.frameTimes.length"), tasks))
            check(board_code(page) == code and answered, "the Web Worker decides and rates the %s board" % name)
            check(longest < 50 and not tasks, "no frame or task of 50 ms on the %s board" % name)
    finally:
        browser.close()


def golden_frames(browser, server, shots, frames_file):
    """The desktop golden session, its events sent for real and its frames stepped one by one."""
    source = open(os.path.join(os.path.dirname(__file__), "..", "platform", "golden_test.cpp")).read()
    body = source[source.index("session[] = {"):source.index("};", source.index("session[] = {"))]
    session = re.findall(r'\{"(\w+)",\s*"((?:[^"\\]|\\.)*)"\}', body)
    stored = dict(line.split() for line in open(frames_file) if line.strip())
    page = browser.page
    reload_page(page, server.url("golden.html"))
    mouse = Mouse(page)
    check(mouse.scale == 2, "the golden page is scaled by 2")

    def point(words):
        if words[0] == "cell":
            x, y = int(words[1]), int(words[2])
            return (page.evaluate("Module._goldenCellX(%d)" % x), page.evaluate("Module._goldenCellY(%d)" % y))
        return int(words[0]), int(words[1])

    exact = 0
    for name, script in session:
        for line in script.replace("\\n", "\n").split("\n"):
            words = line.split()
            if words[0] == "level":
                page.evaluate("Module.ccall('goldenLevel', 'number', ['number', 'string'], [%s, %r])" % (words[1], words[2]))
            elif words[0] == "move":
                mouse.release()
                mouse.move(*point(words[1:]))
            elif words[0] == "drag":
                mouse.move(*point(words[1:]), drag=True)
            elif words[0] == "click":
                mouse.release()
                if len(words) > 1:
                    mouse.move(*point(words[1:]))
                mouse.press()
            elif words[0] == "rclick":
                mouse.right_click()
            elif words[0] == "wait":
                page.evaluate("Module._goldenFrames(%s)" % words[1])
        screen = canvas_pixels(page)
        desktop = numpy.array(Image.open(os.path.join(shots, name + ".bmp")).convert("RGB")).astype(int)
        if screen_hash(desktop) != stored[name]:
            check(False, "the desktop's shot of %s is its golden frame" % name)
            continue
        difference = numpy.abs(to565(screen) - to565(desktop))
        differing = int((difference.max(axis=-1) > 0).sum())
        same = screen_hash(screen) == stored[name]
        exact += same
        check(same, "golden frame %s exact%s" % (name, "" if same else " (%d pixels differ, by at most %d in a"
                                                        " 16-bit channel)" % (differing, difference.max())))
    print("      %d of %d golden frames exact" % (exact, len(session)))


def main():
    site, golden_build, shots, frames_file, tool, assets = sys.argv[1:7]
    os.environ["VELMORA_ASSETS"] = assets
    started = time.time()
    server = devtools.Server(site)
    golden_server = devtools.Server(golden_build)
    first_frame(server)
    idle(server)
    lines = open(os.path.join(assets, "levels.txt")).read().split("\n")
    codes = [line for line in lines if re.fullmatch(r"[0-9]{30}", line)]
    phone(server, assets, tool, codes[0])
    two_tabs(server, tool, codes)
    page_explains_itself(server)
    keyboard_wins_level_one(tool, server, codes[0])
    offline(site)
    editor_never_freezes(server, tool)
    browser = devtools.Browser(800, 900)
    try:
        reload_page(browser.page, server.url("index.html"))
        play_level_one(browser.page, assets, tool, codes[0])
        check(reload_page(browser.page), "the page reloads")
        check(panel_shows_level_one_solved(browser.page, assets), "after a reload the panel shows level 1 solved")
        browser.restart()
        check(reload_page(browser.page, server.url("index.html")), "the page starts after a browser restart")
        stored = browser.page.evaluate("FS.readFile('/velmora/velmora.cfg', {encoding: 'utf8'})")
        check(stored.startswith("3 "), "after a browser restart level 1 is still solved")
        links_and_paste(browser, server, assets, codes)
        m_mutes_and_p_plays_the_design(browser.page, codes)
        damaged_progress(browser.page)
        saves_store_only_this_pages_changes(browser.page)
        escape_ends_the_game(browser.page)
        console = [line for line in browser.page.console() if "velmora" in line or "exception" in line]
        check(not [line for line in console if "exception" in line], "the page threw nothing: %s" % console)
        golden_frames(browser, golden_server, shots, frames_file)
        every_key_reaches_the_game(browser, golden_server)
    finally:
        browser.close()
        server.close()
        golden_server.close()
    print("browser test: %.1f s" % (time.time() - started))
    if failures:
        print("browser test: %d failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
