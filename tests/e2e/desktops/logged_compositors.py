"""Wayland compositors without a seat, weston and mutter (GNOME's), where the game is read from
the Wayland client library's log of what it sent and got."""
import subprocess

from session import Failure, end_process, poll, session_environment

from .base import Desktop


class LoggedCompositor(Desktop):
    """A headless Wayland compositor without input devices, in a private runtime folder. The game
    on it runs with the client library logging every request it sends and every event it gets,
    which is what the scenarios here read."""

    abilities = frozenset({"logged"})
    SOCKET = "tessolvane"

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.compositor = None
        self.runtime = self.work / "runtime"
        self.runtime.mkdir(mode=0o700)

    def command(self):
        raise NotImplementedError

    def start(self):
        log = open(self.work / "compositor.txt", "w")
        self.compositor = subprocess.Popen(self.command(), env=self.env(), stdout=log,
                                           stderr=subprocess.STDOUT)
        log.close()
        socket_path = self.runtime / self.SOCKET
        if not poll(10, lambda: socket_path.is_socket() or self.compositor.poll() is not None,
                    0.05) or not socket_path.is_socket():
            raise Failure(f"{self.name} did not start: "
                          + (self.work / "compositor.txt").read_text()[-2000:])

    def stop(self):
        end_process(self.compositor)

    def env(self):
        return session_environment(XDG_RUNTIME_DIR=str(self.runtime), WAYLAND_DISPLAY=self.SOCKET,
                                   XDG_SESSION_TYPE="wayland")

    def start_game(self, program, env=None):
        return super().start_game(program, {"WAYLAND_DEBUG": "client", **(env or {})})

    def sent(self, game, text):
        return text in game.said()


class Weston(LoggedCompositor):
    """A headless weston: it has no seat, so it never activates a window."""

    name = "weston"

    def command(self):
        width, height = self.screen.split("x")
        return ["weston", "--backend=headless-backend.so", f"--width={width}",
                f"--height={height}", f"--socket={self.SOCKET}", "--idle-time=0"]


class Mutter(LoggedCompositor):
    """GNOME's compositor, headless and Wayland only, on a session bus of its own."""

    name = "mutter"

    def command(self):
        return ["dbus-run-session", "--", "mutter", "--headless", "--wayland", "--no-x11",
                "--virtual-monitor", self.screen, f"--wayland-display={self.SOCKET}"]

    def stop(self):
        # dbus-run-session ends its bus once mutter, its child, has ended.
        if self.compositor is not None and self.compositor.poll() is None:
            subprocess.run(["pkill", "-TERM", "-P", str(self.compositor.pid)])
        super().stop()
