"""The game's page on a phone: headless Chromium with a phone's screen (390 x 844 CSS pixels, three
device pixels each, a mobile viewport), a touch screen and so a coarse pointer, touched where the
other desktops click, held upright or turned on its side. A hardware keyboard is at hand, as one
paired with a phone is. The page scales its windows by a factor of its own to fit such a screen;
places and screenshots stay in the screen's device pixels, where the player reads that factor off
the windows' insides.

Besides the chromium desktop's packages: nothing."""
from session import Failure

from .chromium import Chromium

# How many device pixels a CSS pixel of the phone's screen is.
DENSITY = 3


class Phone(Chromium):
    """Chromium emulating a phone. The screen is given as the phone is held: 390x844 upright,
    844x390 on its side; rotate turns it from the one to the other, as a player turns the phone in
    the hand, with the page open."""

    name = "Chromium on a phone"
    # A phone's density is its own: no desktop setting makes it denser.
    abilities = (Chromium.abilities - {"dense_screen"}) | {"rotate"}

    def __init__(self, screen="390x844"):
        super().__init__(screen)
        self.scale = DENSITY

    @property
    def upright(self):
        width, height = self.size()
        return height >= width

    @property
    def look(self):
        # The page fits its windows to the screen, so each way of holding the phone has a scale,
        # and a look, of its own.
        return f"look/phone/{'portrait' if self.upright else 'landscape'}"

    def size(self):
        """The screen's width and height in CSS pixels."""
        try:
            width, height = (int(n) for n in self.screen.split("x"))
        except ValueError:
            raise Failure(f"a phone's screen is WIDTHxHEIGHT, not '{self.screen}'") from None
        return width, height

    def start(self):
        # Chromium's own start holds the viewport to the screen as a desktop's window; the
        # phone's metrics then replace those before any page is loaded.
        super().start()
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.hold()

    def hold(self):
        """The phone's metrics as it is held now: the screen, which way up, and a mobile viewport,
        which a page sets by its viewport tag and Chromium zooms as a phone's browser does."""
        width, height = self.size()
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": DENSITY, "mobile": True,
            "screenWidth": width, "screenHeight": height,
            "screenOrientation": {"type": "portraitPrimary" if self.upright else
                                  "landscapePrimary", "angle": 0 if self.upright else 90}})

    def rotate(self):
        width, height = self.size()
        self.screen = f"{height}x{width}"
        self.hold()

    # Input.
    def click_page(self, x, y):
        # A finger's tap: a touch that starts and ends at one point, which the browser turns into
        # the click the page's buttons take, as a phone's does.
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
