"""The game on its web page in Firefox: Debian's Firefox ESR, headless, driven over WebDriver BiDi
by puppeteer-core through a small Node.js bridge (firefox_bridge.cjs). The page is as every browser
desktop has it (page.py); clicks, keys, the clipboard and screenshots are the browser's own.

Besides the desktop's own packages: firefox-esr, nodejs, and puppeteer-core from npm at the
version tests/web's lock file pins, installed in the folder TESSOLVANE_NODE_MODULES names (the
release build's e2e.firefox_client_install does it: npm ci of tests/web/package.json)."""
import base64
import json
import os
import select
import subprocess
import tempfile
import time
from pathlib import Path

from session import Failure, end_process

from .page import PageDesktop, page_keys

BRIDGE = Path(__file__).resolve().parent / "firefox_bridge.cjs"
# Where puppeteer-core is installed; the tests set it.
MODULES = "TESSOLVANE_NODE_MODULES"
# How long one request may take: a page load, a script, a screenshot.
ANSWER_SECONDS = 60


class Firefox(PageDesktop):
    """Headless Firefox ESR with the game's page, its viewport the size of the screen."""

    name = "headless Firefox"
    look = "look/firefox"

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.bridge = None
        self.said_by_bridge = self.work / "bridge.txt"

    def start(self):
        modules = os.environ.get(MODULES)
        if not modules or not (Path(modules) / "puppeteer-core").is_dir():
            raise Failure(f"no puppeteer-core in {MODULES} ('{modules or ''}'): install it with "
                          "npm ci in a copy of tests/web/package.json and its lock file, and name "
                          "that folder's node_modules")
        width, height = self.screen.split("x")
        with open(self.said_by_bridge, "a") as said:
            self.bridge = subprocess.Popen(
                ["node", str(BRIDGE), width, height, str(self.scale),
                 tempfile.mkdtemp(dir=self.work)],
                env={**os.environ, "NODE_PATH": modules}, stdin=subprocess.PIPE,
                stdout=subprocess.PIPE, stderr=said)
        self.unread = b""
        self._answer("while starting")

    def stop(self):
        if self.bridge is not None:
            # The end of its input closes the browser; a bridge that does not end is ended.
            self.bridge.stdin.close()
            try:
                self.bridge.wait(10)
            except subprocess.TimeoutExpired:
                end_process(self.bridge)
            self.bridge = None

    def _answer(self, what):
        end = time.monotonic() + ANSWER_SECONDS
        while b"\n" not in self.unread:
            left = end - time.monotonic()
            if left <= 0 or not select.select([self.bridge.stdout], [], [], left)[0]:
                raise Failure(f"Firefox gave no answer in {ANSWER_SECONDS} s {what}")
            chunk = os.read(self.bridge.stdout.fileno(), 65536)
            if not chunk:
                raise Failure(f"the Firefox bridge ended {what}: "
                              f"{self.said_by_bridge.read_text(errors='replace')[:600]}")
            self.unread += chunk
        line, self.unread = self.unread.split(b"\n", 1)
        answer = json.loads(line)
        if "error" in answer:
            raise Failure(f"Firefox, {what}: {answer['error']}")
        return answer["value"]

    def _ask(self, request, **arguments):
        if self.bridge is None:
            raise Failure(f"Firefox is not running (asked to {request})")
        self.bridge.stdin.write(json.dumps({"do": request, **arguments}).encode() + b"\n")
        self.bridge.stdin.flush()
        return self._answer(f"when asked to {request}")

    def run_script(self, script, *arguments):
        return self._ask("run", script=script, args=list(arguments))

    def load(self, uri):
        if self.bridge is not None:
            self._ask("load", uri=uri)

    def page_title(self):
        return self._ask("title")

    def console(self):
        return self._ask("console") if self.bridge is not None else []

    def screenshot(self, path):
        self.save_screenshot(base64.b64decode(self._ask("screenshot")), path)

    def click_page(self, x, y):
        self._ask("click", x=x, y=y)

    def key(self, *chords):
        self._ask("keys", chords=[page_keys(chord) for chord in chords])
