"""What a player does, the same on every desktop: find a control by its name in the game's window
descriptions, click it, read a field through the clipboard, compare what the screen shows with a
picture, wait for what the game shows, end the game by a route. The player reaches the desktop
only through the abilities the scenario needs (`Granted`).

Besides the desktop's own tools: ImageMagick (convert, compare).
"""
import re
import subprocess
from pathlib import Path

import likeness
from desktops.base import ABILITY_OF
from session import Failure, Rect, poll, run


class Granted:
    """A desktop as a scenario reaches it: the methods of the abilities the scenario names, and of
    those it asked for with `offers` and the desktop has. A method of any other ability is a
    failure of the scenario, on every desktop, not only on those that lack it."""

    def __init__(self, desktop, needs):
        self._desktop = desktop
        self._granted = set(needs)

    def offers(self, ability):
        """Whether the desktop has an ability the scenario can do without; if so it may use it."""
        if ability not in self._desktop.abilities:
            return False
        self._granted.add(ability)
        return True

    def __getattr__(self, name):
        ability = ABILITY_OF.get(name)
        if ability is not None and ability not in self._granted:
            raise Failure(f"the scenario uses {name}, of the ability {ability}, without needing "
                          "it or asking whether the desktop offers it")
        return getattr(self._desktop, name)


class Picture:
    """A screenshot's pixels, from its PPM file, to compare parts of the screen at once."""

    def __init__(self, path):
        data = Path(path).read_bytes()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        if header is None:
            raise Failure(f"{path} is no screenshot of 8-bit colours")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end():]

    def rows(self, area):
        """The rows of an area, as many bytes of three per pixel, cut to the screen."""
        left, right = max(area.x, 0), min(area.x + area.w, self.width)
        return [self.pixels[3 * (y * self.width + left):3 * (y * self.width + right)]
                for y in range(max(area.y, 0), min(area.y + area.h, self.height))]

    def part(self, area):
        return b"".join(self.rows(area))

    def sampled(self, area, width, height):
        """An area shown at a scale that is no whole number, as width x height pixels: each the
        screen's pixel at the middle of the square it is drawn as (the neighbour nearest its
        middle, as ImageMagick's -sample takes it)."""
        pixels = []
        for row in range(height):
            y = area.y + int((row + 0.5) * area.h / height)
            for column in range(width):
                at = 3 * (y * self.width + area.x + int((column + 0.5) * area.w / width))
                pixels.append(self.pixels[at:at + 3])
        return b"".join(pixels)


def dotted(row, scale):
    """Whether a row of pixels holds a dotted line over half its length or more: two colours taking
    turns, a dot of at most scale pixels each."""
    runs = []
    for x in range(0, len(row), 3):
        pixel = row[x:x + 3]
        if runs and runs[-1][0] == pixel:
            runs[-1][1] += 1
        else:
            runs.append([pixel, 1])
    longest = length = 0
    start = 0
    for i, (pixel, count) in enumerate(runs):
        if count > scale:
            length, start = 0, i + 1
            continue
        if i - start >= 2 and runs[i - 2][0] != pixel:
            # A third colour: the dots start again from the one before.
            length, start = runs[i - 1][1], i - 1
        length += count
        longest = max(longest, length)
    return 2 * longest >= len(row) // 3


class Player:
    """A player on a desktop, reaching it through the abilities the scenario needs."""

    def __init__(self, desktop, needs, places, resources):
        self.desktop = desktop
        self.desk = Granted(desktop, needs)
        self.places = places
        self.resources = Path(resources)
        self.work = desktop.work
        self._frames = {}

    def place(self, window, description, control, shrink=0, scale=None):
        """Where a control of a window, less its last shrink rows and columns, is on the screen,
        and the scale of the window: its description's places, times the scale a screen that
        scales the game shows it at (or the one given)."""
        left, top, width, height = self.places.of(description, control)
        inside = self.desk.inside(window)
        scale = scale or self.scale_of(inside, description)
        # From where the inside is before it is rounded to the screen's pixels, as a page draws a
        # control there: each edge on the pixel nearest to it.
        x0, y0 = inside.exact[:2]
        x, y = round(x0 + scale * left), round(y0 + scale * top)
        return Rect(x, y, round(x0 + scale * (left + width - shrink)) - x,
                    round(y0 + scale * (top + height - shrink)) - y), scale

    def scale_of(self, inside, description):
        """How many screen pixels a window's inside shows each of its description's pixels by: a
        whole number where a dense screen scales the game by whole pixels, any where the window
        is fitted to its screen (a page on a phone)."""
        designed = self.places.size(description)[0]
        shown = inside.exact[2] / designed
        whole = max(1, round(shown))
        return whole if abs(inside.exact[2] - whole * designed) <= 1 else shown

    def capture(self):
        path = self.work / "screen.ppm"
        self.desk.screenshot(path)
        return Picture(path)

    def wait_painted(self, area, what, before=None, seconds=10):
        """What an area of the screen shows once the game has painted it: two pictures in a row the
        same and, with before given, not that. Failure after the time, saying which it was."""
        seen = []

        def painted():
            seen.append(self.capture().part(area))
            return len(seen) > 1 and seen[-1] == seen[-2] and seen[-1] != before

        if poll(seconds, painted, 0.05) is None:
            state = "nothing had changed" if seen[-1] == before else "it was still changing"
            raise Failure(f"{what}: {state} on the screen after {seconds} s")
        return seen[-1]

    def click(self, window, description, control):
        """Clicks the middle of a control of a window, found by its name in the description, and
        waits until the window shows what the click did."""
        area, _ = self.place(window, description, control)
        inside = self.desk.inside(window)
        before = self.capture().part(inside)
        self.desk.click_at(area.x + area.w // 2, area.y + area.h // 2)
        self.wait_painted(inside, f"a click on {control} of the {description}", before)

    def has_focus_frame(self, window, description, control):
        """Whether the control shows the dotted frame the game draws round the control that has the
        focus."""
        area, scale = self.place(window, description, control)
        return any(dotted(row, scale) for row in self.capture().rows(area))

    def expect_focused(self, window, description, control, what, seconds=10):
        """Waits until the window has the keyboard and the game has taken it up, with the focus on
        the control.

        On X11 the one follows from the other: the server sends the window its focus before any
        key that comes later, and the game handles them in that order. On Wayland the compositor
        hands a window the keyboard at once, but the game takes it up only once it has processed
        the activation that comes with it (after acknowledging the compositor's configuration),
        and a key sent in between reaches no control. The control that has the focus draws its
        dotted frame only from then on, which is what is waited for there."""
        if poll(seconds, lambda: self.desk.focused() == window) is None:
            raise Failure(f"{what} never took the keyboard (it is on '{self.desk.focused()}')")
        if self.desktop.keyboard_taken_late and poll(
                seconds, lambda: self.has_focus_frame(window, description, control)) is None:
            raise Failure(f"{what} has the keyboard, but {control} never showed the focus frame")

    def expect_gone(self, title, what, seconds=5):
        if poll(seconds, lambda: not self.desk.is_shown(title)) is None:
            raise Failure(f"{what}: '{title}' is still on the screen")

    def dismiss_greeting(self):
        """Return on the start-up dialog once it has the keyboard; the board then has it back."""
        dialog = self.desk.window("press OK")
        self.expect_focused(dialog, "greeting", "OKBtn", "the start-up dialog")
        self.desk.key("Return")
        self.expect_gone("press OK", "Return did not close the start-up dialog")
        self.expect_focused(self.desk.window("Tessolvane"), "board", "SluiKn",
                            "the board, after the start-up dialog,")

    def expect_end(self, game, what, code=0, seconds=10):
        ended = game.wait_end(seconds)
        if ended is None:
            raise Failure(f"the game is still running after {what}")
        if ended != code:
            raise Failure(f"the game ended with exit code {ended} after {what}, not {code}")

    # Pictures.
    def screenshot(self, name):
        path = self.work / f"{name}.png"
        self.desk.screenshot(path)
        return path

    def crop(self, picture, x, y, w, h, out):
        run(["convert", str(picture), "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(out)])
        return out

    def cut(self, picture, window, description, control, scale=None, shrink=0):
        """Control of the window out of a screenshot, on a screen that scales the game by scale
        (by default the window's own); shrink leaves out its last rows and columns. At a scale
        that is no whole number, the control is sampled back to its description's pixels (each
        the screen's pixel at its middle), as as_shown gives a stored picture there."""
        area, scale = self.place(window, description, control, shrink, scale)
        out = self.crop(picture, area.x, area.y, area.w, area.h, self.work / f"cut-{control}.png")
        if scale != int(scale):
            _, _, width, height = self.places.of(description, control)
            run(["convert", str(out), "-sample", f"{width - shrink}x{height - shrink}!", str(out)])
        return out

    def as_shown(self, picture, scale=1, in_box=False):
        """A stored picture as the screen shows it: each pixel a scale x scale square, less its
        last row and column when in_box (the sunken box around a picture covers them). At a
        scale that is no whole number, as it is: the screen's side is sampled back to it (cut)."""
        picture = self.resources / picture
        scale = scale if scale == int(scale) else 1
        out = self.work / f"shown-{scale}{'box' if in_box else ''}-{picture.stem}.png"
        if not out.exists():
            command = ["convert", str(picture)]
            if in_box:
                command += ["-gravity", "SouthEast", "-chop", "1x1", "+repage"]
            run(command + ["-sample", f"{100 * scale}%", str(out)])
        return out

    @staticmethod
    def differing(a, b):
        """How many pixels of two pictures differ, or a text saying why they cannot be compared."""
        done = subprocess.run(["compare", "-metric", "AE", str(a), str(b), "null:"],
                              capture_output=True, text=True)
        return done.stderr.strip()

    def same_pixels(self, a, b):
        return self.differing(a, b) == "0"

    def unlike(self, shown, stored):
        """What of a picture the other does not explain as the same window drawn by another text
        renderer (likeness.py): the regions that differ otherwise, each with why, none if it is
        the same window."""
        pictures = []
        for name, picture in (("shown", shown), ("stored", stored)):
            ppm = self.work / f"likeness-{name}.ppm"
            run(["convert", str(picture), "-depth", "8", str(ppm)])
            pictures.append(Picture(ppm))
        return likeness.unexplained(*pictures)

    def frames_as_shown(self, scale=1):
        """The pixels of the start-up dialog's 21 stored frames as the screen shows them, made once:
        made afresh at every look, they took longer than a wait for the dialog under load."""
        if scale not in self._frames:
            frames = []
            for n in range(1, 22):
                shown = self.work / f"frame{n:02d}-{scale}.ppm"
                run(["convert", str(self.as_shown(f"frames/frame{n:02d}.bmp", scale, True)),
                     "-depth", "8", str(shown)])
                frames.append(Picture(shown).pixels)
            self._frames[scale] = frames
        return self._frames[scale]

    def shown_frame(self, dialog, scale=None):
        """The number of the stored frame the start-up dialog shows now, or None. On a screen that
        scales the game by scale (by default the dialog's own); at one that is no whole number,
        the frame sampled back to its own pixels."""
        # The sunken box around the picture covers its last row and column.
        area, scale = self.place(dialog, "greeting", "venster", 1, scale)
        frames = self.frames_as_shown(scale)
        if scale == int(scale):
            shown = self.capture().part(area)
        else:
            _, _, width, height = self.places.of("greeting", "venster")
            shown = self.capture().sampled(area, width - 1, height - 1)
        return next((n for n, frame in enumerate(frames, 1) if frame == shown), None)

    def expect_lamps(self, board, green, red, scale=None, what="", seconds=5):
        """Waits until the green lamp shows the picture green and the red one red, on a screen
        that scales the game by scale (by default the board's own)."""
        wrong = []

        def shown():
            shot = self.screenshot("lamps")
            shown_scale = scale or self.scale_of(self.desk.inside(board), "board")
            wrong[:] = [f"{control} does not show {picture}"
                        for control, picture in (("GroenLampje", green), ("RoodLampje", red))
                        if not self.same_pixels(
                            self.cut(shot, board, "board", control, shown_scale),
                            self.as_shown(f"lamps/{picture}.bmp", shown_scale))]
            return not wrong

        if poll(seconds, shown) is None:
            raise Failure(f"{' and '.join(wrong)} {what} after {seconds} s")

    def report(self, scenario, failure):
        """What a failed test leaves for the reader: the screen, and what the game said."""
        lines = [f"FAIL: {failure}"]
        try:
            if "windows" in self.desktop.abilities and self.desktop.screen_up():
                shot = Path(f"/tmp/tessolvane-e2e-{scenario}.png")
                self.desktop.screenshot(shot)
                lines.append(f"screen at the failure: {shot}")
        except Exception:  # the failure itself may be that the screen is gone
            pass
        for game in self.desktop.games:
            lines += ["game: " + line for line in game.said().splitlines()]
        return "\n".join(lines)
