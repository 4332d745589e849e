#!/usr/bin/python3
"""What the page costs: from navigation to the board's first paint and to the greeting's first
frame, against an empty page with one button built by the same emscripten (the floor), over 10
rounds (or --rounds N) that load each page in turn, each at a first visit (in a new tab, its own
process with nothing compiled yet) and again in the same tab; the page's size raw and gzipped;
timer callbacks a second on a page left idle after the greeting. With --peer, the same for Keen
from the puzzle collection, built by bench/web/peer_keen.sh with the same emscripten: navigation
to its puzzle's first paint, its size, and the callbacks of the timers it uses, left idle after
that paint. With --phone, all of it in a mid-range phone's browser: Chromium's emulation of a
390 x 844 touch screen three times as dense as the design's, its processor slowed four times.
With --against SITE, another build of the game's page in the same rounds. With --trace FOLDER,
besides, what the browser's main thread does before the board's first paint at a first visit,
from traces it writes to the folder (see page_trace.py).

    bench/web/page_bench.py build/web/site [--peer "$(bench/web/peer_keen.sh)"] [--phone]
                            [--against SITE] [--rounds N] [--trace FOLDER]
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
import page_trace  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RUNS = 10
IDLE = 5
VISITS = ("first visit", "again")
FLOOR = "the floor's button"

# A mid-range phone: its screen, touch in place of a mouse (the page finds a coarse pointer and
# no hover), and its processor, four times slower than this machine's. The emulation holds for
# every page the tab loads from then on.
PHONE = [
    ("Emulation.setDeviceMetricsOverride", {"width": 390, "height": 844, "deviceScaleFactor": 3,
                                            "mobile": True}),
    ("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5}),
    ("Emulation.setCPUThrottlingRate", {"rate": 4}),
]
PHONE_NAME = "a phone (390 x 844 at 3 device pixels a pixel, touch, the processor slowed 4 times)"

# Marks the frame in which each thing is first on the page: the board in sight, the greeting
# with its first picture, the floor's button, Keen's puzzle in sight with a picture on its canvas.
# Keen draws off screen and copies the whole picture onto its canvas at its first redraw, so the
# canvas is first non-blank with the whole puzzle on it. The greeting's canvas may have its size
# before its picture, so it too counts once something is drawn on it. A canvas is looked at
# through a small copy of it: a context asked of Keen's canvas here would be the one Keen is
# handed when it first draws, with the settings asked here rather than Keen's own.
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
    const picture = w.querySelector('canvas[role=img]');
    if (caption === 'press OK' && !__marks.greeting && picture?.width > 0 && __painted(picture))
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
    # The game's page asks a phone's browser for its device width too.
    with open(os.path.join(folder, "floor.html"), "w") as page:
        page.write('<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">'
                   '<meta name="viewport" content="width=device-width, initial-scale=1"><title>floor'
                   '</title></head><body><main></main><script src="floor.js"></script></body></html>')
    return os.path.join(folder, "floor.html")


def new_tab(driver, phone):
    """Puts a new tab in place of the driver's: the next page loaded in it has a process of its
    own with nothing compiled yet, as at a player's first visit. The marks, the counts of timer
    callbacks and the phone are set up in it before any page."""
    old = driver.current_window_handle
    driver.switch_to.new_window("tab")
    new = driver.current_window_handle
    driver.switch_to.window(old)
    driver.close()
    driver.switch_to.window(new)
    for script in (page_test.COUNT_TICKS, MARK, COUNT_TIMEOUTS_AND_FRAMES):
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": script})
    for command, arguments in PHONE if phone else []:
        driver.execute_cdp_cmd(command, arguments)


def load(driver, path, marks):
    driver.get("about:blank")
    driver.get("file://" + path)
    return page_test.wait("the marks", lambda: (lambda m: m if all(k in m for k in marks) else None)(
        driver.execute_script("return window.__marks")), 30)


def rounds(driver, pages, phone, runs):
    """Each row's times at a first visit and again, over runs rounds that load every page in
    turn, every other round in the reverse order, so that what else the machine does falls on
    all the pages alike. A first visit is a load in a new tab; again is the same page loaded
    once more in that tab, whose process keeps what the first load compiled. pages: (path, its
    rows: (name, the mark it times))."""
    times = {}
    for n in range(runs):
        for path, rows in pages if n % 2 == 0 else reversed(pages):
            new_tab(driver, phone)
            for visit in VISITS:
                got = load(driver, path, [mark for _, mark in rows])
                for row, mark in rows:
                    times.setdefault((row, visit), []).append(got[mark])
    return times


def spread(values):
    return "%6.1f (%.1f to %.1f)" % (statistics.median(values), min(values), max(values))


def beyond_floor(times, row, visit):
    """The median of the rounds' differences between a row and the floor's button."""
    return "%6.1f" % statistics.median(a - b for a, b in zip(times[row, visit], times[FLOOR, visit]))


def idle(driver):
    """Timer callbacks a second on the page as it is, left alone: setInterval's, and beside them
    setTimeout's and animation frames'."""
    counts = "return [window.__callbacks, window.__timeouts, window.__frames]"
    before = driver.execute_script(counts)
    time.sleep(IDLE)
    interval, timeout, frames = [(a - b) / IDLE for a, b in zip(driver.execute_script(counts), before)]
    return "%.1f (setTimeout %.1f, animation frames %.1f)" % (interval, timeout, frames)


def sizes(site):
    print("%s:" % site)
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        print("  %-16s %8d bytes, %7d gzipped" % (name, len(data), len(gzip.compress(data, 9))))


def report(times, pages, runs):
    print("navigation to, in ms, median (lowest to highest) of %d rounds:" % runs)
    print("  %-37s %-28s %s" % ("", "first visit", "again"))
    for _, rows in pages:
        for row, _ in rows:
            print("  %-37s %-28s %s" % (row, spread(times[row, "first visit"]), spread(times[row, "again"])))
    print("beyond the floor, in ms, median of the rounds' differences:")
    for _, rows in pages:
        for row, mark in rows:
            if mark in ("board", "keen"):
                print("  %-37s %-28s %s" % (row, beyond_floor(times, row, "first visit"),
                                             beyond_floor(times, row, "again")))


def main():
    parser = argparse.ArgumentParser(description="What the page costs, beside a floor and Keen.")
    parser.add_argument("site", help="the folder of tessolvane.html")
    parser.add_argument("--peer", help="the folder of keen.html, as bench/web/peer_keen.sh leaves it")
    parser.add_argument("--phone", action="store_true", help="in a mid-range phone's browser")
    parser.add_argument("--against", help="the folder of another build's tessolvane.html, measured in "
                        "the same rounds: an earlier one, to see what a change bought")
    parser.add_argument("--rounds", type=int, default=RUNS, help="how many rounds (%d)" % RUNS)
    parser.add_argument("--trace", help="a folder for traces of first visits to the game's page")
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("--rounds takes 1 or more")
    site = os.path.abspath(args.site)
    game = os.path.join(site, "tessolvane.html")
    other = os.path.join(os.path.abspath(args.against), "tessolvane.html") if args.against else None
    keen = os.path.join(os.path.abspath(args.peer), "keen.html") if args.peer else None
    for page in [p for p in (game, other, keen) if p]:
        if not os.path.isfile(page):
            sys.exit("page_bench.py: no page %s" % page)
    folder = tempfile.mkdtemp(prefix="page-bench-")
    try:
        # The greeting's picture is drawn first at its timer's first tick, which comes after the
        # timer's standard second: this is the board's paint and that second, on every platform
        # alike.
        pages = [(game, [("the board's first paint", "board"),
                         ("the greeting's first frame (1 s in)", "greeting")])]
        if other:
            pages.append((other, [("the other build's board", "board"),
                                  ("the other build's greeting", "greeting")]))
        pages.append((floor_page(folder), [(FLOOR, "floor")]))
        if keen:
            pages.append((keen, [("Keen's first paint", "keen")]))
        driver = page_test.browser()
        try:
            print("In %s:" % (PHONE_NAME if args.phone else "a desktop's browser (%d x %d)" % tuple(
                driver.execute_script("return [innerWidth, innerHeight]"))))
            if other:
                print("the other build: %s" % other)
            report(rounds(driver, pages, args.phone, args.rounds), pages, args.rounds)
            page_test.Page(driver, game).close_greeting()
            print("timer callbacks a second, idle after the greeting: %s" % idle(driver))
            if keen:
                driver.get("file://" + keen)
                page_test.wait("Keen's first paint", lambda: driver.execute_script("return window.__marks.keen"))
                print("timer callbacks a second, idle after Keen's first paint: %s" % idle(driver))
            if args.trace:
                page_trace.trace(driver, game, os.path.abspath(args.trace),
                                 lambda: new_tab(driver, args.phone))
        finally:
            driver.quit()
        sizes(site)
        if other:
            sizes(os.path.dirname(other))
        if keen:
            sizes(os.path.dirname(keen))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
