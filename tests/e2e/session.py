"""What every part of the real-window tests shares: where the source is, the failure a check
raises, waits to a deadline, the system's tools run to their end, processes ended for good, and the
environment of a session of the test's own, and a rectangle of the screen.

Standard library only.
"""
import os
import subprocess
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent

# What decides which display the game and the tools reach, and how Qt sizes, frames and themes its
# windows. Any of these left over from the caller (a Wayland desktop, a CTest run for offscreen
# tests, a high-density screen, a desktop's Qt theme) would put the game somewhere the test does
# not look, or move or repaint what the descriptions and the stored pictures say is there.
DISPLAY_SETTINGS = (
    "DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
    "XDG_SESSION_TYPE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
    "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI",
    "QT_QPA_PLATFORMTHEME", "QT_WAYLAND_SHELL_INTEGRATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
    "QT_WAYLAND_DECORATION", "SWAYSOCK",
)


class Failure(Exception):
    """A check of the test did not hold; the message says which."""


def poll(seconds, condition, interval=0.1):
    """Calls condition until it gives something true, which it returns; None after the time."""
    end = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() >= end:
            return None
        time.sleep(interval)


def run(command, env=None, check=True, timeout=60):
    """Runs a tool to its end and gives its standard output."""
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout)
    if check and done.returncode != 0:
        raise Failure(f"{command[0]} failed: {done.stderr.strip()}")
    return done.stdout


def end_process(process, seconds=10):
    """Ends a process still running: asked to, then after the given time for good."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def session_environment(**settings):
    """The caller's environment without anything that decides where windows go, plus settings."""
    env = {k: v for k, v in os.environ.items() if k not in DISPLAY_SETTINGS}
    env.update(settings)
    return env


class Rect:
    def __init__(self, x, y, w, h, exact=None):
        self.x, self.y, self.w, self.h = x, y, w, h
        # Where the desktop places a window in fractions of the screen's pixels (a page fitted to
        # its screen), its rectangle before it was rounded to them.
        self.exact = exact or (x, y, w, h)

    def inside(self, other):
        return (self.x > other.x and self.y > other.y and self.x + self.w < other.x + other.w
                and self.y + self.h < other.y + other.h)

    def __str__(self):
        return f"{self.w}x{self.h} at {self.x},{self.y}"
