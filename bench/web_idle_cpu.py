#!/usr/bin/python3
"""CPU share of the browser edition idling in headless Chromium, held to a floor measured over
the same seconds: a page of its own with a canvas of the game's size that puts a whole new
image 31 times a second, all a page showing 31 pictures a second must do.

Per scene (the title; play, after level 1's intro): percent of one core taken by all of the
game's browser processes and by all of the floor's, each in a browser of its own started side
by side, from the kernel's counts in /proc over VELMORA_BENCH_SECONDS (20) seconds, and the
game's cost as a ratio to the floor's; each figure the median of VELMORA_BENCH_ROUNDS (3) rounds.

  bench/web_idle_cpu.py [SITE]      default build/web/site (scripts/web builds it)
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import devtools  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "tools"))
import screen_places  # noqa: E402

WIDTH, HEIGHT = screen_places.WINDOW
# The floor's canvas is shown as large as the game's page shows the game's (the query gives its
# CSS size), so both pay the same to scale the picture onto the page.
FLOOR = """<!doctype html>
<style> body { margin: 0; background: #000; } canvas { image-rendering: pixelated; } </style>
<canvas id="screen" width="%(w)d" height="%(h)d"></canvas>
<script>
  var canvas = document.getElementById('screen');
  var shown = new URLSearchParams(location.search);
  canvas.style.width = (shown.get('width') || %(w)d) + 'px';
  canvas.style.height = (shown.get('height') || %(h)d) + 'px';
  var context = canvas.getContext('2d');
  var shade = 0;
  setInterval(function() {
    var image = context.createImageData(%(w)d, %(h)d);
    image.data.fill(shade++ & 255);
    context.putImageData(image, 0, 0);
  }, 1000 / 31);
</script>
""" % {"w": WIDTH, "h": HEIGHT}
TICK = os.sysconf("SC_CLK_TCK")


def processes(root):
    """The browser's process and all of its descendants."""
    parents = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                parents[int(name)] = int(open("/proc/%s/stat" % name).read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    found = [root]
    for pid in found:
        found.extend(child for child, parent in parents.items() if parent == pid)
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return total / TICK


def open_scene(browser, url, scene):
    page = browser.page
    page.call("Page.navigate", url=url)
    page.wait_event("Page.loadEventFired")
    if scene == "floor":
        return
    deadline = time.time() + 10
    while time.time() < deadline and not page.evaluate("typeof Module !== 'undefined' && Module.calledRun === true"
                                                       " && !document.getElementById('screen').hidden"):
        time.sleep(0.05)
    if scene == "play":
        box = page.evaluate("(function() { var r = document.getElementById('screen').getBoundingClientRect();"
                            " return [r.left, r.top, r.width / %d]; })()" % WIDTH)
        puzzle = screen_places.centre("PuzzleHit")
        x, y = box[0] + (puzzle[0] + 0.5) * box[2], box[1] + (puzzle[1] + 0.5) * box[2]
        for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
            page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left" if kind != "mouseMoved" else "none",
                      buttons=buttons, clickCount=1)
        time.sleep(2.5)  # the intro


def measure(browsers, seconds):
    """Percent of a core each browser's processes took over the same seconds."""
    pids = [processes(browser.process.pid) for browser in browsers]
    start = [cpu_seconds(p) for p in pids]
    began = time.time()
    time.sleep(seconds)
    elapsed = time.time() - began
    return [100 * (cpu_seconds(p) - s) / elapsed for p, s in zip(pids, start)]


def scene_shares(game_server, floor_server, scene, seconds, rounds):
    """The game's and the floor's share of a core in each round, on the scene."""
    game, floor = [], []
    for _ in range(rounds):
        browsers = [devtools.Browser(800, 900), devtools.Browser(800, 900)]
        try:
            open_scene(browsers[0], game_server.url("index.html"), scene)
            shown = browsers[0].page.evaluate("(function() { var r = document.getElementById('screen')"
                                              ".getBoundingClientRect(); return [r.width, r.height]; })()")
            open_scene(browsers[1], floor_server.url("index.html?width=%g&height=%g" % tuple(shown)), "floor")
            time.sleep(1)
            shares = measure(browsers, seconds)
        finally:
            for browser in browsers:
                browser.close()
        game.append(shares[0])
        floor.append(shares[1])
    return game, floor


def floor_server():
    """A server of the floor page, from a folder of its own."""
    folder = tempfile.mkdtemp(prefix="velmora-floor-")
    with open(os.path.join(folder, "index.html"), "w") as page:
        page.write(FLOOR)
    return devtools.Server(folder)


def main():
    site = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build", "web", "site")
    seconds = float(os.environ.get("VELMORA_BENCH_SECONDS", "20"))
    rounds = int(os.environ.get("VELMORA_BENCH_ROUNDS", "3"))
    game_server, floors = devtools.Server(site), floor_server()
    try:
        for scene in ("title", "play"):
            game, floor = scene_shares(game_server, floors, scene, seconds, rounds)
            g, f = statistics.median(game), statistics.median(floor)
            print("%-6s game %5.1f%%  floor %5.1f%%  ratio %.2f (target 1.2)   rounds: game %s, floor %s"
                  % (scene, g, f, g / f, " ".join("%.1f" % v for v in game), " ".join("%.1f" % v for v in floor)),
                  flush=True)
    finally:
        game_server.close()
        floors.close()


if __name__ == "__main__":
    main()
