#!/usr/bin/python3
"""What the page has that no desktop has, played in headless Chromium through selenium: its
dialogs are modal for the browser's own accessibility and focus rules, its keyboard inside windows,
the last word the page shows once the game has ended, the page's icon, what a screen reader is
told, axe's rules, and a hidden page's timers. The scenarios every desktop plays (the greeting,
whole puzzles by pointer and by keyboard, About, every ending, a broken start, the title of a
renamed copy, the look) play on the page through the e2e driver's chromium desktop.

    page_test.py SITE_DIR [AXE_SCRIPT]   (unittest's own options may follow)
"""
import itertools
import os
import sys
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browsing import wait  # noqa: E402
from browsing import browser as own_browser  # noqa: E402

SITE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
AXE = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2] else None
RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

# Counts every timer callback the page runs, before the page's own script: the test of a hidden
# page and the measurement of an idle one read it.
COUNT_TICKS = """
window.__callbacks = 0;
const setIntervalOfPage = window.setInterval;
window.setInterval = function (f, ms, ...rest) {
  return setIntervalOfPage(function () { window.__callbacks++; f(); }, ms, ...rest);
};
"""


def browser(size=(800, 700)):
    """Headless Chromium with a profile of its own, counting the page's timer callbacks."""
    driver = own_browser(*size, "page-test-")
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_TICKS})
    return driver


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

    def close_greeting(self):
        wait("the greeting", lambda: self.window("press OK"))
        self.button("press OK", "OK").click()
        wait("the greeting to go", lambda: not self.window("press OK"))

    def lamp(self, colour):
        return self.control(colour + " lamp").get_attribute("aria-description")


class PageTest(unittest.TestCase):
    def setUp(self):
        self.driver = browser()
        self.addCleanup(self.driver.quit)
        self.page = Page(self.driver, os.path.join(SITE, "tessolvane.html"))


class Greeting(PageTest):
    def test_the_greeting_is_a_modal_dialog_over_an_inert_board(self):
        p = self.page
        greeting = wait("the greeting", lambda: p.window("press OK"))
        self.assertEqual(greeting.get_attribute("role"), "dialog")
        self.assertEqual(greeting.get_attribute("aria-modal"), "true")
        self.assertTrue(p.js("return arguments[0].inert", p.window("Tessolvane")))
        p.close_greeting()
        self.assertFalse(p.js("return arguments[0].inert", p.window("Tessolvane")))
        p.button("Tessolvane", "About").click()
        about = wait("About", lambda: p.window("About"))
        self.assertEqual(about.get_attribute("aria-modal"), "true")
        self.assertTrue(p.js("return arguments[0].inert", p.window("Tessolvane")))
        p.button("About", "OK").click()
        wait("About to go", lambda: not p.window("About"))
        self.assertFalse(p.js("return arguments[0].inert", p.window("Tessolvane")))

    def test_close_box_of_the_greeting_lets_the_game_go_on(self):
        p = self.page
        wait("the greeting", lambda: p.window("press OK"))
        p.window("press OK").find_element(By.CSS_SELECTOR, ".vcl-close").click()
        wait("the greeting to go", lambda: not p.window("press OK"))
        p.button("Tessolvane", "New puzzle").click()
        wait("targets", lambda: p.value("Target of row 1"))


class Keyboard(PageTest):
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


class Ended(PageTest):
    def test_the_page_says_the_game_has_ended_and_starts_it_again(self):
        p = self.page
        p.close_greeting()
        p.button("Tessolvane", "Close").click()
        wait("the windows to go", lambda: p.windows() == [])
        note = wait("the page's last word",
                    lambda: self.driver.find_elements(By.CSS_SELECTOR, ".vcl-ended"))
        self.assertEqual(note[0].get_attribute("role"), "status")
        # Named by the game's title, the page's file name's: "tessolvane", first letter as is.
        self.assertEqual(self.driver.title, "tessolvane")
        self.assertTrue(note[0].text.startswith("tessolvane has ended."), note[0].text)
        self.assertEqual(self.driver.execute_script(
            "const d = document.documentElement;"
            "return [d.scrollWidth - d.clientWidth, d.scrollHeight - d.clientHeight];"), [0, 0],
            "the page that says so has something to scroll to")
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, ".vcl-window"), [])
        self.driver.find_element(By.CSS_SELECTOR, ".vcl-ended button").click()
        wait("the greeting again", lambda: p.window("press OK"))


class Icon(PageTest):
    def test_the_page_icon_is_the_game_icon(self):
        from PIL import Image, ImageChops
        import base64
        import io
        wait("the greeting", lambda: self.page.window("press OK"))
        icon = self.driver.find_element(By.CSS_SELECTOR, 'link[rel="icon"]').get_attribute("href")
        prefix = "data:image/png;base64,"
        self.assertTrue(icon.startswith(prefix), icon[:40])
        shown = Image.open(io.BytesIO(base64.b64decode(icon[len(prefix):]))).convert("RGBA")
        stored = Image.open(os.path.join(RESOURCES, "mainicon.ico"))
        self.assertIn(shown.size, stored.info["sizes"])
        stored.size = shown.size
        self.assertIsNone(ImageChops.difference(shown, stored.convert("RGBA")).getbbox())


class ScreenReader(PageTest):
    def names(self):
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return {(n.get("role", {}).get("value"), n.get("name", {}).get("value"))
                for n in tree if not n.get("ignored")}

    def windows_told(self):
        """Each window as the accessibility tree has it: by name, its role, how that role is
        said, and its description."""
        tree = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        told = {}
        for n in tree:
            if not n.get("ignored") and n.get("role", {}).get("value") in ("dialog", "group"):
                said = {p["name"]: p["value"].get("value") for p in n.get("properties", [])}
                told[n.get("name", {}).get("value")] = (
                    n["role"]["value"], said.get("roledescription"),
                    n.get("description", {}).get("value", ""))
        return told

    def test_a_window_is_named_by_its_caption_alone_and_a_dialog_tells_its_labels(self):
        p = self.page
        wait("the greeting", lambda: p.window("press OK"))
        self.assertEqual(self.windows_told().get("press OK"),
                         ("dialog", None, "Tessolvane. Tessolvane team. januari 2006"))
        p.close_greeting()
        self.assertEqual(self.windows_told().get("Tessolvane"), ("group", "frame", ""))
        p.button("Tessolvane", "About").click()
        wait("About", lambda: p.window("About"))
        self.assertEqual(self.windows_told().get("About"),
                         ("dialog", None, "Tessolvane. tessolvane@example.org"))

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
