"""The desktops the game is played on, each a session of the test's own, by the name play.py and
the tests give them.

A desktop supplies only what differs between desktops: how it starts and ends, and the abilities
it offers (ABILITIES): how windows are found, clicked, typed into and photographed there, and what
else it tells. What they share is in base.py; each desktop, or family of desktops, has a module of
its own. A new desktop is a subclass of base.Desktop (or of the desktop it builds on) entered here.
"""
from .base import ABILITIES, lacking
from .chromium import Chromium
from .firefox import Firefox
from .logged_compositors import Mutter, Weston
from .openbox import Openbox
from .phone import Phone
from .sway import Sway
from .webkit import WebKit
from .wine import WineUnderOpenbox, WineVirtualDesktop
from .x11 import X11

DESKTOPS = {"x11": X11, "x11-wm": Openbox, "sway": Sway, "weston": Weston, "mutter": Mutter,
            "wine": WineUnderOpenbox, "wine-desktop": WineVirtualDesktop,
            "chromium": Chromium, "webkit": WebKit, "phone": Phone,
            "firefox": Firefox}

__all__ = ["ABILITIES", "DESKTOPS", "lacking"]
