"""The game played: a whole puzzle solved, every way of ending it, ten minutes of the start-up
animation, and the game installed in a Debian root."""
import os
import shutil
import signal
import subprocess
import time
from pathlib import Path

from puzzle import PRIMES, solve
from session import Failure

from .common import expect_over, open_game


# --- A whole puzzle ---

def meet_targets(player, board, read, step):
    """The six targets read off the board, a grid that meets them worked out, each cell stepped
    from what it shows to what the grid needs, and the green lamp lit. read(field) gives what a
    field of the board shows; step(button, times) presses a step button that many times: the up
    button (HoogCR) above a cell, the down button (LaagCR) below it."""
    targets = [read(f"PDoel{r}") for r in (1, 2, 3)] + [read(f"SDoel{c}") for c in (1, 2, 3)]
    for target in targets:
        if not target.isdigit():
            raise Failure(f"a target reads '{target}'")
    rows, columns = [int(t) for t in targets[:3]], [int(t) for t in targets[3:]]
    solution = solve(rows, columns)
    if solution is None:
        raise Failure(f"no grid meets rows {rows} and columns {columns}")
    for r in (1, 2, 3):
        for c in (1, 2, 3):
            shown = read(f"E{c}{r}")
            if not shown.isdigit() or int(shown) not in PRIMES:
                raise Failure(f"cell {c},{r} reads '{shown}'")
            steps = PRIMES.index(solution[r - 1][c - 1]) - PRIMES.index(int(shown))
            if steps:
                step(f"{'Hoog' if steps > 0 else 'Laag'}{c}{r}", abs(steps))
    player.expect_lamps(board, "groenlicht", "rooddonker", what=f"for the grid {solution}")


def solve_new_puzzle(player, board):
    """New puzzle, then the puzzle met by clicks on the step buttons. The board has the keyboard."""
    player.click(board, "board", "npuzzle")
    # Every field in tab order, read by copying it before any click moves the focus: Tab from New
    # puzzle (the last stop) wraps to the first, Close; the fields hold the stops from 20 on.
    player.desk.key(*["Tab"] * 21)
    by_stop = {}
    for stop in range(20, 41):
        by_stop[stop] = player.desk.copy_focused()
        player.desk.key("Tab")

    def click(button, times):
        for _ in range(times):
            player.click(board, "board", button)

    meet_targets(player, board, lambda name: by_stop[player.places.tab_order("board", name)],
                 click)


def whole_puzzle(player, game):
    """The greeting opens over the board with the keyboard, Return closes it and hands the
    keyboard to the board, a whole puzzle is solved by clicks, its lamps as their pictures; Close
    ends the game."""
    started, board, dialog = open_game(player, game)
    expect_over(player, dialog, board)
    player.dismiss_greeting()
    solve_new_puzzle(player, board)
    player.click(board, "board", "SluiKn")
    player.expect_end(started, "Close")


class Keys:
    """The keyboard's way round the board: Tab and Shift+Tab from control to control in the tab
    order, whichever way is shorter, from where the focus is."""

    def __init__(self, player, start):
        self.player = player
        self.stops = player.places.tab_stops("board")
        self.at = player.places.tab_order("board", start)

    def go(self, control):
        to = self.player.places.tab_order("board", control)
        forward = (to - self.at) % self.stops
        if forward <= self.stops // 2:
            self.player.desk.key(*["Tab"] * forward)
        else:
            self.player.desk.key(*["shift+Tab"] * (self.stops - forward))
        self.at = to

    def read(self, field):
        self.go(field)
        return self.player.desk.copy_focused()

    def press(self, button, times=1):
        self.go(button)
        self.player.desk.key(*["space"] * times)


def keyboard_puzzle(player, game):
    """A whole puzzle solved with the keyboard alone: Return on the greeting, then on the board Tab
    and Shift+Tab from control to control, Space on New puzzle and on the step buttons, the targets
    and cells read by copying them; the lamps as their pictures; Return on Close ends the game."""
    started, board, _ = open_game(player, game)
    player.dismiss_greeting()
    keys = Keys(player, "SluiKn")
    keys.press("npuzzle")
    meet_targets(player, board, keys.read, keys.press)
    keys.go("SluiKn")
    player.desk.key("Return")
    player.expect_end(started, "Return on Close")


# --- Endings ---

def endings(player, game, count="8"):
    """Every way a player or the session ends the game ends it within 2 s and leaves nothing
    running: the routes every desktop has (the Close button, Enter on the focused Close, Alt+F4,
    SIGTERM, SIGHUP, SIGINT: exit code 0, where the game takes signals, and less those the desktop
    keeps for itself) and the desktop's own (a close box or close request, the session ending: exit
    code 0; the display going away: exit code 1). One round through them, or as many endings as
    asked."""
    desk = player.desk
    common = ["close-button", "sigterm", "enter", "sighup", "alt-f4", "sigint"]
    routes = [route for route in common if (desk.takes_signals or not route.startswith("sig"))
              and route not in desk.lacking_routes]
    routes += list(desk.own_routes)
    for i in range(1, int(count) + 1):
        route = routes[(i - 1) % len(routes)]
        # Signals go to the game half the time while its greeting is up, half the time at the
        # board.
        greeting_up = route.startswith("sig") and (i - 1) // len(routes) % 2 == 0
        try:
            code = end_once(player, game, route, greeting_up)
        except Failure as failure:
            raise Failure(f"ending {i} of {count}, by {route}: {failure}") from None
        print(f"ending {i}: {route}, exit code {code}", flush=True)


def end_once(player, game, route, greeting_up):
    """Starts the game and ends it by the route; gives the exit code it ended with."""
    desk = player.desk
    desk.before_start(route)
    started, board, dialog = open_game(player, game)
    if greeting_up:
        player.expect_focused(dialog, "greeting", "OKBtn", "the start-up dialog")
    else:
        player.dismiss_greeting()
    expected = 0
    if route == "close-button":
        player.click(board, "board", "SluiKn")
    elif route == "enter":
        desk.key("Return")
    elif route == "alt-f4":
        desk.key("alt+F4")
    elif route.startswith("sig"):
        started.signal(getattr(signal, route.upper()))
    else:
        expected = desk.end_by(route, started)
    code = started.wait_end(2)
    if code is None:
        stacks = started.stacks()
        # Whether it was slow or stuck: a stuck game does not end on its own.
        late = started.wait_end(10)
        then = ("and had not ended 10 s later" if late is None else
                f"and ended on its own within 10 s more, with exit code {late}")
        raise Failure(f"the game was still running 2 s after it, {then}\n{stacks}")
    if code != expected:
        raise Failure(f"the game ended with exit code {code}, not {expected}")
    left = subprocess.run(["pgrep", "-P", str(os.getpid()), "-x", Path(game).name[:15]],
                          capture_output=True, text=True).stdout
    if left.strip():
        raise Failure(f"process {left.strip()} is left behind")
    if route == desk.display_gone_route:
        if "lost the connection to the display" not in started.said():
            raise Failure(f"the game did not say it lost the display: {started.said()}")
        desk.bring_back()
    else:
        player.expect_gone("Tessolvane", "the board is still on the screen")
    return code


# --- Ten minutes of the animation ---

def long_run(player, game, seconds="600"):
    """The game left with the start-up dialog up and its ball swinging, its resident memory
    sampled every ten seconds; after the first minute it must stay flat. Then the dialog and the
    game are closed as a player would."""
    seconds, interval, warmup = int(seconds), 10, 60
    # Resident memory may move by a few pages as the toolkit's caches settle; a leak on every
    # frame of the animation would be 25 leaks a second.
    tolerance_kb = 512
    started, board, dialog = open_game(player, game)
    baseline, highest, pictures = None, 0, set()
    for elapsed in range(interval, seconds + 1, interval):
        # A clock for the samples, not a wait for anything the game does.
        time.sleep(interval)
        if started.process.poll() is not None:
            raise Failure(f"the game ended by itself after {elapsed} s: {started.said()}")
        status = Path(f"/proc/{started.pid}/status").read_text()
        rss = int(next(line.split()[1] for line in status.splitlines()
                       if line.startswith("VmRSS:")))
        # What the dialog shows now; the ball must be somewhere else at other samples.
        inside = player.desk.inside(dialog)
        pictures.add(Path(player.crop(player.screenshot("screen"), inside.x, inside.y, inside.w,
                                      inside.h, player.work / "dialog.png")).read_bytes())
        print(f"after {elapsed} s: VmRSS {rss} kB", flush=True)
        if elapsed == warmup:
            baseline = rss
        elif baseline is not None:
            highest = max(highest, rss)
    if baseline is None:
        raise Failure("the run was shorter than the first minute")
    if len(pictures) < 3:
        raise Failure(f"the dialog showed only {len(pictures)} different pictures: the animation "
                      "stopped")
    growth = highest - baseline
    print(f"VmRSS after the first minute {baseline} kB, highest later {highest} kB "
          f"(growth {growth} kB)")
    if growth > tolerance_kb:
        raise Failure(f"resident memory grew by {growth} kB")
    player.dismiss_greeting()
    player.click(board, "board", "SluiKn")
    player.expect_end(started, "Close")


# --- The installed game, in a Debian root made by debootstrap ---

def installed(player, root, out):
    """The game at /usr/games/tessolvane inside the root: Return on the start-up dialog, Return
    on the board's focused Close button; it must end with exit code 0. The X server runs outside
    the root; the game reaches it through its abstract socket, with the server's cookie copied
    into the root. A picture of the board goes to OUT/board.png."""
    desk = player.desk
    cookie = Path(root) / "var/tmp/Xauthority"
    shutil.copy2(desk.env()["XAUTHORITY"], cookie)
    try:
        started = desk.start_game(["chroot", str(root), "/usr/games/tessolvane"],
                                  {"XAUTHORITY": "/var/tmp/Xauthority"})
        # A first start in a fresh root can be slow.
        desk.window("press OK", 30)
        player.dismiss_greeting()
        # The picture once the board has painted where the dialog was.
        player.wait_painted(desk.inside(desk.window("Tessolvane")), "the board")
        desk.screenshot(Path(out) / "board.png")
        desk.key("Return")
        player.expect_end(started, "Close", seconds=15)
    finally:
        cookie.unlink(missing_ok=True)
