"""The game's window descriptions, read by the game's own reader (the formplaces tool): where each
control of a window stands, so that a player finds it by its name."""
import subprocess

from session import SOURCE, Failure

DESCRIPTIONS = {
    "board": SOURCE / "src/board/Unit1.dfm",
    "about": SOURCE / "src/dialogs/Unit2.dfm",
    "greeting": SOURCE / "src/dialogs/Unit3.dfm",
}


class Places:
    """Where each control of a window stands in its inside, as its stored description says."""

    def __init__(self, tool):
        self.tool = tool
        self.cache = {}

    def _read(self, window):
        if window not in self.cache:
            done = subprocess.run([self.tool, str(DESCRIPTIONS[window])], capture_output=True,
                                  text=True)
            if done.returncode != 0:
                raise Failure(f"cannot read the description of the {window}: {done.stderr.strip()}")
            rows = {}
            for line in done.stdout.splitlines():
                name, kind, *numbers = line.split("\t")
                rows[name.lower()] = (name, kind, [None if n == "-" else int(n) for n in numbers])
            self.cache[window] = rows
        return self.cache[window]

    def of(self, window, name):
        """(left, top, width, height) of control `name` in the inside of `window`."""
        row = self._read(window).get(name.lower())
        if row is None:
            raise Failure(f"the {window}'s description has no control {name}")
        left, top, width, height = row[2][:4]
        if None in (left, top, width, height):
            raise Failure(f"the {window}'s description does not place {name} whole")
        return left, top, width, height

    def tab_order(self, window, name):
        """The control's place in the order Tab goes through the window's controls."""
        row = self._read(window).get(name.lower())
        if row is None or len(row[2]) < 5 or row[2][4] is None:
            raise Failure(f"the {window}'s description gives {name} no place in the tab order")
        return row[2][4]

    def tab_stops(self, window):
        """How many places the window's tab order has: Tab from the last goes to the first."""
        orders = [numbers[4] for _, kind, numbers in self._read(window).values()
                  if not kind.startswith("TForm") and len(numbers) > 4 and numbers[4] is not None]
        if not orders:
            raise Failure(f"the {window}'s description has no tab order")
        return max(orders) + 1

    def size(self, window):
        """(width, height) of the window's inside."""
        for _, kind, numbers in self._read(window).values():
            if kind.startswith("T") and numbers[2] is not None:
                return numbers[2], numbers[3]
        raise Failure(f"the {window}'s description gives it no size")
