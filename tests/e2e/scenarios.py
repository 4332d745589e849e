"""What the real-window tests play, each written once against the driver's desktop and player.

A scenario takes the player (its desktop in `player.desk`), the game's executable and the further
arguments the test gives, and raises driver.Failure when a check does not hold. What it needs of a
desktop is named beside it in SCENARIOS, as abilities of driver.ABILITIES; the runner refuses a
desktop that lacks one, and a scenario reaches no ability it did not name (or, for one it can do
without, ask for with `player.desk.offers`).
"""
import os
import re
import shutil
import signal
import subprocess
import time
from pathlib import Path

from driver import Failure, Picture, poll, run
from puzzle import PRIMES, solve


def open_game(player, game, program=None):
    """Starts the game; gives it with its board and start-up dialog once both are shown."""
    started = player.desk.start_game(program or game)
    board = player.desk.window("Tessolvane")
    dialog = player.desk.window("press OK")
    return started, board, dialog


def off_centre(player, window):
    """Where the window, frame and all, is when it is not in the middle of the screen; None when it
    is."""
    desk = player.desk
    width, height = desk.screen_size()
    inside = desk.inside(window)
    left = right = top = bottom = 0
    if desk.offers("frames"):
        try:
            left, right, top, bottom = desk.frame_extents(window)
        except Failure:
            return "not framed yet"
    if (inside.x - left != (width - (inside.w + left + right)) // 2
            or inside.y - top != (height - (inside.h + top + bottom)) // 2):
        return f"at {inside.x - left},{inside.y - top}, not centred on the {width}x{height} screen"
    return None


def expect_centred(player, window, what, seconds=5):
    """Waits until the window, frame and all, sits in the middle of the screen, where the window
    manager's framing and the game's own placing leave it."""
    if poll(seconds, lambda: off_centre(player, window) is None) is None:
        raise Failure(f"{what} is {off_centre(player, window)} after {seconds} s")


def expect_over(player, dialog, board):
    """The start-up dialog lies over the board, inside it and, where the desktop tells the order
    of its windows, above it."""
    over, under = player.desk.inside(dialog), player.desk.inside(board)
    if not over.inside(under):
        raise Failure(f"the start-up dialog ({over}) is not over the board ({under})")
    stacking = player.desk.stacking() if player.desk.offers("stacking") else None
    if stacking is not None and "Tessolvane" in stacking and "press OK" in stacking:
        if stacking.index("press OK") < stacking.index("Tessolvane"):
            raise Failure(f"the start-up dialog is below the board (bottom first: {stacking})")


def escape_then_enter(player, dialog):
    """The start-up dialog has the keyboard: Escape leaves it open, Enter presses OK."""
    player.expect_focused(dialog, "greeting", "OKBtn", "the start-up dialog")
    player.desk.key("Escape")
    # Escape must do nothing, and doing nothing gives no event to wait for: this sleep only gives a
    # dialog that Escape wrongly closes the time to go.
    time.sleep(0.3)
    if not player.desk.is_shown("press OK"):
        raise Failure("Escape closed the start-up dialog")
    player.dismiss_greeting()


def board(player, game):
    """On an X server without a window manager: greets, steps a cell, closes."""
    started, board, dialog = open_game(player, game)
    escape_then_enter(player, dialog)
    expect_centred(player, board, "the board")
    # Two clicks on the up button above the top-left cell.
    player.click(board, "board", "Hoog11")
    player.click(board, "board", "Hoog11")
    # The focus is on that button (tab order 2); the cell's field is 18 tab stops further.
    player.desk.key(*["Tab"] * 18)
    shown = player.desk.copy_focused()
    if shown != "5":
        raise Failure(f"the top-left cell shows '{shown}', not 5")
    player.desk.key("Tab")
    shown = player.desk.copy_focused()
    # Next in tab order: the second column's product, untouched by the step.
    if shown != "8":
        raise Failure(f"the middle column's product shows '{shown}', not 8")
    player.desk.key("Tab")
    shown = player.desk.copy_focused()
    # Then the first column's product: 5 x 2 x 2.
    if shown != "20":
        raise Failure(f"the left column's product shows '{shown}', not 20")
    # The red lamp is lit now: its centre is red.
    left, top, width, height = player.places.of("board", "RoodLampje")
    inside = player.desk.inside(board)
    lamp = run(["convert", str(player.screenshot("board")), "-format",
                f"%[pixel:p{{{inside.x + left + width // 2},{inside.y + top + height // 2}}}]",
                "info:"])
    if not any(red in lamp for red in ("255,0,0", "red", "#FF0000")):
        raise Failure(f"the red lamp's centre is {lamp}")
    player.click(board, "board", "SluiKn")
    player.expect_end(started, "Close")


def greeting(player, game):
    """The start-up dialog greets the player over the centred board with the ball moving; Escape
    leaves it, Enter closes it, and the focus is then on Close, so a second Enter ends the game."""
    started, board, dialog = open_game(player, game)
    expect_centred(player, board, "the board")
    expect_over(player, dialog, board)
    # The dialog may take a moment to be placed and painted.
    player.frames_as_shown()
    first = poll(5, lambda: player.shown_frame(dialog))
    if first is None:
        raise Failure("the dialog's picture is none of the stored frames")

    def moved():
        frame = player.shown_frame(dialog)
        return frame if frame and frame != first else None

    if poll(2, moved, 0.2) is None:
        raise Failure(f"the picture stayed at frame {first} for 2 s")
    escape_then_enter(player, dialog)
    if player.desk.active() != board:
        raise Failure("the board is not the active window after the dialog closed")
    player.desk.key("Return")
    player.expect_end(started, "Enter on the board")


def centred(player, game):
    """The board and the start-up dialog open in the middle of the screen, frame and all, every
    time: the window manager frames them after they are shown, and they must end where the
    finished frame puts them however that framing goes. Started over and over, because it goes
    differently from one start to the next."""
    for start in range(1, 21):
        started, board, dialog = open_game(player, game)
        expect_centred(player, board, f"start {start}: the board")
        expect_centred(player, dialog, f"start {start}: the start-up dialog")
        if player.desk.takes_signals:
            started.signal(signal.SIGTERM)
            player.expect_end(started, f"SIGTERM at start {start}")
        else:
            player.dismiss_greeting()
            player.desk.key("Return")
            player.expect_end(started, f"Enter on the board at start {start}")
        player.expect_gone("Tessolvane", f"start {start}: the board outlived the game")


def title(player, game):
    """The program names itself after its executable: a copy under another name shows that name,
    first letter as it stands and the rest in lower case, up to the first dot, in its window class
    and in the icon text desktops label an iconified window with."""
    copy = player.work / "MyGAME.x86_64"
    shutil.copy2(game, copy)
    started, board, greeting_window = open_game(player, game, copy)
    wm_class = player.desk.property(board, "WM_CLASS")
    if '"Mygame"' not in wm_class:
        raise Failure(f"the window class is {wm_class}, not Mygame")
    for window in (board, greeting_window):
        for name in ("WM_ICON_NAME", "_NET_WM_ICON_NAME"):
            said = player.desk.property(window, name)
            if not said.endswith(' = "Mygame"'):
                raise Failure(f"window {window}'s {name} is '{said}', not Mygame")
    player.dismiss_greeting()
    player.desk.key("Return")
    player.expect_end(started, "Enter")


def about(player, game):
    """The About dialog opens over the board with the still of the ball, closes, and opens
    again."""
    started, board, _ = open_game(player, game)
    player.dismiss_greeting()
    still = player.as_shown("frames/frame11.bmp", 1, True)
    for opening in ("first", "second"):
        player.click(board, "board", "Button1")
        dialog = player.desk.window("About")
        if poll(5, lambda: player.same_pixels(
                player.cut(player.screenshot("about"), dialog, "about", "Image1", shrink=1),
                still)) is None:
            raise Failure(f"the About picture is not frame 11 the {opening} time")
        player.click(dialog, "about", "OKBtn")
        player.expect_gone("About", f"OK did not close the About dialog the {opening} time")
    player.click(board, "board", "SluiKn")
    player.expect_end(started, "Close")


def high_density(player, game):
    """On a screen twice as dense as the design's 96 pixels per inch the whole game doubles evenly
    and every picture stays sharp: each pixel of a lamp or of the ball's frames becomes a 2 x 2
    square."""
    player.desk.dense_screen(2)
    started, board, dialog = open_game(player, game)
    for window, description, what in ((board, "board", "the board"),
                                      (dialog, "greeting", "the start-up dialog")):
        width, height = player.places.size(description)
        inside = player.desk.inside(window)
        if (inside.w, inside.h) != (2 * width, 2 * height):
            raise Failure(f"{what} is {inside.w}x{inside.h}, not twice {width}x{height}")
    player.frames_as_shown(2)
    if not poll(5, lambda: player.shown_frame(dialog, 2)):
        raise Failure("the ball's picture is none of the frames doubled with square pixels")
    player.dismiss_greeting()
    player.expect_lamps(board, "groenlicht", "rooddonker", 2, "doubled with square pixels")
    player.desk.key("Return")
    player.expect_end(started, "Enter")


# --- The task bar and the launcher, on Windows ---

def task_bar(player, game):
    """On Windows the game has one task-bar entry, under the title its executable's name gives
    (a copy named MyGAME.Exe is listed as Mygame), with the game's icon; its windows have none of
    their own. Minimising the board minimises the entry and hides the board; restoring the entry
    brings the board back with the keyboard, and the greeting does not come again."""
    copy = player.work / "MyGAME.Exe"
    shutil.copy2(game, copy)
    started, board, dialog = open_game(player, game, copy)
    for window, what in ((board, "the board"), (dialog, "the start-up dialog")):
        if "_NET_WM_STATE_SKIP_TASKBAR" not in player.desk.property(window, "_NET_WM_STATE"):
            raise Failure(f"{what} has a task-bar entry of its own")
    player.dismiss_greeting()
    player.desk.minimise(board)
    entry = poll(5, lambda: player.desk.iconified("Mygame"))
    if entry is None:
        raise Failure("the minimised board left no entry named Mygame on the task bar")
    player.expect_gone("Tessolvane", "the board stayed on the screen, minimised")
    icon = player.desk.property(entry, "_NET_WM_ICON")
    if "Icon (32 x 32)" not in icon:
        raise Failure(f"the entry's icon is not the game's 32x32 one: {icon[:120]}")
    player.desk.restore(entry)
    board = player.desk.window("Tessolvane")
    if player.desk.is_shown("press OK"):
        raise Failure("the greeting came again after the restore")
    # Close has the focus, as it had before the board was minimised.
    player.expect_focused(board, "board", "SluiKn", "the restored board")
    player.desk.key("Return")
    player.expect_end(started, "Enter after the restore")


def launched_minimised(player, game):
    """Started from a shortcut that asks for a minimised start, the game shows only its task-bar
    entry, minimised: no window and no greeting until the player restores it; then the board
    comes with the greeting over it."""
    copy = player.work / "MyGAME.Exe"
    shutil.copy2(game, copy)
    started = player.desk.start_requested(copy, "minimised")
    entry = poll(15, lambda: player.desk.iconified("Mygame"))
    if entry is None:
        raise Failure("no minimised entry named Mygame appeared")
    # Nothing more is to come until the restore; this gives a window that wrongly comes the time
    # to show.
    time.sleep(0.5)
    for title, what in (("Tessolvane", "the board"), ("press OK", "the greeting")):
        if player.desk.is_shown(title):
            raise Failure(f"{what} is on the screen before the player restored the game")
    player.desk.restore(entry)
    player.desk.window("Tessolvane")
    player.dismiss_greeting()
    player.desk.key("Return")
    player.expect_end(started, "Enter after the restore")


def launched_maximised(player, game):
    """Started from a shortcut that asks for a maximised start, the fixed-size board is shown
    maximised: at the top-left corner of the screen, under the window manager's frame, rather than
    centred; the greeting opens over it as usual."""
    started = player.desk.start_requested(game, "maximised")
    board = player.desk.window("Tessolvane")

    def at_corner():
        inside = player.desk.inside(board)
        left, _, top, _ = player.desk.frame_extents(board)
        return inside.x <= left and inside.y <= top

    if poll(5, at_corner) is None:
        inside = player.desk.inside(board)
        raise Failure(f"the board is at {inside.x},{inside.y} (frame {player.desk.frame_extents(board)}), "
                      "not maximised into the corner")
    player.desk.window("press OK")
    player.dismiss_greeting()
    player.desk.key("Return")
    player.expect_end(started, "Enter")


def broken_start(player, game):
    """A copy whose start-up dialog's stored description names a class no program has cannot
    build that window: before any window is shown, a message box captioned with the program's
    title (Broken, from Broken.exe) says so, and once the player has read it the program ends
    with exit code 1."""
    data = Path(game).read_bytes()
    stored = b"object OpstartDlg: TOpstartDlg"
    if data.count(stored) != 1:
        raise Failure(f"the program holds the start-up dialog's description {data.count(stored)} "
                      "times, not once")
    copy = player.work / "Broken.exe"
    copy.write_bytes(data.replace(stored, b"object OpstartDlg: TOpstartDlX"))
    started = player.desk.start_game(copy)
    box = player.desk.window("Broken")
    for title, what in (("Tessolvane", "the board"), ("press OK", "the greeting"),
                        ("About", "the About dialog")):
        if player.desk.is_shown(title):
            raise Failure(f"{what} was shown beside the error box")
    if poll(10, lambda: player.desk.focused() == box) is None:
        raise Failure(f"the error box never took the keyboard (it is on '{player.desk.focused()}')")
    player.desk.key("Return")
    player.expect_end(started, "the error box", code=1)


def denser_screen(player, game):
    """On a screen set to twice the design's 96 pixels per inch each window scales itself as it is
    made, by the ratio of its base font's height on that screen to 13: the board and the greeting
    grow by the same ratio, between one and a half and twice, in both directions; the greeting
    still opens over the board with the keyboard, and the game ends as usual."""
    player.desk.dense_screen(2)
    started, board, dialog = open_game(player, game)
    ratios = {}
    for window, description, what in ((board, "board", "the board"),
                                      (dialog, "greeting", "the start-up dialog")):
        width, height = player.places.size(description)
        inside = player.desk.inside(window)
        across, down = inside.w / width, inside.h / height
        # Each side is scaled and rounded on its own: a pixel of difference either way.
        if not (1.5 <= across <= 2.1 and abs(inside.h - round(height * across)) <= 1):
            raise Failure(f"{what} is {inside.w}x{inside.h}: not {width}x{height} scaled evenly "
                          "by a ratio the denser screen gives")
        ratios[what] = across
    if abs(ratios["the board"] - ratios["the start-up dialog"]) > 0.02:
        raise Failure(f"the windows are scaled by different ratios: {ratios}")
    expect_over(player, dialog, board)
    player.dismiss_greeting()
    player.desk.key("Return")
    player.expect_end(started, "Enter")


def dense_dialogs(player, game):
    """On screens of 120 and 144 pixels per inch the start-up dialog and the About dialog scale
    themselves, and the sunken box round each one's picture is whole: its upper and left edges in
    the shadow colour, its lower and right edges in the highlight colour. Both dialogs are compared
    with pictures stored for each density (the start-up dialog's moving ball painted over)."""
    stored = Path(__file__).resolve().parent / player.desk.look
    kept = os.environ.get("LOOK_SHOWN")
    mismatches = []
    for dpi in (120, 144):
        player.desk.dense_screen(dpi / 96)
        started, board, dialog = open_game(player, game)
        player.expect_focused(dialog, "greeting", "OKBtn", "the start-up dialog")
        mismatches += sunken_box(player, dialog, "greeting", "venster", f"greeting-{dpi}",
                                 stored, kept)
        player.dismiss_greeting()
        # Close has the focus; About is the next stop.
        player.desk.key("Tab", "Return")
        about = player.desk.window("About")
        player.expect_focused(about, "about", "OKBtn", "the About dialog")
        mismatches += sunken_box(player, about, "about", "Image1", f"about-{dpi}", stored, kept)
        player.desk.key("Return")
        player.expect_gone("About", "OK did not close the About dialog")
        player.desk.key("shift+Tab", "Return")
        player.expect_end(started, f"Close at {dpi} dpi")
    if mismatches:
        raise Failure("; ".join(mismatches) + " (shown: /tmp/tessolvane-look-*.png)")


def sunken_box(player, window, description, picture, name, stored, kept):
    """What is wrong with a dialog on a denser screen: its sunken box round the picture (Bevel2),
    each edge checked along its whole length, and its look against the stored picture `name`."""
    width, height = player.places.size(description)
    inside = player.desk.inside(window)
    # The widget set scales every edge by the base font's text height against 13, rounded half
    # away from zero: the one height that gives this client area gives every edge.
    heights = [h for h in range(13, 60)
               if (width * h + 6) // 13 == inside.w and (height * h + 6) // 13 == inside.h]
    if not heights:
        return [f"{name}: the client area {inside.w}x{inside.h} is not {width}x{height} scaled"]

    def on_screen(design):
        return (design * heights[0] + 6) // 13

    left, top, box_width, box_height = player.places.of(description, "Bevel2")
    x0, y0 = on_screen(left), on_screen(top)
    x1, y1 = on_screen(left + box_width) - 1, on_screen(top + box_height) - 1
    shown = player.work / f"{name}.png"
    faults = []

    def box_whole():
        player.crop(player.screenshot("screen"), inside.x, inside.y, inside.w, inside.h, shown)
        pixels = player.work / f"{name}.ppm"
        run(["convert", str(shown), "-depth", "8", str(pixels)])
        seen = Picture(pixels)

        def at(x, y):
            return tuple(seen.pixels[3 * (y * seen.width + x):3 * (y * seen.width + x) + 3])

        # Wine's classic colours in the tests' prefix.
        shadow, highlight = (166, 166, 166), (255, 255, 255)
        edges = [("upper", [(x, y0) for x in range(x0, x1)], shadow),
                 ("left", [(x0, y) for y in range(y0, y1)], shadow),
                 ("lower", [(x, y1) for x in range(x0, x1 + 1)], highlight),
                 ("right", [(x1, y) for y in range(y0, y1 + 1)], highlight)]
        faults[:] = [f"{name}: the box's {edge} edge is not whole ({len(wrong)} of its "
                     f"{len(points)} pixels are not {colour}, e.g. at {wrong[0]})"
                     for edge, points, colour in edges
                     for wrong in [[p for p in points if at(*p) != colour]] if wrong]
        return not faults

    # The first paint may take a moment.
    poll(5, box_whole)
    if description == "greeting":
        # The ball moves: its picture is painted over, all but the row and column under the box.
        pl, pt, pw, ph = player.places.of(description, picture)
        run(["convert", str(shown), "-fill", "magenta", "-draw",
             f"rectangle {on_screen(pl)},{on_screen(pt)},{on_screen(pl + pw) - 2},"
             f"{on_screen(pt + ph) - 2}", str(shown)])
    if not player.same_pixels(shown, stored / f"{name}.png"):
        faults.append(f"{name}: {player.differing(shown, stored / f'{name}.png')} pixels differ")
        shutil.copy2(shown, f"/tmp/tessolvane-look-{name}.png")
    if kept:
        os.makedirs(kept, exist_ok=True)
        shutil.copy2(shown, kept)
    return faults


# --- A whole puzzle ---

def solve_new_puzzle(player, board):
    """New puzzle, the six targets read off the board, a grid that meets them worked out, the
    cells set with the step buttons, and the green lamp lit. The board has the keyboard."""
    player.click(board, "board", "npuzzle")
    # Every field in tab order, read by copying it: Tab from New puzzle (the last stop) wraps to
    # the first, Close; the fields hold the stops from 20 on.
    player.desk.key(*["Tab"] * 21)
    by_stop = {}
    for stop in range(20, 41):
        by_stop[stop] = player.desk.copy_focused()
        player.desk.key("Tab")

    def field(name):
        return by_stop[player.places.tab_order("board", name)]

    cells = {(c, r): field(f"E{c}{r}") for r in (1, 2, 3) for c in (1, 2, 3)}
    rows = [field(f"PDoel{r}") for r in (1, 2, 3)]
    columns = [field(f"SDoel{c}") for c in (1, 2, 3)]
    for target in rows + columns:
        if not target.isdigit():
            raise Failure(f"a target reads '{target}'")
    rows, columns = [int(t) for t in rows], [int(t) for t in columns]
    solution = solve(rows, columns)
    if solution is None:
        raise Failure(f"no grid meets rows {rows} and columns {columns}")
    # Step each cell from what it shows to what the grid needs: the up button (HoogCR) above it,
    # the down button (LaagCR) below it.
    for r in (1, 2, 3):
        for c in (1, 2, 3):
            shown = cells[(c, r)]
            if not shown.isdigit() or int(shown) not in PRIMES:
                raise Failure(f"cell {c},{r} reads '{shown}'")
            steps = PRIMES.index(solution[r - 1][c - 1]) - PRIMES.index(int(shown))
            for _ in range(abs(steps)):
                player.click(board, "board", f"{'Hoog' if steps > 0 else 'Laag'}{c}{r}")
    player.expect_lamps(board, "groenlicht", "rooddonker", what=f"for the grid {solution}")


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


# --- Endings ---

def endings(player, game, count="8"):
    """Every way a player or the session ends the game ends it within 2 s and leaves nothing
    running: the routes every desktop has (the Close button, Enter on the focused Close, Alt+F4,
    SIGTERM, SIGHUP, SIGINT: exit code 0, where the game takes signals) and the desktop's own (a
    close box or close request, the session ending: exit code 0; the display going away: exit
    code 1). One round through them, or as many endings as asked."""
    desk = player.desk
    common = ["close-button", "sigterm", "enter", "sighup", "alt-f4", "sigint"]
    routes = [route for route in common if desk.takes_signals or not route.startswith("sig")]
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


# --- The look, whatever fonts the machine has ---

def one_look(player, game):
    """The start-up dialog, the board and the About dialog, on an X server without a window
    manager, are compared pixel for pixel with the pictures stored in tests/e2e/look/. The start-up
    dialog's ball moves, so its picture is painted over in both, all but its last row and column,
    where the sunken box round it is drawn over the picture. Each desktop has its own folder
    of pictures (the Windows game under Wine draws with Wine's controls and faces). With LOOK_SHOWN
    naming a folder, what the game showed is left there (how the stored pictures are made anew)."""
    stored = Path(__file__).resolve().parent / player.desk.look
    kept = os.environ.get("LOOK_SHOWN")
    mismatches = []

    def expect_look(window, name, paint_over=None):
        shown = player.work / f"{name}.png"

        def shows_stored():
            inside = player.desk.inside(window)
            player.crop(player.screenshot("screen"), inside.x, inside.y, inside.w, inside.h, shown)
            if paint_over:
                left, top, width, height = player.places.of(*paint_over)
                run(["convert", str(shown), "-fill", "magenta", "-draw",
                     f"rectangle {left},{top},{left + width - 2},{top + height - 2}", str(shown)])
            return player.same_pixels(shown, stored / f"{name}.png")

        # The focus and the first paint may take a moment.
        if not poll(5, shows_stored):
            mismatches.append(f"{name}: {player.differing(shown, stored / f'{name}.png')} "
                              "pixels differ")
            shutil.copy2(shown, f"/tmp/tessolvane-look-{name}.png")
        if kept:
            os.makedirs(kept, exist_ok=True)
            shutil.copy2(shown, kept)

    started, board, dialog = open_game(player, game)
    player.expect_focused(dialog, "greeting", "OKBtn", "the start-up dialog")
    expect_look(dialog, "greeting", ("greeting", "venster"))
    player.dismiss_greeting()
    expect_look(board, "board")
    player.click(board, "board", "Button1")
    about_window = player.desk.window("About")
    player.expect_focused(about_window, "about", "OKBtn", "the About dialog")
    expect_look(about_window, "about")
    player.desk.key("Return")
    player.expect_gone("About", "OK did not close the About dialog")
    player.click(board, "board", "SluiKn")
    player.expect_end(started, "Close")
    if mismatches:
        raise Failure("; ".join(mismatches) + " (shown: /tmp/tessolvane-look-*.png)")


# --- Wayland compositors without a seat, read from the client library's log ---

def drawn(player, game, app_id):
    """With the environment a Wayland session gives (and no X display) the game speaks Wayland
    itself, shows the board under the app id of its desktop entry (by which the compositor finds
    the entry's name and icon), and ends cleanly when the session ends it. The greeting waits for
    the board to be activated, which a compositor without a seat never does, so it is not looked
    for."""
    desk = player.desk
    started = desk.start_game(game)
    wanted = ('set_title("Tessolvane")', f'set_app_id("{app_id}")', ".attach(wl_buffer",
              "ack_configure")
    poll(30, lambda: all(desk.sent(started, w) for w in wanted) or started.process.poll() is not None)
    if started.process.poll() is not None:
        raise Failure("the game ended at the start")
    for text, what in zip(wanted, ("the board's window was never made",
                                   f"the board's app id is not {app_id}", "nothing was ever drawn",
                                   "the game never took the compositor's configuration")):
        if not desk.sent(started, text):
            raise Failure(what)
    started.signal(signal.SIGTERM)
    player.expect_end(started, "SIGTERM", seconds=5)


def greeting_opens(player, game):
    """A compositor that activates the board (mutter) makes the game open the greeting, made a
    child of the board; SIGTERM then ends the game with exit code 0. Headless mutter has no input
    devices, so no window ever gets the keyboard here."""
    desk = player.desk
    started = desk.start_game(game)

    def toplevel(title):
        # "xdg_toplevel@N" ("xdg_toplevel#N" from the client library of Debian 13).
        match = re.search(r"(xdg_toplevel[@#]\d+)\.set_title\(\"" + re.escape(title) + r"\"\)",
                          started.said())
        return match.group(1) if match else None

    poll(30, lambda: toplevel("press OK") or started.process.poll() is not None)
    if started.process.poll() is not None:
        raise Failure("the game ended at the start")
    board, dialog = toplevel("Tessolvane"), toplevel("press OK")
    if not board:
        raise Failure("the board's window was never made")
    if not dialog:
        raise Failure("the greeting never opened: the board was not activated")
    # mutter activated the board: a configure with one state in it, the board being neither
    # maximised nor tiled (the client library logs the array's size only).
    if not re.search(re.escape(board) + r"\.configure\(\d+, \d+, array\[4\]\)", started.said()):
        raise Failure(f"the board ({board}) was never activated")
    if not desk.sent(started, f"{dialog}.set_parent({board})"):
        raise Failure(f"the greeting ({dialog}) was not made a child of the board ({board})")
    started.signal(signal.SIGTERM)
    player.expect_end(started, "SIGTERM", seconds=5)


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


# Each scenario and the abilities of a desktop it needs (driver.ABILITIES).
SCENARIOS = {
    "board": (board, {"windows", "keyboard", "pointer", "clipboard", "screen_size"}),
    "greeting": (greeting, {"windows", "keyboard", "screen_size", "frames", "active"}),
    "centred": (centred, {"windows", "keyboard", "screen_size", "frames"}),
    "title": (title, {"windows", "keyboard", "properties"}),
    "about": (about, {"windows", "keyboard", "pointer"}),
    "high_density": (high_density, {"windows", "keyboard", "dense_screen"}),
    "task_bar": (task_bar, {"windows", "keyboard", "pointer", "properties", "icons"}),
    "launched_minimised": (launched_minimised, {"windows", "keyboard", "icons", "show_request"}),
    "launched_maximised": (launched_maximised, {"windows", "keyboard", "show_request", "frames"}),
    "broken_start": (broken_start, {"windows", "keyboard"}),
    "denser_screen": (denser_screen, {"windows", "keyboard", "dense_screen"}),
    "whole_puzzle": (whole_puzzle, {"windows", "keyboard", "pointer", "clipboard"}),
    "endings": (endings, {"windows", "keyboard", "pointer"}),
    "one_look": (one_look, {"windows", "keyboard", "pointer"}),
    "dense_dialogs": (dense_dialogs, {"windows", "keyboard", "dense_screen"}),
    "drawn": (drawn, {"logged"}),
    "greeting_opens": (greeting_opens, {"logged"}),
    "long_run": (long_run, {"windows", "keyboard", "pointer"}),
    "installed": (installed, {"windows", "keyboard"}),
}
