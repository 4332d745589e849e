"""X11: an X server of the test's own (Xvfb), without a window manager; the base of every desktop
on X (openbox, Wine). Windows are found, clicked, typed into and photographed with xdotool,
xwininfo, xprop, xclip and ImageMagick."""
import os
import re
import select
import struct
import subprocess
import time
from pathlib import Path

from session import Failure, Rect, end_process, poll, run, session_environment

from .base import Desktop, copied


def write_cookie(path):
    """An X authority file of one new cookie that holds for any display number ("wild" family,
    no number): the server reads it before it has chosen its number, and clients find it whatever
    number that turns out to be."""
    name = b"MIT-MAGIC-COOKIE-1"
    cookie = os.urandom(16)
    with open(path, "wb") as out:
        out.write(struct.pack(">HHH", 0xFFFF, 0, 0) + struct.pack(">H", len(name)) + name
                  + struct.pack(">H", len(cookie)) + cookie)
    os.chmod(path, 0o600)


class XServer:
    """An X server of the test's own: it picks its own free display number (no two servers can
    take the same one), never starts over when its last client goes (a client connecting just
    then would lose its connection), and admits only clients that hold its cookie."""

    def __init__(self, folder, screen="1024x768"):
        self.auth = str(Path(folder) / "Xauthority")
        write_cookie(self.auth)
        self.log = Path(folder) / "xvfb.txt"
        read, write = os.pipe()
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{screen}x24", "-nolisten",
                 "tcp", "-noreset", "-auth", self.auth],
                pass_fds=(write,), stdout=log, stderr=subprocess.STDOUT)
        os.close(write)
        number = b""
        end = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < end:
            ready, _, _ = select.select([read], [], [], 0.1)
            if ready:
                chunk = os.read(read, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read)
        if not number.strip().isdigit():
            self.stop()
            raise Failure(f"Xvfb did not start: {self.log.read_text()[-300:]}")
        self.display = ":" + number.strip().decode()

    def stop(self):
        end_process(self.process)


class X11(Desktop):
    """Xvfb without a window manager: the game places its windows and hands the keyboard on
    itself."""

    name = "X11"
    abilities = frozenset({"windows", "keyboard", "pointer", "clipboard", "screen_size",
                           "properties", "dense_screen", "names"})
    own_routes = ("server-gone",)
    display_gone_route = "server-gone"
    window_manager = None

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.server = None
        self.wm = None
        self.session_server = None

    def start(self):
        self.server = XServer(self.work, self.screen)
        if self.window_manager:
            ready = self.work / "wm-ready"
            # The window manager runs its start-up command once it manages windows; a window
            # mapped before then is placed at the pointer, as in a session still starting.
            self.wm = subprocess.Popen(
                [*self.window_manager, "--startup", f"touch {ready}"], env=self.env(),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not poll(5, ready.exists, 0.05):
                raise Failure("the window manager did not start")

    def stop(self):
        end_process(self.wm)
        for server in (self.server, self.session_server):
            if server is not None:
                server.stop()

    def env(self):
        return session_environment(DISPLAY=self.server.display, XAUTHORITY=self.server.auth,
                                   XDG_SESSION_TYPE="x11")

    def x(self, *command, check=True):
        return run(list(command), env=self.env(), check=check)

    def window(self, title, seconds=15):
        found = poll(seconds, lambda: self._visible(title))
        if not found:
            raise Failure(f"no window '{title}' appeared")
        return found

    def _visible(self, title):
        return next(iter(self._named(title, "--onlyvisible")), None)

    def _named(self, title, *options):
        """The windows with exactly this title: xdotool's search ignores case."""
        out = self.x("xdotool", "search", *options, "--name", f"^{re.escape(title)}$", check=False)
        return [window for window in out.split()
                if self.x("xdotool", "getwindowname", window, check=False).rstrip("\n") == title]

    def is_shown(self, title):
        return self._visible(title) is not None

    def focused(self):
        return self.x("xdotool", "getwindowfocus", check=False).strip()

    def inside(self, window):
        info = self.x("xwininfo", "-id", window)
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return Rect(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                    value("Width"), value("Height"))

    def property(self, window, name):
        return self.x("xprop", "-id", window, name).strip()

    def names(self, window):
        # WM_CLASS holds the instance's name, then the class; an icon's text is one string.
        wm_class = re.findall(r'"((?:[^"\\]|\\.)*)"', self.property(window, "WM_CLASS"))
        names = [("window class", wm_class[-1] if wm_class else "(none)")]
        for name in ("WM_ICON_NAME", "_NET_WM_ICON_NAME"):
            said = re.search(r' = "(.*)"$', self.property(window, name))
            names.append((name, said.group(1) if said else "(none)"))
        return names

    def dense_screen(self, scale):
        # X11 tells no density Qt would follow; the scale is asked of Qt itself.
        self.extra_env["QT_SCALE_FACTOR"] = str(scale)

    def click_at(self, x, y):
        self.x("xdotool", "mousemove", str(x), str(y), "click", "1")

    def key(self, *chords):
        self.x("xdotool", "key", *chords)

    def copy_focused(self):
        return copied(
            lambda text: subprocess.run(["xclip", "-selection", "clipboard"], input=text,
                                        text=True, env=self.env()),
            lambda: self.x("timeout", "5", "xclip", "-o", "-selection", "clipboard", check=False),
            lambda: self.key("ctrl+c"))

    def screenshot(self, path):
        # Eight bits a colour, as the screen has: ImageMagick would write sixteen into a PPM.
        self.x("import", "-window", "root", "-depth", "8", str(path))

    def screen_size(self):
        info = self.x("xwininfo", "-root")
        return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
                int(re.search(r"Height:\s+(\d+)", info).group(1)))

    # The game that is ended by its server going away plays on a server of its own, without a
    # window manager; the session's comes back afterwards.
    def before_start(self, route):
        if route == "server-gone":
            folder = self.work / "second"
            folder.mkdir(exist_ok=True)
            self.session_server = self.server
            self.server = XServer(folder, self.screen)

    def end_by(self, route, game):
        if route == "server-gone":
            self.server.stop()
            return 1
        return super().end_by(route, game)

    def bring_back(self):
        if self.session_server is not None:
            self.server.stop()
            self.server = self.session_server
            self.session_server = None
