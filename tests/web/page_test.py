#!/usr/bin/python3
"""The game on its page, played in headless Chromium through selenium as a player plays it:
the greeting and its animation, whole puzzles by pointer and by keyboard with the targets read
through the clipboard, About, every ending, a renamed page, what a screen reader is told, axe's
rules, and a hidden page's timers.

    page_test.py SITE_DIR [AXE_SCRIPT]   (unittest's own options may follow)
"""
import itertools
import os
import shutil
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import JavascriptException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
AXE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else None
DEADLINE = 10.0
PRIMES = [2, 3, 5, 7, 11, 13, 17, 19]

# Counts every timer callback the page runs, before the page's own script: the test of a hidden
# page and the measurement of an idle one read it.
COUNT_TICKS = """
window.__callbacks = 0;
const setIntervalOfPage = window.setInterval;
window.setInterval = function (f, ms, ...rest) {
  return setIntervalOfPage(function () { window.__callbacks++; f(); }, ms, ...rest);
};
"""


def browser(scale=1, size=(800, 700)):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + tempfile.mkdtemp(prefix="page-test-"),
                     "--window-size=%d,%d" % size, "--force-device-scale-factor=%d" % scale]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_TICKS})
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    return driver


def wait(what, test, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited %.0f s for %s" % (deadline, what))
        time.sleep(0.02)


class Page:
    """The page as a player sees it: windows by caption, controls by accessible name."""

    def __init__(self, driver, path):
        self.driver = driver
        driver.get("file://" + path)
        wait("the board", lambda: self.window("Tessolvane"))

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def window(self, caption):
        for w in self.driver.find_elements(By.CSS_SELECTOR, ".vcl-window:not([hidden])"):
            if w.find_element(By.CSS_SELECTOR, ".vcl-title span").text == caption:
                return w
        return None

    def windows(self):
        return [w.find_element(By.CSS_SELECTOR, ".vcl-title span").text
                for w in self.driver.find_elements(By.CSS_SELECTOR, ".vcl-window:not([hidden])")]

    def control(self, name):
        return self.driver.find_element(By.CSS_SELECTOR, '[aria-label="%s"]' % name)

    def button(self, window, text):
        return self.window(window).find_element(
            By.XPATH, ".//button[normalize-space(.)='%s']" % text)

    def value(self, name):
        return self.control(name).get_attribute("value")

    def focused_name(self):
        return self.js("const e = document.activeElement;"
                       "return e ? (e.getAttribute('aria-label') || e.textContent) : '';")

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, key):
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys(key).key_up(
            Keys.CONTROL).perform()

    def copy(self, name):
        """The field's number as Ctrl+C puts it on the clipboard."""
        self.js("return navigator.clipboard.writeText('nothing copied yet')")
        self.control(name).click()
        self.chord("a")
        self.chord("c")
        return wait("the clipboard to take " + name,
                    lambda: (lambda t: t if t != "nothing copied yet" else None)(
                        self.js("return navigator.clipboard.readText()")))

    def close_greeting(self):
        wait("the greeting", lambda: self.window("press OK"))
        self.button("press OK", "OK").click()
        wait("the greeting to go", lambda: not self.window("press OK"))

    def lamp(self, colour):
        return self.control(colour + " lamp").get_attribute("aria-description")


def solve(rows, columns):
    """A grid of primes whose rows and columns make those products."""
    def factors(n):
        return [(a, b, c) for a, b, c in itertools.product(PRIMES, repeat=3) if a * b * c == n]
    for r1 in factors(rows[0]):
        for r2 in factors(rows[1]):
            for r3 in factors(rows[2]):
                if all(r1[c] * r2[c] * r3[c] == columns[c] for c in range(3)):
                    return [r1, r2, r3]
    raise AssertionError("no grid makes %s and %s" % (rows, columns))


class PageTest(unittest.TestCase):
    scale = 1

    def setUp(self):
        self.driver = browser(self.scale)
        self.addCleanup(self.driver.quit)
        self.page = Page(self.driver, os.path.join(SITE, "tessolvane.html"))


class Greeting(PageTest):
    def test_greets_once_over_an_inert_board_with_its_animation_running(self):
        p = self.page
        greeting = wait("the greeting", lambda: p.window("press OK"))
        self.assertEqual(greeting.get_attribute("role"), "dialog")
        self.assertEqual(greeting.get_attribute("aria-modal"), "true")
        self.assertTrue(p.js("return arguments[0].inert", p.window("Tessolvane")))
        picture = greeting.find_element(By.CSS_SELECTOR, "canvas[role=img]")
        first = picture.screenshot_as_png
        wait("the ball to move", lambda: picture.screenshot_as_png != first)
        p.close_greeting()
        self.assertFalse(p.js("return arguments[0].inert", p.window("Tessolvane")))
        wait("the board to have the keyboard",
             lambda: p.js("return document.querySelector('.vcl-active .vcl-title span')"
                          ".textContent") == "Tessolvane")
        p.button("Tessolvane", "About").click()
        wait("About", lambda: p.window("About"))
        p.button("About", "OK").click()
        wait("About to go", lambda: not p.window("About"))
        self.assertEqual(p.windows(), ["Tessolvane"])

    def test_close_box_of_the_greeting_lets_the_game_go_on(self):
        p = self.page
        wait("the greeting", lambda: p.window("press OK"))
        p.window("press OK").find_element(By.CSS_SELECTOR, ".vcl-close").click()
        wait("the greeting to go", lambda: not p.window("press OK"))
        p.button("Tessolvane", "New puzzle").click()
        wait("targets", lambda: p.value("Target of row 1"))


class Solving(PageTest):
    def targets(self):
        p = self.page
        rows = [int(p.copy("Target of row %d" % r)) for r in (1, 2, 3)]
        columns = [int(p.copy("Target of column %d" % c)) for c in (1, 2, 3)]
        return rows, columns

    def set_cells(self, grid, press):
        p = self.page
        for r, c in itertools.product(range(3), range(3)):
            cell = "Cell, column %d row %d" % (c + 1, r + 1)
            while int(p.value(cell)) != grid[r][c]:
                before = p.value(cell)
                up = PRIMES.index(grid[r][c]) > PRIMES.index(int(before))
                press(("Up" if up else "Down") + ", column %d row %d" % (c + 1, r + 1))
                wait(cell + " to change", lambda: p.value(cell) != before)

    def test_a_whole_puzzle_by_pointer(self):
        p = self.page
        p.close_greeting()
        p.button("Tessolvane", "New puzzle").click()
        wait("targets", lambda: p.value("Target of row 1"))
        self.assertEqual((p.lamp("Red"), p.lamp("Green")), ("Lit", "Dark"))
        rows, columns = self.targets()
        self.set_cells(solve(rows, columns), lambda name: p.control(name).click())
        wait("the green lamp", lambda: p.lamp("Green") == "Lit")
        self.assertEqual(p.lamp("Red"), "Dark")
        for i in (1, 2, 3):
            self.assertEqual(int(p.value("Row %d product" % i)), rows[i - 1])
            self.assertEqual(int(p.value("Column %d product" % i)), columns[i - 1])

    def test_a_whole_puzzle_by_keyboard(self):
        p = self.page
        wait("the greeting", lambda: p.window("press OK"))
        p.keys(Keys.ENTER)
        wait("the greeting to go", lambda: not p.window("press OK"))

        def reach(name):
            for _ in range(60):
                if p.focused_name() == name:
                    return
                p.keys(Keys.TAB)
            self.fail("Tab never reaches " + name)

        reach("New puzzle")
        p.keys(Keys.SPACE)
        wait("targets", lambda: p.value("Target of row 1"))
        rows, columns = self.targets()

        def press(name):
            reach(name)
            p.keys(Keys.ENTER)

        self.set_cells(solve(rows, columns), press)
        wait("the green lamp", lambda: p.lamp("Green") == "Lit")

    def test_arrow_keys_move_among_the_buttons_in_tab_order(self):
        p = self.page
        p.close_greeting()
        p.button("Tessolvane", "About").click()
        p.button("About", "OK").click()
        wait("About to go", lambda: not p.window("About"))
        p.button("Tessolvane", "Close").send_keys("")
        order = [b.get_attribute("aria-label") or b.text
                 for b in p.window("Tessolvane").find_elements(By.CSS_SELECTOR, ".vcl-controls > *")]
        start = order.index("Close")
        p.js("arguments[0].focus()", p.button("Tessolvane", "Close"))
        p.keys(Keys.ARROW_RIGHT)
        wait("the focus on the next control", lambda: p.focused_name() == order[start + 1])
        p.keys(Keys.ARROW_LEFT)
        wait("the focus back", lambda: p.focused_name() == "Close")

    def test_the_default_frame_goes_with_the_focus_from_button_to_button(self):
        p = self.page
        p.close_greeting()
        buttons = p.window("Tessolvane").find_elements(By.CSS_SELECTOR, ".vcl-controls > button")
        first, second = buttons[0], buttons[1]

        def framed(button):
            return "vcl-default" in button.get_attribute("class").split()

        p.js("arguments[0].focus()", first)
        wait("the frame on the focused button", lambda: framed(first))
        self.assertFalse(framed(second))
        p.js("arguments[0].focus()", second)
        wait("the frame to move with the focus", lambda: framed(second) and not framed(first))

    def test_arrow_keys_in_a_field_move_its_caret_and_its_selection(self):
        p = self.page
        p.close_greeting()
        p.button("Tessolvane", "New puzzle").click()
        field = p.control("Target of row 1")
        length = len(wait("a target", lambda: field.get_attribute("value")))
        p.js("arguments[0].focus(); arguments[0].setSelectionRange(0, 0)", field)

        def selection():
            return p.js("return [arguments[0].selectionStart, arguments[0].selectionEnd]", field)

        p.keys(Keys.ARROW_RIGHT)
        wait("the caret one on", lambda: selection() == [1, 1])
        p.keys(Keys.ARROW_DOWN)
        wait("the caret at the end", lambda: selection() == [length, length])
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.ARROW_LEFT).key_up(
            Keys.SHIFT).perform()
        wait("the last digit selected", lambda: selection() == [length - 1, length])
        p.keys(Keys.ARROW_UP)
        wait("the caret at the start", lambda: selection() == [0, 0])


class About(PageTest):
    def test_twice_and_escape_does_nothing(self):
        p = self.page
        p.close_greeting()
        for _ in range(2):
            p.button("Tessolvane", "About").click()
            about = wait("About", lambda: p.window("About"))
            self.assertEqual(about.get_attribute("aria-modal"), "true")
            p.keys(Keys.ESCAPE)
            # Nothing is to happen: a short look shows it stays.
            time.sleep(0.3)
            self.assertIsNotNone(p.window("About"))
            p.keys(Keys.ENTER)
            wait("About to go", lambda: not p.window("About"))


class Endings(PageTest):
    def ends(self):
        p = self.page
        wait("the windows to go", lambda: p.windows() == [])
        note = wait("the page's last word",
                    lambda: self.driver.find_elements(By.CSS_SELECTOR, ".vcl-ended"))
        self.assertIn("has ended", note[0].text)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".vcl-window"), [])

    def test_close_button(self):
        self.page.close_greeting()
        self.page.button("Tessolvane", "Close").click()
        self.ends()

    def test_close_box_of_the_board(self):
        self.page.close_greeting()
        self.page.window("Tessolvane").find_element(By.CSS_SELECTOR, ".vcl-close").click()
        self.ends()

    def test_close_by_keyboard(self):
        p = self.page
        p.close_greeting()
        for _ in range(60):
            if p.focused_name() == "Close":
                break
            p.keys(Keys.TAB)
        p.keys(Keys.SPACE)
        self.ends()

    def test_start_again(self):
        self.test_close_button()
        self.driver.find_element(By.CSS_SELECTOR, ".vcl-ended button").click()
        wait("the greeting again", lambda: self.page.window("press OK"))


class Renamed(unittest.TestCase):
    def test_title_is_the_page_file_name_by_the_game_rule(self):
        folder = tempfile.mkdtemp(prefix="page-renamed-")
        self.addCleanup(shutil.rmtree, folder)
        shutil.copy(os.path.join(SITE, "tessolvane.js"), folder)
        for name, title in [("Puzzle.html", "Puzzle"), ("SOLVER.v2.html", "Solver")]:
            shutil.copy(os.path.join(SITE, "tessolvane.html"), os.path.join(folder, name))
            driver = browser()
            try:
                Page(driver, os.path.join(folder, name))
                self.assertEqual(driver.title, title)
                icon = driver.find_element(By.CSS_SELECTOR, 'link[rel="icon"]')
                self.assertTrue(icon.get_attribute("href").startswith("data:image/png;base64,"))
            finally:
                driver.quit()


class ScreenReader(PageTest):
    def names(self):
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return {(n.get("role", {}).get("value"), n.get("name", {}).get("value"))
                for n in tree if not n.get("ignored")}

    def test_every_cell_product_target_lamp_and_step_button_is_named(self):
        self.page.close_greeting()
        names = self.names()
        wanted = [("image", "Green lamp"), ("image", "Red lamp")]
        for a, b in itertools.product((1, 2, 3), repeat=2):
            wanted += [("textbox", "Cell, column %d row %d" % (a, b)),
                       ("button", "Up, column %d row %d" % (a, b)),
                       ("button", "Down, column %d row %d" % (a, b))]
        for i in (1, 2, 3):
            wanted += [("textbox", "Row %d product" % i), ("textbox", "Column %d product" % i),
                       ("textbox", "Target of row %d" % i), ("textbox", "Target of column %d" % i)]
        missing = [w for w in wanted if w not in names]
        self.assertEqual(missing, [])

    def test_lamp_descriptions_follow_the_game(self):
        p = self.page
        p.close_greeting()
        # All cells alike and no targets yet: met, until a puzzle is drawn.
        self.assertEqual((p.lamp("Red"), p.lamp("Green")), ("Dark", "Lit"))
        p.button("Tessolvane", "New puzzle").click()
        wait("the red lamp", lambda: p.lamp("Red") == "Lit")
        self.assertEqual(p.lamp("Green"), "Dark")

    @unittest.skipIf(AXE is None, "no axe-core given")
    def test_axe_finds_no_violation_on_any_window(self):
        p = self.page
        with open(AXE, encoding="utf-8") as f:
            axe = f.read()

        def violations():
            p.js(axe)
            result = self.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "axe.run(document).then((r) => done(r.violations.map("
                "(v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', '))));")
            return result

        wait("the greeting", lambda: p.window("press OK"))
        self.assertEqual(violations(), [], "the greeting")
        p.close_greeting()
        self.assertEqual(violations(), [], "the board")
        p.button("Tessolvane", "About").click()
        wait("About", lambda: p.window("About"))
        self.assertEqual(violations(), [], "About")


LOOK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e", "look", "web")


class Look(unittest.TestCase):
    """Each window as the page draws it, at device pixel ratios 1 and 2, against the pictures
    stored in tests/e2e/look/web (LOOK_STORE=1 in the environment stores them anew)."""

    def compare(self, element, name):
        from PIL import Image, ImageChops
        import io
        shot = Image.open(io.BytesIO(element.screenshot_as_png)).convert("RGB")
        path = os.path.join(LOOK, name + ".png")
        if os.environ.get("LOOK_STORE"):
            os.makedirs(LOOK, exist_ok=True)
            shot.save(path)
        stored = Image.open(path).convert("RGB")
        self.assertEqual(shot.size, stored.size, name)
        self.assertIsNone(ImageChops.difference(shot, stored).getbbox(), name + " differs")

    def test_windows_at_both_ratios(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                driver = browser(scale)
                try:
                    p = Page(driver, os.path.join(SITE, "tessolvane.html"))
                    p.close_greeting()
                    board = p.window("Tessolvane")
                    self.assertEqual(board.size, {"width": 490, "height": 480})
                    self.compare(board, "board@%dx" % scale)
                    p.button("Tessolvane", "About").click()
                    self.compare(wait("About", lambda: p.window("About")), "about@%dx" % scale)
                finally:
                    driver.quit()


class HiddenPage(PageTest):
    def test_a_hidden_page_gets_no_ticks(self):
        p = self.page
        wait("the greeting", lambda: p.window("press OK"))
        wait("ticks while in sight", lambda: p.js("return window.__callbacks") > 3)
        self.driver.minimize_window()
        wait("the page out of sight", lambda: p.js("return document.hidden"))
        before = p.js("return window.__callbacks")
        # Nothing is to happen: a second's look shows no tick.
        time.sleep(1.0)
        self.assertEqual(p.js("return window.__callbacks"), before)
        self.driver.set_window_rect(0, 0, 800, 700)
        wait("the page in sight", lambda: not p.js("return document.hidden"))
        wait("ticks again", lambda: p.js("return window.__callbacks") > before)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
