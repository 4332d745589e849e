"""The game on its web page in WebKit, Safari's engine: Debian's WebKitGTK MiniBrowser, full screen
on an X server of the test's own, driven through WebKitWebDriver and selenium. The page is as every
browser desktop has it (page.py); the player's clicks, keys and copies are the X server's, as on
the X11 desktop, and so are the screenshots: the driver's can show the page as it was a moment
before.

Besides the desktop's own packages: webkit2gtk-driver, python3-selenium, and the X11 desktop's."""
from session import Failure, poll

from .page import DrivenPage
from .x11 import X11

DRIVER = "/usr/bin/WebKitWebDriver"
BROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


class WebKit(DrivenPage):
    """MiniBrowser full screen on Xvfb without a window manager: its viewport is the screen, and
    a screen scale times as dense as the design's is GTK's scale of that many device pixels per
    pixel."""

    name = "WebKitGTK"
    look = "look/webkit"

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.x11 = None
        self.service = None

    def start(self):
        # Selenium's own import is here, so that the other desktops need no selenium.
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service

        width, height = (int(n) for n in self.screen.split("x"))
        self.x11 = X11(f"{self.scale * width}x{self.scale * height}")
        self.x11.start()
        # The browser is the driver's child and has its environment. Its compositor, drawing with
        # GL in software on an X server without a GPU, can leave the screen a frame behind the page
        # until the page next changes (seen when the game ends just after the greeting closes):
        # the page is drawn without it.
        self.service = Service(DRIVER, env={**self.x11.env(), "GDK_SCALE": str(self.scale),
                                            "WEBKIT_DISABLE_COMPOSITING_MODE": "1"})
        self.service.start()
        options = Options()
        options.binary_location = BROWSER
        for argument in ["--automation", "--full-screen"]:
            options.add_argument(argument)
        self.driver = webdriver.Remote(command_executor=self.service.service_url, options=options)
        # Full screen takes its place once the window is mapped.
        viewport = lambda: self.js("return [innerWidth, innerHeight, devicePixelRatio]")
        if poll(10, lambda: viewport() == [width, height, self.scale]) is None:
            raise Failure(f"the browser's viewport is {viewport()}, not the whole {width}x{height} "
                          f"screen at {self.scale} device pixels per pixel")

    def stop(self):
        try:
            super().stop()
        finally:
            if self.service is not None:
                self.service.stop()
                self.service = None
            if self.x11 is not None:
                self.x11.close()
                self.x11 = None

    def console(self):
        # The browser's output goes to its driver, which keeps it to itself.
        return ["(WebKitWebDriver passes on nothing of the page's console)"]

    # The screen, the pointer and the keyboard of the X server.
    def screenshot(self, path):
        self.x11.screenshot(path)

    def click_page(self, x, y):
        self.x11.click_at(round(self.scale * x), round(self.scale * y))

    def click_at(self, x, y):
        self.x11.click_at(x, y)

    def key(self, *chords):
        self.x11.key(*chords)

    def copy_focused(self):
        return self.x11.copy_focused()
