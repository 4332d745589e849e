"""What the page's own tests share: a headless Chromium whose profile goes with it, and a wait for
what the page shows, to a deadline."""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktops.chromium import headless_chromium  # noqa: E402  (the real-window tests' browser)

DEADLINE = 10.0


def browser(width, height, prefix):
    """Headless Chromium width x height with a profile of its own, which goes with it when it
    quits."""
    profile = tempfile.mkdtemp(prefix=prefix)
    driver = headless_chromium(width, height, profile)
    quit_browser = driver.quit

    def quit_and_clean():
        try:
            quit_browser()
        finally:
            shutil.rmtree(profile, ignore_errors=True)

    driver.quit = quit_and_clean
    return driver


def wait(what, test, deadline=DEADLINE):
    """What test gives once it gives something true; a failure naming what did not come in time."""
    end = time.monotonic() + deadline
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited %.0f s for %s" % (deadline, what))
        time.sleep(0.02)
