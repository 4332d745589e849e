#!/usr/bin/python3
"""Plays a whole game through AT-SPI alone, as a screen reader reaches it, and checks what it is told.

Run on an X server with a session bus whose accessibility bus is switched on (bus.sh). Argument:
the game's executable. Exits 0 when every check holds, 1 with the failed checks listed.
"""
import os
import subprocess
import sys
import time
from pathlib import Path

import pyatspi
from gi.repository import Atspi, GLib

# The puzzle is worked out as the real-window scenarios work it out.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from puzzle import PRIMES, solve

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAIL: {what}", file=sys.stderr)
    return condition


class Abort(Exception):
    """A step the rest of the game cannot do without failed."""


def require(condition, what):
    if not check(condition, what):
        raise Abort(what)


def pump(seconds=0.0):
    """Lets events that have arrived reach the listeners, for at least the given time."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(condition, what, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        pump()
        try:
            found = condition()
        except GLib.Error:
            found = None
        if found:
            return found
        time.sleep(0.05)
    raise Abort(f"timed out waiting for {what}")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def by_name(window, name, role=None):
    for node in descendants(window):
        if node.name == name and (role is None or node.getRole() == role):
            return node
    raise Abort(f"no control named {name!r} in {window.name!r}")


def text_of(field):
    return field.queryText().getText(0, -1)


def press(button):
    require(button.queryAction().doAction(0), f"{button.name!r} could not be pressed")


def top_window(app, name):
    for window in app:
        if window is not None and window.name == name and showing(window):
            return window
    return None


class DescriptionEvents:
    """Counts description-change events by the name of the object that sent them."""

    def __init__(self):
        self.counts = {}
        pyatspi.Registry.registerEventListener(
            self.heard, "object:property-change:accessible-description")

    def heard(self, event):
        try:
            name = event.source.name
        except GLib.Error:
            return
        self.counts[name] = self.counts.get(name, 0) + 1

    def lamps(self, expected):
        """The lamps' events since the last look, once as many as expected have come (or 5 s
        have passed), and a little longer, so that one too many is seen too."""
        end = time.monotonic() + 5
        while time.monotonic() < end and any(
                self.counts.get(lamp, 0) < expected for lamp in ("Green lamp", "Red lamp")):
            pump(0.05)
        pump(0.5)
        return self.counts.pop("Green lamp", 0), self.counts.pop("Red lamp", 0)

    def clear(self):
        pump(0.3)
        self.counts.clear()


def check_images(window, expected_shown):
    """Every image on show has a name; pictures the player cannot see are not on show."""
    shown = [n for n in descendants(window) if n.getRole() == pyatspi.ROLE_IMAGE and showing(n)]
    names = sorted(n.name for n in shown)
    check(len(shown) == expected_shown,
          f"{window.name!r} shows {len(shown)} images ({names}), not {expected_shown}")
    check(all(names), f"{window.name!r} shows an image without a name: {names}")
    return shown


def no_claim_of_solved(window, when):
    for node in descendants(window):
        check("the grid is solved" not in (node.description or ""),
              f"{when}: {node.name!r} says {node.description!r} while the grid is not solved")


def play(game):
    events = DescriptionEvents()
    def registered():
        if game.poll() is not None:
            raise Abort(f"the game ended with exit code {game.returncode} before it was reached")
        return next((a for a in pyatspi.Registry.getDesktop(0)
                     if a is not None and a.get_process_id() == game.pid), None)

    app = wait_for(registered, "the game on the accessibility bus")
    # Values are read afresh from the game; events are counted as they arrive.
    app.set_cache_mask(Atspi.Cache.NONE)

    # The greeting: a dialog over the board that tells its texts and offers one named picture.
    greeting = wait_for(lambda: top_window(app, "press OK"), "the start-up dialog")
    board = wait_for(lambda: top_window(app, "Tessolvane"), "the board")
    check(greeting.getRole() == pyatspi.ROLE_DIALOG,
          f"the start-up dialog is a {greeting.getRoleName()}, not a dialog")
    check(board.getRole() == pyatspi.ROLE_FRAME, f"the board is a {board.getRoleName()}, not a frame")
    for text in ("Tessolvane", "Tessolvane team", "januari 2006"):
        check(text in greeting.description,
              f"the start-up dialog's description {greeting.description!r} lacks {text!r}")
    animation = check_images(greeting, 1)
    check(bool(animation) and animation[0].name.startswith("Animation"),
          "the start-up dialog's one picture on show is not the animation")
    holders = [n for n in descendants(greeting) if n.getRole() == pyatspi.ROLE_IMAGE and not showing(n)]
    check(len(holders) == 21, f"{len(holders)} pictures of the start-up dialog are out of sight, not 21")

    press(by_name(greeting, "OK", pyatspi.ROLE_PUSH_BUTTON))
    wait_for(lambda: top_window(app, "press OK") is None, "the start-up dialog to close")

    # The first view: every cell 2, products 8, no targets, green lit; nothing claims a solved grid.
    cells = {(c, r): by_name(board, f"Cell, column {c} row {r}", pyatspi.ROLE_TEXT)
             for c in range(1, 4) for r in range(1, 4)}
    up = {(c, r): by_name(board, f"Up, column {c} row {r}", pyatspi.ROLE_PUSH_BUTTON)
          for c in range(1, 4) for r in range(1, 4)}
    down = {(c, r): by_name(board, f"Down, column {c} row {r}", pyatspi.ROLE_PUSH_BUTTON)
            for c in range(1, 4) for r in range(1, 4)}
    row_targets = [by_name(board, f"Target of row {r}", pyatspi.ROLE_TEXT) for r in range(1, 4)]
    column_targets = [by_name(board, f"Target of column {c}", pyatspi.ROLE_TEXT) for c in range(1, 4)]
    products = [by_name(board, f"Row {k} product") for k in range(1, 4)] + \
               [by_name(board, f"Column {k} product") for k in range(1, 4)]
    green = by_name(board, "Green lamp", pyatspi.ROLE_IMAGE)
    red = by_name(board, "Red lamp", pyatspi.ROLE_IMAGE)

    check(all(text_of(f) == "2" for f in cells.values()), "the first view's cells are not all 2")
    check(all(text_of(f) == "8" for f in products), "the first view's products are not all 8")
    check(all(text_of(f) == "" for f in row_targets + column_targets),
          "the first view shows targets before any puzzle")
    check((green.description, red.description) == ("Lit", "Dark"),
          f"the first view's lamps say {green.description!r} and {red.description!r}")
    no_claim_of_solved(board, "the first view")
    check_images(board, 2)
    holders = [n for n in descendants(board) if n.getRole() == pyatspi.ROLE_IMAGE and not showing(n)]
    check(len(holders) == 4, f"{len(holders)} lamp pictures of the board are out of sight, not 4")
    check(all(showing(n) for n in descendants(board) if n.getRole() != pyatspi.ROLE_IMAGE),
          "a control on the board is not on show")

    # About: a dialog with its texts and its named picture.
    press(by_name(board, "About", pyatspi.ROLE_PUSH_BUTTON))
    about = wait_for(lambda: top_window(app, "About"), "the About dialog")
    check(about.getRole() == pyatspi.ROLE_DIALOG, f"About is a {about.getRoleName()}, not a dialog")
    for text in ("Tessolvane", "tessolvane@example.org"):
        check(text in about.description,
              f"the About dialog's description {about.description!r} lacks {text!r}")
    check_images(about, 1)
    press(by_name(about, "OK", pyatspi.ROLE_PUSH_BUTTON))
    wait_for(lambda: top_window(app, "About") is None, "the About dialog to close")

    # A new puzzle: the lamps change once each.
    events.clear()
    press(by_name(board, "New puzzle", pyatspi.ROLE_PUSH_BUTTON))
    wait_for(lambda: all(text_of(f) for f in row_targets + column_targets), "the targets")
    check((green.description, red.description) == ("Dark", "Lit"),
          f"after a new puzzle the lamps say {green.description!r} and {red.description!r}")
    check(events.lamps(1) == (1, 1),
          "a new puzzle did not tell each lamp's change exactly once")
    no_claim_of_solved(board, "a new puzzle")

    # A step that leaves the lamps as they are tells them nothing.
    press(down[(1, 1)])
    wait_for(lambda: down[(1, 1)].description == "Cell holds 2", "the description of a held step")
    check(events.lamps(0) == (0, 0),
          "a step that changed no lamp sent lamp events")

    # Solving by the up buttons alone, paced: each press waits for the last one's cell to show
    # its new value, since a press inside the button's animated click is lost.
    rows, columns = [int(text_of(f)) for f in row_targets], [int(text_of(f)) for f in column_targets]
    grid = solve(rows, columns)
    require(grid, f"no grid meets rows {rows} and columns {columns}")
    steps = [(c, r) for r in range(1, 4) for c in range(1, 4) for _ in range(PRIMES.index(grid[r - 1][c - 1]))]
    require(steps, "the puzzle is solved before any step")
    for k, cell in enumerate(steps):
        before = int(text_of(cells[cell]))
        press(up[cell])
        value = PRIMES[PRIMES.index(before) + 1]
        wait_for(lambda: text_of(cells[cell]) == str(value), f"cell {cell} to show {value}")
        said = wait_for(lambda: up[cell].description.startswith(f"Cell holds {value}") and
                        up[cell].description, f"the pressed button to tell {value}")
        last = k == len(steps) - 1
        check(said == f"Cell holds {value}" + ("; the grid is solved" if last else ""),
              f"after step {k + 1} the pressed button says {said!r}")
        if k == len(steps) - 2:
            check(events.lamps(0) == (0, 0),
                  "steps that changed no lamp sent lamp events")
    check((green.description, red.description) == ("Lit", "Dark"),
          f"the solved grid's lamps say {green.description!r} and {red.description!r}")
    check(events.lamps(1) == (1, 1),
          "solving did not tell each lamp's change exactly once")
    check(all(text_of(p) == text_of(t) for p, t in zip(products, row_targets + column_targets)),
          "the solved grid's products differ from the targets")

    # One step away from the solution, nothing claims it any more.
    cell = steps[-1]
    press(down[cell])
    wait_for(lambda: "solved" not in down[cell].description, "the step away to be told")
    no_claim_of_solved(board, "a step away from the solution")
    check(events.lamps(1) == (1, 1),
          "leaving the solution did not tell each lamp's change exactly once")

    press(by_name(board, "Close", pyatspi.ROLE_PUSH_BUTTON))
    try:
        code = game.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise Abort("the game did not end after Close")
    check(code == 0, f"the game ended with exit code {code}")


def main():
    environment = dict(os.environ)
    # A real X window, the way a player's desktop runs the game.
    environment.pop("QT_QPA_PLATFORM", None)
    game = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        play(game)
    except Abort as abort:
        check(False, str(abort))
    finally:
        if game.poll() is None:
            game.terminate()
            try:
                game.wait(timeout=10)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()
    if failures:
        print(f"{len(failures)} checks failed", file=sys.stderr)
        return 1
    print("every check held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
