"""X11 under openbox: the window manager frames the windows, holds the active one and tells the
order of the windows, all through its properties."""
import re

from session import Failure

from .x11 import X11


class Openbox(X11):
    """Xvfb with openbox round the windows: frames with a close box, an active window, and the
    order of the windows, all told through the window manager's properties."""

    name = "X11 under openbox"
    abilities = X11.abilities | {"frames", "active", "stacking"}
    own_routes = ("close-box",) + X11.own_routes
    window_manager = ("openbox", "--sm-disable")

    def active(self):
        return self.x("xdotool", "getactivewindow", check=False).strip()

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the window manager put round a window."""
        out = self.x("xprop", "-id", window, "_NET_FRAME_EXTENTS")
        numbers = re.findall(r"-?\d+", out.split("=", 1)[-1])
        if len(numbers) != 4:
            raise Failure(f"window {window} has no frame: {out.strip()}")
        return tuple(int(n) for n in numbers)

    def stacking(self):
        out = self.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False)
        if "window id" not in out:
            return None
        titles = []
        for window in re.findall(r"0x[0-9a-f]+", out):
            name = self.x("xprop", "-id", window, "_NET_WM_NAME", check=False)
            match = re.search(r'= "(.*)"', name)
            titles.append(match.group(1) if match else "")
        return titles

    def end_by(self, route, game):
        if route == "close-box":
            board = self.window("Tessolvane")
            inside = self.inside(board)
            _, right, top, _ = self.frame_extents(board)
            # The window manager draws the close box at the right end of the title bar.
            self.click_at(inside.x + inside.w + right - 11, inside.y - top // 2)
            return 0
        return super().end_by(route, game)
