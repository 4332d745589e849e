#!/usr/bin/python3
"""The page in a phone's hand, in headless Chromium's emulation of one (a mobile viewport, three
device pixels per CSS pixel, touch and so a coarse pointer): the windows take the largest scale at
which the board fits whole, upright or on its side, and follow every turn of the phone, the
dialogs over the board; a pinch magnifies them where they are; a finger's tap near a button
presses that button and never its neighbour, and a tap on a field presses nothing. Under a mouse
the page is as it was: one CSS pixel per design pixel where the board fits, no button taking
clicks beside it.

    phone_test.py SITE_DIR [GROUP...]   (unittest's own options may follow)
"""
import os
import sys
import time
import unittest

from browsing import wait  # noqa: E402
from browsing import browser as own_browser  # noqa: E402

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
# A phone's screen, CSS pixels upright, and its density.
PHONE = (390, 844)
DENSITY = 3
# The board's whole size in design pixels: its inside, its frame and its title bar.
BOARD = (484 + 6, 456 + 6 + 18)
# How far a button reaches for a finger at most, in CSS pixels.
REACH = 24
# Places on the page are fractions of CSS pixels, and a button's share is worked out in steps of
# half a design pixel: what is nearer than this to a tie is not held against either side.
SLACK = 1.0

# What the tests ask the page, before each of their scripts.
PAGE = """
const shown = () => Array.from(document.querySelectorAll('.vcl-window:not([hidden])'));
const named = (caption) =>
  shown().find((w) => w.querySelector('.vcl-title span').textContent === caption);
const nameOf = (e) => e ? (e.getAttribute('aria-label') || e.textContent) : '';
const box = (e) => { const b = e.getBoundingClientRect();
                     return { left: b.left, top: b.top, right: b.right, bottom: b.bottom }; };
const controlsOf = (w) =>
  Array.from(w.querySelectorAll('.vcl-controls > button, .vcl-controls > input'))
    .filter((e) => !e.hidden);
const away = (x, y, r) =>
  Math.hypot(Math.max(r.left - x, 0, x - r.right), Math.max(r.top - y, 0, y - r.bottom));
"""

# Around every button of the board, lines of points straight out from each of its edges, from
# both ends of the edge and its middle, one every CSS pixel: what the page's own hit test gives
# at each, and how far each control of the board is from it.
SWEEP = """
const board = named('Tessolvane');
const inside = box(board.querySelector('.vcl-client'));
const controls = controlsOf(board);
const rects = controls.map(box);
const points = [];
controls.forEach((b, i) => {
  if (b.tagName !== 'BUTTON') return;
  const r = rects[i];
  for (const f of [0, 0.5, 1]) {
    const x = r.left + f * (r.right - r.left), y = r.top + f * (r.bottom - r.top);
    for (const [x0, y0, dx, dy, way] of [[x, r.top, 0, -1, 'up'], [x, r.bottom, 0, 1, 'down'],
                                         [r.left, y, -1, 0, 'left'], [r.right, y, 1, 0, 'right']]) {
      for (let offset = 1; offset <= 2 * arguments[0]; offset++) {
        const px = x0 + dx * offset, py = y0 + dy * offset;
        if (px <= inside.left || px >= inside.right || py <= inside.top || py >= inside.bottom) {
          break;
        }
        const hit = document.elementFromPoint(px, py);
        const owner = hit && hit.closest('.vcl-controls > *');
        points.push({ button: nameOf(b), way: way, middle: f === 0.5, offset: offset,
                      hit: owner ? nameOf(owner) : '', hitKind: owner ? owner.tagName : '',
                      distances: controls.map((c, j) => [nameOf(c), away(px, py, rects[j])]) });
      }
    }
  }
});
return points;
"""


def browser(width, height, finger):
    """Headless Chromium with a profile of its own, held as a phone (touch, mobile, dense) or as a
    desktop's window under a mouse."""
    driver = own_browser(width, height, "phone-test-")
    if finger:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
    hold(driver, width, height, finger)
    return driver


def hold(driver, width, height, finger=True):
    """The screen as it is held now: upright or on its side, a phone's or a desktop's."""
    upright = height >= width
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": DENSITY if finger else 1,
        "mobile": finger, "screenWidth": width, "screenHeight": height,
        "screenOrientation": {"type": "portraitPrimary" if upright else "landscapePrimary",
                              "angle": 0 if upright else 90}})


class Page:
    def __init__(self, driver):
        self.driver = driver
        driver.get("file://" + os.path.join(SITE, "tessolvane.html"))
        wait("the board", lambda: self.js("return !!named('Tessolvane')"))

    def js(self, script, *args):
        return self.driver.execute_script(PAGE + script, *args)

    def cdp(self, command, arguments):
        return self.driver.execute_cdp_cmd(command, arguments)

    def windows(self):
        """Each shown window: its caption, where it is on the page, and the scale and place the
        program's side of the page keeps for it."""
        return self.js("return shown().map((w) => ({ caption: w.querySelector('.vcl-title span')"
                       ".textContent, rect: box(w), zoom: parseFloat(w.style.zoom),"
                       " left: parseFloat(w.style.left), top: parseFloat(w.style.top) }));")

    def centre_of(self, name):
        r = self.js("const e = Array.from(document.querySelectorAll('.vcl-window:not([hidden]) "
                    "[aria-label], .vcl-window:not([hidden]) button')).find((e) => nameOf(e) === "
                    "arguments[0]); return e ? box(e) : null;", name)
        if r is None:
            raise AssertionError("no %s on the page" % name)
        return (r["left"] + r["right"]) / 2, (r["top"] + r["bottom"]) / 2

    def tap(self, x, y):
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def pinch(self, x, y, start, end):
        """Two fingers on the page at (x, y), start CSS pixels apart, moved to end apart."""
        steps = 12

        def points(apart):
            return [{"x": x - apart / 2, "y": y, "id": 0}, {"x": x + apart / 2, "y": y, "id": 1}]

        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": points(start)})
        for i in range(1, steps + 1):
            apart = start + (end - start) * i / steps
            self.cdp("Input.dispatchTouchEvent",
                     {"type": "touchMove", "touchPoints": points(apart)})
            time.sleep(0.016)
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def value(self, name):
        return self.js("return document.querySelector('[aria-label=\"' + arguments[0] + '\"]')"
                       ".value", name)

    def close_greeting(self):
        wait("the greeting", lambda: self.js("return !!named('press OK')"))
        self.tap(*self.centre_of("OK"))
        wait("the greeting to go", lambda: not self.js("return !!named('press OK')"))


class Phone(unittest.TestCase):
    """One browser held as a phone for the group, the page loaded anew for each test."""

    size = PHONE

    @classmethod
    def setUpClass(cls):
        cls.driver = browser(*cls.size, finger=True)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        hold(self.driver, *self.size)
        self.page = Page(self.driver)

    def turn(self, width, height):
        hold(self.driver, width, height)
        wait("the page at %dx%d" % (width, height),
             lambda: self.page.js("return [innerWidth, innerHeight]") == [width, height])

    def assertFitted(self, width, height):
        """The board whole in view at the largest scale at which it fits, every window at that
        scale and where the program's side of the page says it is, the dialogs in the middle of
        the board, nothing to scroll to and the page not zoomed."""
        expected = min(width / BOARD[0], height / BOARD[1])

        def fitted():
            windows = self.page.windows()
            board = next((w for w in windows if w["caption"] == "Tessolvane"), None)
            zoomed = self.page.js("return visualViewport.scale") != 1
            return (board is not None and abs(board["zoom"] - expected) < 1 / 512 and not zoomed
                    and windows)

        windows = wait("the board at scale %.3f, the page not zoomed" % expected, fitted)
        board = next(w for w in windows if w["caption"] == "Tessolvane")
        for w in windows:
            r = w["rect"]
            self.assertEqual(w["zoom"], board["zoom"], w["caption"])
            self.assertGreaterEqual(r["left"], 0, w["caption"])
            self.assertGreaterEqual(r["top"], 0, w["caption"])
            self.assertLessEqual(r["right"], width, w["caption"])
            self.assertLessEqual(r["bottom"], height, w["caption"])
            self.assertAlmostEqual(w["left"] * w["zoom"], r["left"], delta=0.5, msg=w["caption"])
            self.assertAlmostEqual(w["top"] * w["zoom"], r["top"], delta=0.5, msg=w["caption"])
            middle = ((r["left"] + r["right"]) / 2, (r["top"] + r["bottom"]) / 2)
            b = board["rect"]
            # Whole design pixels: a window's middle is within one of the board's.
            self.assertAlmostEqual(middle[0], (b["left"] + b["right"]) / 2, delta=board["zoom"],
                                   msg=w["caption"])
            self.assertAlmostEqual(middle[1], (b["top"] + b["bottom"]) / 2, delta=board["zoom"],
                                   msg=w["caption"])
        b = board["rect"]
        filled = max((b["right"] - b["left"]) / width, (b["bottom"] - b["top"]) / height)
        self.assertGreaterEqual(filled, 1 - 1 / 256, "the board as large as fits")
        view = self.page.js("const d = document.documentElement; return"
                            " [d.scrollWidth - d.clientWidth, d.scrollHeight - d.clientHeight]")
        self.assertEqual(view, [0, 0], "width and height to scroll")


class Held(Phone):
    def test_the_board_fills_the_screen_after_the_load_and_every_turn(self):
        width, height = PHONE
        self.assertFitted(width, height)
        self.turn(height, width)
        self.assertFitted(height, width)
        self.page.close_greeting()
        self.page.tap(*self.page.centre_of("About"))
        wait("About", lambda: self.page.js("return !!named('About')"))
        self.turn(width, height)
        self.assertFitted(width, height)
        self.turn(height, width)
        self.assertFitted(height, width)

    def test_loaded_on_its_side_the_board_fits_at_once(self):
        width, height = PHONE
        self.turn(height, width)
        self.page = Page(self.driver)
        self.assertFitted(height, width)

    def test_pictures_are_drawn_at_the_devices_pixels_after_a_turn(self):
        def drawn():
            return self.page.js(
                "return Array.from(document.querySelectorAll('.vcl-window:not([hidden]) canvas'))"
                ".filter((c) => c.offsetParent !== null).map((c) => {"
                " const r = c.getBoundingClientRect(), ratio = devicePixelRatio;"
                " return [c.width, c.height, r.width * ratio, r.height * ratio]; })")

        width, height = PHONE
        self.page.close_greeting()
        for size in ((width, height), (height, width)):
            self.turn(*size)
            self.assertFitted(*size)
            pictures = drawn()
            self.assertTrue(pictures, "no pictures on the board")
            # A pixel of the canvas for each of the screen's, to the nearest whole one.
            for w, h, shown_w, shown_h in pictures:
                self.assertAlmostEqual(w, shown_w, delta=0.55)
                self.assertAlmostEqual(h, shown_h, delta=0.55)

    def test_a_picture_is_drawn_once_it_can_be_seen_and_never_beyond_its_window(self):
        def pictures():
            return self.page.js("""
                return Array.from(document.querySelectorAll('.vcl-window')).flatMap((w) => {
                  const inside = w.querySelector('.vcl-client');
                  const width = parseFloat(inside.style.width), height = parseFloat(inside.style.height);
                  return Array.from(w.querySelectorAll('canvas')).map((c) => {
                    const left = parseFloat(c.style.left), top = parseFloat(c.style.top);
                    const copy = document.createElement('canvas');
                    copy.width = copy.height = 8;
                    const painted = c.width > 0 && (copy.getContext('2d').drawImage(c, 0, 0, 8, 8),
                      copy.getContext('2d').getImageData(0, 0, 8, 8).data.some((v, i) => i % 4 === 3 && v));
                    return { window: w.querySelector('.vcl-title span').textContent,
                             beyond: left >= width || top >= height ||
                                     left + parseFloat(c.style.width) <= 0 ||
                                     top + parseFloat(c.style.height) <= 0,
                             shown: !w.hidden, size: [c.width, c.height], painted: painted,
                             expected: [Math.round(parseFloat(c.style.width) * parseFloat(w.style.zoom) * devicePixelRatio),
                                        Math.round(parseFloat(c.style.height) * parseFloat(w.style.zoom) * devicePixelRatio)] };
                  });
                });""")

        # The frames the greeting keeps beyond its edge and the board's lamps kept hidden beyond
        # its own are there to be copied from, never seen; About is not open yet.
        loaded = pictures()
        beyond = [p for p in loaded if p["beyond"]]
        self.assertGreaterEqual(len([p for p in beyond if p["window"] == "press OK"]), 21)
        self.assertEqual([p["size"] for p in beyond], [[0, 0]] * len(beyond))
        about = [p for p in loaded if p["window"] == "About"]
        self.assertTrue(about, "no picture in About")
        self.assertEqual([p["size"] for p in about], [[0, 0]] * len(about))
        self.page.close_greeting()
        self.page.tap(*self.page.centre_of("About"))
        wait("About", lambda: self.page.js("return !!named('About')"))
        opened = [p for p in pictures() if p["window"] == "About"]
        self.assertEqual([(p["size"], p["painted"]) for p in opened],
                         [(p["expected"], True) for p in opened])

    def test_a_pinch_magnifies_the_windows_where_they_are(self):
        self.page.close_greeting()
        before = self.page.windows()
        x, y = self.page.centre_of("New puzzle")
        self.page.pinch(x - 60, y, 40, 160)
        wait("the page zoomed in", lambda: self.page.js("return visualViewport.scale") > 1.5)
        self.assertEqual([(w["zoom"], w["left"], w["top"]) for w in self.page.windows()],
                         [(w["zoom"], w["left"], w["top"]) for w in before])
        self.page.pinch(PHONE[0] / 2, PHONE[1] / 2, 300, 20)
        wait("the page back at its own size",
             lambda: self.page.js("return visualViewport.scale") == 1)
        self.assertFitted(*PHONE)

    def test_double_taps_and_long_presses_stay_with_the_game_and_pinches_go_to_the_page(self):
        # Chromium's emulation zooms on no double tap and selects on no long press, so what is
        # asked is what the browsers of phones go by: the touch action in force on every element
        # of the windows (the intersection of its own and its ancestors') and the selection.
        found = self.page.js("""
            const allowed = (e) => {
              let ways = null;
              for (let a = e; a && a !== document.documentElement; a = a.parentElement) {
                const own = getComputedStyle(a).touchAction;
                if (own === 'auto') continue;
                const set = new Set(own === 'manipulation' ? ['pan-x', 'pan-y', 'pinch-zoom']
                                                           : own.split(' '));
                ways = ways ? new Set([...ways].filter((w) => set.has(w))) : set;
              }
              return ways ? [...ways].sort().join(' ') : 'auto';
            };
            return shown().flatMap((w) => [w, ...w.querySelectorAll('*')]).map((e) =>
              [nameOf(e).slice(0, 20) || e.className, allowed(e), getComputedStyle(e).userSelect]);
        """)
        self.assertTrue(found)
        wrong = [f for f in found if f[1] != "pan-x pan-y pinch-zoom" or f[2] != "none"]
        self.assertEqual(wrong, [])


class Taps(Phone):
    def sweep(self):
        return self.page.js(SWEEP, REACH)

    def test_a_tap_near_a_button_presses_it_and_never_a_neighbour(self):
        self.page.close_greeting()
        points = self.sweep()
        self.assertGreater(len(points), 1000)
        wrong, missed = [], []
        for p in points:
            distances = dict(p["distances"])
            nearest = min(distances.values())
            if p["hitKind"] == "BUTTON" and distances[p["hit"]] > nearest + SLACK / 2:
                wrong.append(p)
            # Straight out from the middle of an edge, a button takes every touch nearer to it
            # than to anything else, out to its reach.
            mine = distances[p["button"]]
            others = min(d for name, d in distances.items() if name != p["button"])
            if (p["middle"] and mine + SLACK < others and mine <= REACH - SLACK
                    and p["hit"] != p["button"]):
                missed.append(p)

        def brief(ps):
            return [(p["button"], p["way"], p["offset"], p["hit"]) for p in ps[:10]]

        self.assertEqual(brief(wrong), [], "touches given to a button farther than another control")
        self.assertEqual(brief(missed), [], "touches in a button's share that it does not take")

    def test_a_field_takes_its_own_taps(self):
        self.page.close_greeting()
        fields = self.page.js("""
            return controlsOf(named('Tessolvane')).filter((e) => e.tagName === 'INPUT').map((e) => {
              const r = box(e);
              const corners = [[r.left + 1, r.top + 1], [r.right - 1, r.bottom - 1],
                               [(r.left + r.right) / 2, (r.top + r.bottom) / 2]];
              return [nameOf(e), corners.map(([x, y]) => nameOf(document.elementFromPoint(x, y)))];
            });""")
        self.assertEqual(len(fields), 21)
        for name, hits in fields:
            self.assertEqual(hits, [name] * 3)

    def test_real_taps_press_the_button_whose_share_they_land_in(self):
        p = self.page
        p.close_greeting()
        # What the buttons heard, as the game's own handlers hear it, after the page's own.
        p.js("window.__pressed = []; document.addEventListener('click', (e) => {"
             " const b = e.target.closest('button'); if (b) __pressed.push(nameOf(b)); });")
        zoom = p.windows()[0]["zoom"]

        def edges(name):
            return p.js("const e = Array.from(document.querySelectorAll('[aria-label]'))"
                        ".find((e) => nameOf(e) === arguments[0]); return box(e);", name)

        # Every tap ends in a click somewhere, if only on a field: once it has come, what the
        # tap pressed is known.
        p.js("window.__clicks = 0; document.addEventListener('click', () => __clicks++, true);")

        def tap_pressing(x, y, name):
            clicks = p.js("__pressed.length = 0; return __clicks")
            p.tap(x, y)
            wait("the tap at (%.1f, %.1f)" % (x, y), lambda: p.js("return __clicks") > clicks)
            self.assertEqual(p.js("return __pressed"), [name] if name else [], (x, y))

        # Up, column 1 row 2 lies 12 design pixels below Down, column 1 row 1: 5 of them above it
        # are its own.
        up = edges("Up, column 1 row 2")
        tap_pressing((up["left"] + up["right"]) / 2, up["top"] - 5 * zoom, "Up, column 1 row 2")
        wait("the cell stepped up", lambda: p.value("Cell, column 1 row 2") == "3")
        down = edges("Down, column 1 row 1")
        tap_pressing((down["left"] + down["right"]) / 2, down["bottom"] + 5 * zoom,
                     "Down, column 1 row 1")
        # Between two columns of step buttons each takes its side of the middle.
        left, right = edges("Up, column 1 row 1"), edges("Up, column 2 row 1")
        middle = (left["right"] + right["left"]) / 2
        tap_pressing(middle - 2, (right["top"] + right["bottom"]) / 2, "Up, column 1 row 1")
        tap_pressing(middle + 2, (right["top"] + right["bottom"]) / 2, "Up, column 2 row 1")
        wait("the cells stepped up", lambda: (p.value("Cell, column 1 row 1"),
                                              p.value("Cell, column 2 row 1")) == ("3", "3"))
        # A cell field is no button, near as its step buttons are.
        cell = edges("Cell, column 2 row 2")
        tap_pressing((cell["left"] + cell["right"]) / 2, (cell["top"] + cell["bottom"]) / 2, None)
        tap_pressing((cell["left"] + cell["right"]) / 2, cell["top"] + 2, None)
        self.assertEqual(p.value("Cell, column 2 row 2"), "2")

    def test_a_close_box_takes_the_end_of_its_title_bar_and_no_more(self):
        self.page.close_greeting()
        hits = self.page.js("""
            const w = named('Tessolvane'), close = box(w.querySelector('.vcl-close'));
            const y = (close.top + close.bottom) / 2, x = (close.left + close.right) / 2;
            const closeBox = w.querySelector('.vcl-close');
            const at = (px, py) =>
              document.elementFromPoint(px, py) === closeBox ? 'close box' : '';
            const frame = box(w), bar = box(w.querySelector('.vcl-title'));
            return [at(close.left - 6, y), at(close.right + 2, y), at(x, close.top - 2),
                    at(frame.right - 1, y), at(x, frame.top + 1),
                    at(close.left - 40, y), at(x, bar.bottom + 1),
                    at(x, box(w.querySelector('.vcl-client')).top + 2)];""")
        self.assertEqual(hits, ["close box"] * 5 + [""] * 3)

    def test_a_dialog_opened_later_takes_the_taps_beside_its_button(self):
        self.page.close_greeting()
        self.page.tap(*self.page.centre_of("About"))
        wait("About", lambda: self.page.js("return !!named('About')"))
        ok = self.page.js("return box(controlsOf(named('About')).find((e) => nameOf(e) === 'OK'))")
        self.page.tap(ok["right"] + 3, (ok["top"] + ok["bottom"]) / 2)
        wait("About to close", lambda: not self.page.js("return !!named('About')"))


class Sizes(Phone):
    """The smallest screen the page is made for, and a tablet's."""

    def test_the_board_fits_any_screen_from_320_by_480_up(self):
        for size in ((320, 480), (480, 320), (1024, 768), (768, 1024)):
            self.turn(*size)
            self.page = Page(self.driver)
            self.assertFitted(*size)


class Mouse(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.driver = browser(1024, 768, finger=False)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def buttons_reach(self, page):
        """For each button of the board, the names the page's hit test gives one CSS pixel past
        the middle of each of its edges."""
        return page.js("""
            const buttons = controlsOf(named('Tessolvane')).filter((e) => e.tagName === 'BUTTON');
            return buttons.map((b) => {
              const r = box(b), x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
              const past = [[x, r.top - 1], [x, r.bottom + 1], [r.left - 1, y], [r.right + 1, y]];
              return [nameOf(b), past.map(([px, py]) => nameOf(document.elementFromPoint(px, py)))];
            });""")

    def test_under_a_mouse_the_board_keeps_its_own_pixels_and_buttons_their_edges(self):
        hold(self.driver, 1024, 768, finger=False)
        page = Page(self.driver)
        board = next(w for w in page.windows() if w["caption"] == "Tessolvane")
        self.assertEqual(board["zoom"], 1)
        self.assertEqual((board["left"], board["top"]),
                         ((1024 - BOARD[0]) // 2, (768 - BOARD[1]) // 2))
        self.assertEqual(board["rect"]["right"] - board["rect"]["left"], BOARD[0])
        page.js("named('press OK').querySelector('.vcl-close').click()")
        wait("the greeting to go", lambda: not page.js("return !!named('press OK')"))
        reach = self.buttons_reach(page)
        self.assertEqual(len(reach), 21)
        self.assertEqual([(name, hits) for name, hits in reach if name in hits], [])

    def test_under_a_mouse_a_small_window_shrinks_the_board_to_fit(self):
        hold(self.driver, 400, 360, finger=False)
        page = Page(self.driver)
        scale = min(400 / BOARD[0], 360 / BOARD[1])
        board = next(w for w in page.windows() if w["caption"] == "Tessolvane")
        self.assertAlmostEqual(board["zoom"], scale, delta=1 / 512)
        self.assertLessEqual(board["rect"]["bottom"], 360)
        page.js("named('press OK').querySelector('.vcl-close').click()")
        wait("the greeting to go", lambda: not page.js("return !!named('press OK')"))
        reach = self.buttons_reach(page)
        self.assertEqual([(name, hits) for name, hits in reach if name in hits], [])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:])
