"""The game as a Windows program: its task-bar entry, a shell's minimised and maximised start,
a start that fails, and denser screens as Windows sets them."""
import os
import shutil
import time

from player import Picture
from session import HERE, Failure, poll, run

from .common import expect_over, open_game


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
    copy = player.desk.changed_copy(game, "Broken.exe", b"object OpstartDlg: TOpstartDlg",
                                    b"object OpstartDlg: TOpstartDlX")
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
        across = inside.w / width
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
    stored = HERE / player.desk.look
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
        # The board has the keyboard back, on About, before the keys go to it.
        player.expect_focused(board, "board", "Button1", "the board after About")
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
