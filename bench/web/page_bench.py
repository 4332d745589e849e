#!/usr/bin/python3
"""What the page costs: from navigation to the board's first paint and to the greeting's first
frame, against an empty page with one button built by the same emscripten (the floor), the
median of 10 loads each; the page's size raw and gzipped; timer callbacks a second on a page
left idle after the greeting.

    bench/web/page_bench.py build/web/site
"""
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

# Marks the frame in which each thing is first on the page: the board in sight, the greeting
# with its first picture, the floor's button.
MARK = """
window.__marks = {};
function __look() {
  const now = performance.now();
  for (const w of document.querySelectorAll('.vcl-window:not([hidden])')) {
    const caption = w.querySelector('.vcl-title span').textContent;
    if (caption === 'Tessolvane' && !__marks.board) __marks.board = now;
    if (caption === 'press OK' && !__marks.greeting && w.querySelector('canvas[role=img]')?.width > 0)
      __marks.greeting = now;
  }
  if (document.querySelector('main > button') && !__marks.floor) __marks.floor = now;
  requestAnimationFrame(__look);
}
requestAnimationFrame(__look);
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


def main():
    site = os.path.abspath(sys.argv[1])
    folder = tempfile.mkdtemp(prefix="page-bench-")
    try:
        floor = floor_page(folder)
        driver = page_test.browser()
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": MARK})
        try:
            game = loads(driver, os.path.join(site, "tessolvane.html"), ["board", "greeting"])
            base = loads(driver, floor, ["floor"])
            print("navigation to the board's first paint:     %6.1f ms (median of %d)" % (game["board"], RUNS))
            print("navigation to the greeting's first frame:  %6.1f ms" % game["greeting"])
            print("navigation to the floor's button:          %6.1f ms" % base["floor"])
            p = page_test.Page(driver, os.path.join(site, "tessolvane.html"))
            p.close_greeting()
            before = driver.execute_script("return window.__callbacks")
            time.sleep(5)
            idle = (driver.execute_script("return window.__callbacks") - before) / 5
            print("timer callbacks a second, idle after the greeting: %.1f" % idle)
        finally:
            driver.quit()
        for name in sorted(os.listdir(site)):
            with open(os.path.join(site, name), "rb") as f:
                data = f.read()
            print("%-16s %8d bytes, %7d gzipped" % (name, len(data), len(gzip.compress(data, 9))))
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
