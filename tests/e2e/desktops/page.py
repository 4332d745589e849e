"""What every browser desktop shares: the game's page loaded in a browser's tab, its windows the
page's elements found by their captions, the viewport the screen, a game that runs until the page
says its run is over. Each browser engine's desktop supplies how it starts and stops, how a script
runs on the page, and how it clicks, types, copies and photographs there.

Places and screenshots are in the viewport's device pixels, so on a screen twice as dense as the
design's a window's inside is twice its description's size."""
import base64
import io
import re
import shutil
import tempfile
from pathlib import Path

from session import Failure, Rect, poll

from .base import Desktop, changed, copied

# The script the game's page loads, which carries the program.
SCRIPT = "tessolvane.js"

# What the page's windows are, as the page's window layer makes them: a .vcl-window holding its
# title bar (.vcl-title, the caption in its span, the close box .vcl-close) and its inside
# (.vcl-client). Handles are the layer's numbers of the windows. Every script a desktop runs on
# the page has them at hand as __desk.
PAGE = """
const __desk = {
  shown: () => Array.from(document.querySelectorAll('.vcl-window:not([hidden])')),
  named: (title) => __desk.shown().find((w) => w.querySelector('.vcl-title span').textContent === title),
  byHandle: (handle) => __desk.shown().find((w) => w.vclId === handle),
  of: (element) => { for (let e = element; e; e = e.parentElement)
                       if (e.classList && e.classList.contains('vcl-window')) return e;
                     return null; },
  // Where an element is on the screen, in CSS pixels: the part of the page in view, the visual
  // viewport, is what the screen shows, zoomed in or out as a phone's browser zooms the page.
  onScreen: (e) => { const b = e.getBoundingClientRect(), v = visualViewport;
                     return [(b.x - v.offsetLeft) * v.scale, (b.y - v.offsetTop) * v.scale,
                             b.width * v.scale, b.height * v.scale]; },
};
"""

# The keys the scenarios press, by their X names, as the page's key values (KeyboardEvent.key).
KEYS = {"Return": "Enter", "Escape": "Escape", "Tab": "Tab", "space": " ", "BackSpace": "Backspace",
        "Up": "ArrowUp", "Down": "ArrowDown", "Left": "ArrowLeft", "Right": "ArrowRight",
        "F4": "F4"}
MODIFIERS = {"shift": "Shift", "ctrl": "Control", "alt": "Alt"}


def page_keys(chord):
    """A chord as the scenarios give it ("Return", "shift+Tab", "ctrl+c") as the page's key
    values: the modifiers held, in order, and the key pressed."""
    *held, key = chord.split("+")
    if key not in KEYS and len(key) != 1:
        raise Failure(f"no key {key} on the page's keyboard")
    unknown = [modifier for modifier in held if modifier.lower() not in MODIFIERS]
    if unknown:
        raise Failure(f"no modifier {unknown[0]} on the page's keyboard")
    return [MODIFIERS[modifier.lower()] for modifier in held], KEYS.get(key, key)


class PageGame:
    """The game loaded in the browser's tab: it runs until the page shows that its run is over.
    A page gets no signals and has no process of its own to read stacks from."""

    def __init__(self, desktop):
        self.desktop = desktop

    def said(self):
        """What the page wrote to the browser's console."""
        return "\n".join(self.desktop.console())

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


class PageDesktop(Desktop):
    """A browser with the game's page, its viewport the size of the screen. Each game is the page
    loaded anew in the one tab. The page's own title bars are the windows' frames, drawn by the
    game's window layer, so the look of a window takes them in."""

    abilities = frozenset({"windows", "keyboard", "pointer", "clipboard", "screen_size",
                           "frames", "active", "stacking", "dense_screen", "names"})
    takes_signals = False
    # A browser keeps Alt+F4 for itself: it closes the browser's window, not the page's.
    lacking_routes = ("alt-f4",)
    own_routes = ("close-box",)
    frames_drawn_by_game = True

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.scale = 1

    # What each engine's desktop supplies.
    def run_script(self, script, *arguments):
        """Runs a function body on the page with the arguments as `arguments`; gives what it
        returns, a promise's value once it is settled."""
        raise NotImplementedError

    def load(self, uri):
        """Loads the uri in the tab, once it has loaded."""
        raise NotImplementedError

    def page_title(self):
        raise NotImplementedError

    def console(self):
        """Every line the pages wrote to the browser's console so far."""
        raise NotImplementedError

    def click_page(self, x, y):
        """A click of the first button at a point of the viewport, in CSS pixels as the page's
        elements are placed (getBoundingClientRect), whatever the zoom."""
        raise NotImplementedError

    def env(self):
        raise Failure("the page runs in the browser, not in a session of its own")

    def js(self, script, *arguments):
        return self.run_script(PAGE + script, *arguments)

    def blank(self):
        self.load("about:blank")

    def start_game(self, program, env=None):
        if env:
            raise Failure(f"a page takes no environment ({env})")
        path = Path(program).resolve()
        if not path.is_file():
            raise Failure(f"no page {path}")
        self.blank()
        self.load(path.as_uri())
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
            self.click_page(*box)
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
        """The window's whole rectangle and its inside's, in the viewport's device pixels (Rect)."""
        rects = self.js("const w = __desk.byHandle(arguments[0]);"
                        "if (!w) return null;"
                        "return [__desk.onScreen(w),"
                        "        __desk.onScreen(w.querySelector('.vcl-client'))];", window)
        if rects is None:
            raise Failure(f"window {window} is not on the page")
        exact = [[self.scale * n for n in rect] for rect in rects]
        # The edges rounded, not the sizes: a window placed and sized in fractions of a pixel
        # keeps its middle.
        return [Rect(round(x), round(y), round(x + w) - round(x), round(y + h) - round(y),
                     (x, y, w, h)) for x, y, w, h in exact]

    def inside(self, window):
        return self._rects(window)[1]

    def frame_extents(self, window):
        whole, inside = self._rects(window)
        return (inside.x - whole.x, whole.x + whole.w - (inside.x + inside.w), inside.y - whole.y,
                whole.y + whole.h - (inside.y + inside.h))

    def names(self, window):
        return [("page title", self.page_title())]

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

    def save_screenshot(self, png, path):
        """A screenshot the browser gave as PNG bytes, kept as the path ends: a PNG or a PPM."""
        from PIL import Image

        if str(path).endswith(".ppm"):
            Image.open(io.BytesIO(png)).convert("RGB").save(path, "PPM")
        else:
            Path(path).write_bytes(png)

    # Input.
    def copy_focused(self):
        # Through the clipboard the browser gives the page, which it lets the page write and read.
        return copied(
            lambda text: self.js("return navigator.clipboard.writeText(arguments[0])", text),
            lambda: self.js("return navigator.clipboard.readText()"),
            lambda: self.key("ctrl+c"))

    def click_at(self, x, y):
        # The point of the screen in the page's own pixels, where the page is zoomed.
        self.click_page(*self.js("const v = visualViewport;"
                                 "return [arguments[0] / v.scale + v.offsetLeft,"
                                 "        arguments[1] / v.scale + v.offsetTop];",
                                 x / self.scale, y / self.scale))


class DrivenPage(PageDesktop):
    """A browser desktop whose browser a selenium driver drives, as `driver` once started."""

    driver = None

    def stop(self):
        if self.driver is not None:
            try:
                self.driver.quit()
            finally:
                self.driver = None

    def run_script(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def load(self, uri):
        if self.driver is not None:
            self.driver.get(uri)

    def page_title(self):
        return self.driver.title
