"""The game on its web page, in Debian's headless Chromium driven through selenium and
chromium-driver: the page as every browser desktop has it (page.py), its input and screenshots
through Chromium's DevTools protocol.

Besides the desktop's own packages: chromium, chromium-driver, python3-selenium, python3-pil."""
import base64
import os
import tempfile

from .page import DrivenPage, page_keys

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"
# The page's keys as selenium presses them.
SELENIUM_KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "Backspace": "\ue003",
                 "ArrowUp": "\ue013", "ArrowDown": "\ue015", "ArrowLeft": "\ue012",
                 "ArrowRight": "\ue014", "F4": "\ue034", "Shift": "\ue008", "Control": "\ue009",
                 "Alt": "\ue00a"}


def headless_chromium(width, height, profile, scale=1):
    """Debian's Chromium, headless, its window width x height on a screen scale times as dense as
    the design's, its profile in the given folder, driven by chromium-driver, the page allowed to
    write and read the clipboard. The page tests start theirs here too."""
    # Selenium's own import is here, so that the other desktops need no selenium.
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    # Chromium's sandbox will not start as root; a player's browser keeps it.
    sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
    for argument in ["--headless", *sandbox, "--disable-gpu", "--disable-quic",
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


class Chromium(DrivenPage):
    """Headless Chromium with the game's page, its viewport the size of the screen."""

    name = "headless Chromium"
    look = "look/web"

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.logged = []

    def start(self):
        width, height = self.screen.split("x")
        self.driver = headless_chromium(width, height, tempfile.mkdtemp(dir=self.work), self.scale)
        # The viewport is the screen, whatever room the browser's window keeps for itself.
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": int(width), "height": int(height), "deviceScaleFactor": self.scale,
            "mobile": False})

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def console(self):
        self.logged += [entry["message"] for entry in self.driver.get_log("browser")]
        return self.logged

    def screenshot(self, path):
        # The same pixels, the PNG compressed less: a phone's screen holds nearly four times the
        # pixels of a 1024 x 768 one, and the player takes several pictures for every click.
        shot = self.cdp("Page.captureScreenshot", {"format": "png", "optimizeForSpeed": True})
        self.save_screenshot(base64.b64decode(shot["data"]), path)

    # Input.
    def click_page(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                  "buttons": 1 if kind == "mousePressed" else 0,
                                                  "clickCount": 1})

    def key(self, *chords):
        from selenium.webdriver.common.action_chains import ActionChains

        actions = ActionChains(self.driver)
        for held, key in map(page_keys, chords):
            for modifier in held:
                actions.key_down(SELENIUM_KEYS[modifier])
            actions.send_keys(SELENIUM_KEYS.get(key, key))
            for modifier in reversed(held):
                actions.key_up(SELENIUM_KEYS[modifier])
        actions.perform()
