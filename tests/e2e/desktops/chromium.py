"""The game on its web page, in Debian's headless Chromium driven through selenium and
chromium-driver: the page's windows are elements of the page, found by their captions, and the
browser's viewport is the screen. Places and screenshots are in the viewport's device pixels, so
on a screen twice as dense as the design's a window's inside is twice its description's size.

Besides the desktop's own packages: chromium, chromium-driver, python3-selenium, python3-pil."""
import base64
import io
import re
import shutil
import tempfile
from pathlib import Path

from session import Failure, Rect, poll

from .base import Desktop, changed, copied

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"
# The script the game's page loads, which carries the program.
SCRIPT = "tessolvane.js"

# What the page's windows are, as the page's window layer makes them: a .vcl-window holding its
# title bar (.vcl-title, the caption in its span, the close box .vcl-close) and its inside
# (.vcl-client). Handles are the layer's numbers of the windows.
PAGE = """
window.__desk = {
  shown: () => Array.from(document.querySelectorAll('.vcl-window:not([hidden])')),
  named: (title) => __desk.shown().find((w) => w.querySelector('.vcl-title span').textContent === title),
  byHandle: (handle) => __desk.shown().find((w) => w.vclId === handle),
  of: (element) => { for (let e = element; e; e = e.parentElement)
                       if (e.classList && e.classList.contains('vcl-window')) return e;
                     return null; },
};
"""

# Keys by the X names the scenarios give them, as the browser's key values; modifiers as
# selenium holds them down.
KEYS = {"Return": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "space": " ", "BackSpace": "\ue003",
        "Up": "\ue013", "Down": "\ue015", "Left": "\ue012", "Right": "\ue014", "F4": "\ue034"}
MODIFIERS = {"shift": "\ue008", "ctrl": "\ue009", "alt": "\ue00a"}


def headless_chromium(width, height, profile, scale=1):
    """Debian's Chromium, headless, its window width x height on a screen scale times as dense as
    the design's, its profile in the given folder, driven by chromium-driver, the page allowed to
    write and read the clipboard. The page tests start theirs here too."""
    # Selenium's own import is here, so that the other desktops need no selenium.
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--hide-scrollbars",
                     f"--user-data-dir={profile}", f"--window-size={width},{height}",
                     f"--force-device-scale-factor={scale}"]:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(DRIVER), options=options)
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    return driver


class PageGame:
    """The game loaded in the browser's tab: it runs until the page shows that its run is over.
    A page gets no signals and has no process of its own to read stacks from."""

    def __init__(self, desktop):
        self.desktop = desktop

    def said(self):
        """What the page wrote to the browser's console."""
        return "\n".join(entry["message"] for entry in self.desktop.console())

    def wait_end(self, seconds):
        """0 once the page says the game has ended, 1 once it says it could not go on; None while
        the game still runs."""
        ended = poll(seconds, lambda: self.desktop.js(
            "const e = document.querySelector('.vcl-ended');"
            "return e ? (e.textContent.includes('could not go on') ? 'failed' : 'ended') : null;"))
        return None if ended is None else 1 if ended == "failed" else 0

    def signal(self, number):
        raise Failure("a page gets no signals")

    def stacks(self):
        windows = self.desktop.js("return __desk.shown().map((w) => w.querySelector("
                                  "'.vcl-title span').textContent)")
        return f"the page still shows the windows {windows}"

    def stop(self):
        self.desktop.blank()


class Chromium(Desktop):
    """Headless Chromium with the game's page, its viewport the size of the screen. Each game is
    the page loaded anew in the one tab. The page's own title bars are the windows' frames, drawn
    by the game's window layer, so the look of a window takes them in."""

    name = "headless Chromium"
    abilities = frozenset({"windows", "keyboard", "pointer", "clipboard", "screen_size",
                           "frames", "active", "stacking", "dense_screen", "names"})
    takes_signals = False
    # A browser keeps Alt+F4 for itself: it closes the browser's window, not the page's.
    lacking_routes = ("alt-f4",)
    own_routes = ("close-box",)
    look = "look/web"
    frames_drawn_by_game = True

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.scale = 1
        self.driver = None
        self.logged = []

    def start(self):
        width, height = self.screen.split("x")
        self.driver = headless_chromium(width, height, tempfile.mkdtemp(dir=self.work), self.scale)
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": PAGE})
        # The viewport is the screen, whatever room the browser's window keeps for itself.
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": int(width), "height": int(height), "deviceScaleFactor": self.scale,
            "mobile": False})

    def stop(self):
        if self.driver is not None:
            try:
                self.driver.quit()
            finally:
                self.driver = None

    def env(self):
        raise Failure("the page runs in the browser, not in a session of its own")

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def console(self):
        self.logged += self.driver.get_log("browser")
        return self.logged

    def blank(self):
        if self.driver is not None:
            self.driver.get("about:blank")

    def start_game(self, program, env=None):
        if env:
            raise Failure(f"a page takes no environment ({env})")
        path = Path(program).resolve()
        if not path.is_file():
            raise Failure(f"no page {path}")
        self.blank()
        self.driver.get(path.as_uri())
        game = PageGame(self)
        self.games.append(game)
        return game

    def changed_copy(self, program, name, old=b"", new=b""):
        # The page under the name (name.html: the title stops at the first dot anyway) beside its
        # script, whose program is the WebAssembly module carried in it as base64.
        page = Path(program)
        script = page.with_name(SCRIPT).read_text()
        carried = re.search(r"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)", script)
        if carried is None:
            raise Failure(f"{SCRIPT} carries no program")
        if old:
            module = changed(base64.b64decode(carried.group(1)), old, new, SCRIPT)
            script = (script[:carried.start(1)] + base64.b64encode(module).decode()
                      + script[carried.end(1):])
        folder = Path(tempfile.mkdtemp(dir=self.work))
        (folder / SCRIPT).write_text(script)
        shutil.copy2(page, folder / f"{name}.html")
        return folder / f"{name}.html"

    def end_by(self, route, game):
        if route == "close-box":
            box = self.js("const w = __desk.named('Tessolvane');"
                          "if (!w) return null;"
                          "const r = w.querySelector('.vcl-close').getBoundingClientRect();"
                          "return [r.x + r.width / 2, r.y + r.height / 2];")
            if box is None:
                raise Failure("the board is not on the page")
            self._click_css(*box)
            return 0
        return super().end_by(route, game)

    def dense_screen(self, scale):
        # The browser is started again on the denser screen: an emulated ratio alone draws the
        # faces differently from a screen that dense. The pages loaded from now on find it as
        # window.devicePixelRatio.
        self.stop()
        self.scale = int(scale)
        self.start()

    # Windows.
    def window(self, title, seconds=15):
        found = poll(seconds, lambda: self.js("const w = __desk.named(arguments[0]);"
                                              "return w ? w.vclId : null;", title))
        if found is None:
            raise Failure(f"no window '{title}' appeared on the page")
        return found

    def is_shown(self, title):
        return self.js("return !!__desk.named(arguments[0])", title)

    def _rects(self, window):
        """The window's whole rectangle and its inside's, in the viewport's device pixels."""
        rects = self.js("const w = __desk.byHandle(arguments[0]);"
                        "if (!w) return null;"
                        "const r = (e) => { const b = e.getBoundingClientRect();"
                        "                   return [b.x, b.y, b.width, b.height]; };"
                        "return [r(w), r(w.querySelector('.vcl-client'))];", window)
        if rects is None:
            raise Failure(f"window {window} is not on the page")
        return [[round(self.scale * n) for n in rect] for rect in rects]

    def inside(self, window):
        return Rect(*self._rects(window)[1])

    def frame_extents(self, window):
        (x, y, w, h), (ix, iy, iw, ih) = self._rects(window)
        return ix - x, x + w - (ix + iw), iy - y, y + h - (iy + ih)

    def names(self, window):
        return [("page title", self.driver.title)]

    def active(self):
        return self.js("const w = document.querySelector('.vcl-window.vcl-active:not([hidden])');"
                       "return w ? w.vclId : null;")

    def focused(self):
        return self.js("const w = __desk.of(document.activeElement);"
                       "return w && !w.hidden && document.hasFocus() ? w.vclId : null;")

    def stacking(self):
        return self.js("return __desk.shown().sort((a, b) => (+a.style.zIndex || 0) -"
                       " (+b.style.zIndex || 0)).map((w) => w.querySelector('.vcl-title span')"
                       ".textContent);")

    def screen_size(self):
        width, height = self.screen.split("x")
        return self.scale * int(width), self.scale * int(height)

    def screenshot(self, path):
        from PIL import Image

        shot = self.cdp("Page.captureScreenshot", {"format": "png"})
        data = base64.b64decode(shot["data"])
        if str(path).endswith(".ppm"):
            Image.open(io.BytesIO(data)).convert("RGB").save(path, "PPM")
        else:
            Path(path).write_bytes(data)

    # Input.
    def _click_css(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                  "buttons": 1 if kind == "mousePressed" else 0,
                                                  "clickCount": 1})

    def click_at(self, x, y):
        self._click_css(x / self.scale, y / self.scale)

    def key(self, *chords):
        from selenium.webdriver.common.action_chains import ActionChains

        actions = ActionChains(self.driver)
        for chord in chords:
            *held, key = chord.split("+")
            if key not in KEYS and len(key) != 1:
                raise Failure(f"no key {key} on the page's keyboard")
            for modifier in held:
                actions.key_down(MODIFIERS[modifier.lower()])
            actions.send_keys(KEYS.get(key, key))
            for modifier in reversed(held):
                actions.key_up(MODIFIERS[modifier.lower()])
        actions.perform()

    def copy_focused(self):
        return copied(
            lambda text: self.js("return navigator.clipboard.writeText(arguments[0])", text),
            lambda: self.js("return navigator.clipboard.readText()"),
            lambda: self.key("ctrl+c"))
