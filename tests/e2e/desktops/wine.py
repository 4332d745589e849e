"""The game as a Windows program under Wine: what it is on any desktop Wine runs it on
(`WineGame`), and the desktop it is played on here, an X server with openbox round its windows."""
import os
from pathlib import Path

from session import SOURCE, run

from .openbox import Openbox
from .x11 import X11

WINE = SOURCE / "tests/wine/wine.sh"


class WineGame:
    """The Windows game under Wine, whatever draws the frames round its windows: started by
    tests/wine/wine.sh in the tests' Wine prefix (or the one TESSOLVANE_WINEPREFIX names). A
    Windows program gets no POSIX signals and sees no X server go, so its endings are the Close
    button, Enter, Alt+F4, the session ending (log-off) and what its desktop adds. Put before the X11 desktop it runs on among the bases of a Wine desktop, which adds
    `wine_abilities` to that desktop's abilities and `wine_routes` to its own routes."""

    wine_abilities = frozenset({"show_request", "dense_screen"})
    wine_routes = ("log-off",)
    takes_signals = False
    display_gone_route = None
    look = "look/wine"

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.prefix = os.environ.get("TESSOLVANE_WINEPREFIX", str(SOURCE / "build/wine-prefix"))
        self.launcher = None

    def wine_env(self):
        return {**self.env(), "WINEPREFIX": self.prefix, "WINEDEBUG": "-all"}

    def start_game(self, program, env=None):
        return super().start_game(program, {"TESSOLVANE_WINEPREFIX": self.prefix, **(env or {})})

    def game_command(self, command):
        # env --default-signal=INT, then the game or a Windows command that starts it.
        return [*command[:2], str(WINE), *self.windows_command(command[2:])]

    def windows_command(self, command):
        """What Wine is asked to run for the game or a Windows command that starts it: the same,
        on a desktop whose window manager is a program of this machine."""
        return command

    def end_by(self, route, game):
        if route == "log-off":
            # What Windows sends every program as the player logs off: the query, then the end.
            # wineboot's own exit code says whether every window of every program of the prefix
            # agreed, which is not what is tested here: the game's exit code is.
            run(["wine", "wineboot", "--end-session"], env=self.wine_env(), check=False)
            return 0
        return super().end_by(route, game)

    def start_requested(self, program, request):
        if self.launcher is None:
            # A shell's way of starting a program, which Wine's `start` does not have (its /min
            # asks for a minimised start that activates the window).
            self.launcher = self.work / "launch.exe"
            run(["x86_64-w64-mingw32-g++-posix", "-std=c++20", "-O2", "-municode", "-static",
                 "-s", str(SOURCE / "tests/wine/launch.cpp"), "-o", str(self.launcher)])
        windows_path = "Z:" + str(Path(program).resolve()).replace("/", "\\")
        return self.start_game([self.launcher, request, windows_path])

    def dense_screen(self, scale):
        # A prefix of this desktop's own, made now, whose screen setting the game reads at start.
        self.prefix = str(self.work / "wine-prefix")
        run([str(WINE), "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
             "REG_DWORD", "/d", str(round(96 * scale)), "/f"],
            env={**self.env(), "TESSOLVANE_WINEPREFIX": self.prefix}, timeout=120)


class WineUnderOpenbox(WineGame, Openbox):
    """The Windows game on an X server with openbox round its windows: openbox frames them, and
    its close box is a route of ending. Wine maps the game's task-bar entry as a 1x1 X window
    under the board, named by the game's title; it is told from a window of the same title by
    being iconified once the game is minimised. Without a window manager Wine frames no window
    and gives none the keyboard, so there is no such desktop here."""

    name = "Wine under openbox"
    abilities = Openbox.abilities | WineGame.wine_abilities | {"icons"}
    own_routes = ("close-box",) + WineGame.wine_routes

    def minimise(self, window):
        self.x("xdotool", "windowminimize", window)

    def iconified(self, title):
        return next((window for window in self._named(title) if "window state: Iconic"
                     in self.x("xprop", "-id", window, "WM_STATE", check=False)), None)

    def restore(self, window):
        self.x("xdotool", "windowactivate", window)


class WineVirtualDesktop(WineGame, X11):
    """The Windows game in Wine's virtual desktop: one window the size of the screen, inside which
    Wine draws every window of the game, frames and title bars too, with Windows' own code. The
    game's windows are no X windows there, so this desktop offers the keyboard (typed into the
    desktop, which hands it on to the active window) and the whole screen, no more."""

    name = "Wine's virtual desktop"
    abilities = frozenset({"keyboard", "system_frames"})
    own_routes = WineGame.wine_routes

    def windows_command(self, command):
        return ["explorer", f"/desktop=tessolvane,{self.screen}", *command]

    def whole_screen(self, path):
        self.screenshot(path)
