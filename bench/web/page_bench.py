#!/usr/bin/python3
"""What the page costs: from navigation to the board's first paint and to the greeting's first
frame, against an empty page with one button built by the same emscripten (the floor), the
median of 10 loads each; the page's size raw and gzipped; timer callbacks a second on a page
left idle after the greeting. With --peer, the same for Keen from the puzzle collection, built
by bench/web/peer_keen.sh with the same emscripten: navigation to its puzzle's first paint, its
size, and the callbacks of the timers it uses, left idle after that paint.

    bench/web/page_bench.py build/web/site [--peer "$(bench/web/peer_keen.sh)"]
"""
import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import page_test  # noqa: E402  (the tests' browser and page)

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 10
IDLE = 5

# Marks the frame in which each thing is first on the page: the board in sight, the greeting
# with its first picture, the floor's button, Keen's puzzle in sight with a picture on its canvas.
# Keen draws off screen and copies the whole picture onto its canvas at its first redraw, so the
# canvas is first non-blank with the whole puzzle on it. It is looked at through a small copy of
# it: a context asked of Keen's canvas here would be the one Keen is handed when it first draws,
# with the settings asked here rather than Keen's own.
MARK = """
window.__marks = {};
function __painted(canvas) {
  const copy = window.__copy ||= document.createElement('canvas');
  copy.width = copy.height = 16;
  const c = copy.getContext('2d', { willReadFrequently: true });
  c.drawImage(canvas, 0, 0, 16, 16);
  return c.getImageData(0, 0, 16, 16).data.some((v, i) => i % 4 === 3 && v > 0);
}
function __look() {
  const now = performance.now();
  for (const w of document.querySelectorAll('.vcl-window:not([hidden])')) {
    const caption = w.querySelector('.vcl-title span').textContent;
    if (caption === 'Tessolvane' && !__marks.board) __marks.board = now;
    if (caption === 'press OK' && !__marks.greeting && w.querySelector('canvas[role=img]')?.width > 0)
      __marks.greeting = now;
  }
  if (document.querySelector('main > button') && !__marks.floor) __marks.floor = now;
  const puzzle = document.getElementById('puzzlecanvas');
  if (puzzle && !__marks.keen && puzzle.width > 0 && puzzle.getClientRects().length && __painted(puzzle))
    __marks.keen = now;
  requestAnimationFrame(__look);
}
requestAnimationFrame(__look);
"""

# Counts the callbacks of the timers that the tests' count leaves out: setTimeout, and the
# animation frames that Keen runs its timer on. The marking loop's own frames are not counted.
COUNT_TIMEOUTS_AND_FRAMES = """
window.__timeouts = 0;
window.__frames = 0;
const setTimeoutOfPage = window.setTimeout;
window.setTimeout = function (f, ...rest) {
  const counted = typeof f === 'function' ? function (...a) { window.__timeouts++; f(...a); } : f;
  return setTimeoutOfPage(counted, ...rest);
};
const requestAnimationFrameOfPage = window.requestAnimationFrame;
window.requestAnimationFrame = function (f) {
  return requestAnimationFrameOfPage(f === __look ? f : function (t) { window.__frames++; f(t); });
};
"""


def floor_page(folder):
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
    subprocess.run(["emcc", os.path.join(HERE, "floor.cpp"), "-O2", "-fexceptions", "-sSINGLE_FILE",
                    "-sENVIRONMENT=web", "-sFILESYSTEM=0", "-sASYNCIFY",
                    "-o", os.path.join(folder, "floor.js")], check=True, env=env)
    with open(os.path.join(folder, "floor.html"), "w") as page:
        page.write('<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>floor'
                   '</title></head><body><main></main><script src="floor.js"></script></body></html>')
    return os.path.join(folder, "floor.html")


def loads(driver, path, marks):
    times = {m: [] for m in marks}
    for _ in range(RUNS):
        driver.get("about:blank")
        driver.get("file://" + path)
        got = page_test.wait("the marks", lambda: (lambda m: m if all(k in m for k in marks) else None)(
            driver.execute_script("return window.__marks")), 30)
        for m in marks:
            times[m].append(got[m])
    return {m: statistics.median(v) for m, v in times.items()}


def idle(driver):
    """Timer callbacks a second on the page as it is, left alone: setInterval's, and beside them
    setTimeout's and animation frames'."""
    counts = "return [window.__callbacks, window.__timeouts, window.__frames]"
    before = driver.execute_script(counts)
    time.sleep(IDLE)
    interval, timeout, frames = [(a - b) / IDLE for a, b in zip(driver.execute_script(counts), before)]
    return "%.1f (setTimeout %.1f, animation frames %.1f)" % (interval, timeout, frames)


def sizes(site):
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        print("%-16s %8d bytes, %7d gzipped" % (name, len(data), len(gzip.compress(data, 9))))


def main():
    parser = argparse.ArgumentParser(description="What the page costs, beside a floor and Keen.")
    parser.add_argument("site", help="the folder of tessolvane.html")
    parser.add_argument("--peer", help="the folder of keen.html, as bench/web/peer_keen.sh leaves it")
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    peer = os.path.abspath(args.peer) if args.peer else None
    folder = tempfile.mkdtemp(prefix="page-bench-")
    try:
        floor = floor_page(folder)
        driver = page_test.browser()
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MARK})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_TIMEOUTS_AND_FRAMES})
        try:
            game = loads(driver, os.path.join(site, "tessolvane.html"), ["board", "greeting"])
            base = loads(driver, floor, ["floor"])
            keen = loads(driver, os.path.join(peer, "keen.html"), ["keen"]) if peer else None
            print("navigation to the board's first paint:     %6.1f ms (median of %d)" % (game["board"], RUNS))
            # The greeting's picture is drawn first at its timer's first tick, which comes after
            # the timer's standard second: this is the board's paint and that second, on every
            # platform alike.
            print("navigation to the greeting's first frame:  %6.1f ms (its first tick, 1 s in)"
                  % game["greeting"])
            print("navigation to the floor's button:          %6.1f ms" % base["floor"])
            if keen:
                print("navigation to Keen's first paint:          %6.1f ms" % keen["keen"])
            p = page_test.Page(driver, os.path.join(site, "tessolvane.html"))
            p.close_greeting()
            print("timer callbacks a second, idle after the greeting: %s" % idle(driver))
            if keen:
                driver.get("file://" + os.path.join(peer, "keen.html"))
                page_test.wait("Keen's first paint", lambda: driver.execute_script("return window.__marks.keen"))
                print("timer callbacks a second, idle after Keen's first paint: %s" % idle(driver))
        finally:
            driver.quit()
        sizes(site)
        if peer:
            sizes(peer)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
