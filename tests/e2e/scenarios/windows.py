"""The game's windows as a player first sees them: greeted, placed, titled, the About dialog,
scaled on a dense screen, and pixel for pixel the same whatever fonts the machine has."""
import os
import shutil
import signal
import time

from session import HERE, Failure, poll, run

from .common import escape_then_enter, expect_centred, expect_over, open_game

# The Linux game's pictures of its windows' client areas, which a page's have to match.
LINUX_LOOK = HERE / "look"


def board(player, game):
    """On an X server without a window manager: greets, steps a cell, closes."""
    started, board, dialog = open_game(player, game)
    escape_then_enter(player, dialog)
    expect_centred(player, board, "board", "the board")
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
    expect_centred(player, board, "board", "the board")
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
        expect_centred(player, board, "board", f"start {start}: the board")
        expect_centred(player, dialog, "greeting", f"start {start}: the start-up dialog")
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
    first letter as it stands and the rest in lower case, up to the first dot, wherever the system
    shows the program by name (its window class and the icon texts desktops label an iconified
    window with on X, the page's title in a browser) for both windows it opens with."""
    copy = player.desk.changed_copy(game, "MyGAME.x86_64")
    started, board, greeting_window = open_game(player, game, copy)
    for window, what in ((board, "the board"), (greeting_window, "the start-up dialog")):
        wrong = [f"{name} '{text}'" for name, text in player.desk.names(window)
                 if text != "Mygame"]
        if wrong:
            raise Failure(f"{what} is shown by {', '.join(wrong)}, not Mygame")
    player.dismiss_greeting()
    player.desk.key("Return")
    player.expect_end(started, "Enter")


def about(player, game):
    """The About dialog opens over the board with the still of the ball and the keyboard, takes no
    Escape, closes on OK, and opens again."""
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
        player.expect_focused(dialog, "about", "OKBtn", f"the About dialog, the {opening} time,")
        player.desk.key("Escape")
        # Escape must do nothing, and doing nothing gives no event to wait for: this sleep only
        # gives a dialog that Escape wrongly closes the time to go.
        time.sleep(0.3)
        if not player.desk.is_shown("About"):
            raise Failure(f"Escape closed the About dialog the {opening} time")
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


# --- The look, whatever fonts the machine has ---

def one_look(player, game, scale="1"):
    """The start-up dialog, the board and the About dialog, on an X server without a window
    manager, are compared pixel for pixel with the pictures stored in tests/e2e/look/. The start-up
    dialog's ball moves, so its picture is painted over in both, all but its last row and column,
    where the sunken box round it is drawn over the picture. Each desktop has its own folder
    of pictures (the Windows game under Wine draws with Wine's controls and faces). Where the game
    draws the windows' frames itself (on a page), they are part of the look. With a scale, on a
    screen that many times as dense as the design's, against pictures named NAME@SCALEx.png. With
    LOOK_SHOWN naming a folder, what the game showed is left there (how the stored pictures are
    made anew).

    A page draws its windows with the browser's text renderer, and its own pictures would keep
    whatever it draws wrong: where a desktop's windows are a page's, each window's client area,
    shown one pixel per pixel, is held against the Linux game's picture of it too, and may differ
    only in its glyphs' edges, shaded otherwise or moved along their line by a few pixels
    (likeness.py). At other scales the page's windows are held against its own pictures alone."""
    stored = HERE / player.desk.look
    kept = os.environ.get("LOOK_SHOWN")
    scale = int(scale)
    suffix = f"@{scale}x" if scale != 1 else ""
    if scale != 1:
        if not player.desk.offers("dense_screen"):
            raise Failure(f"{player.desktop.name} has no denser screen to show the game on")
        player.desk.dense_screen(scale)
    framed = player.desktop.frames_drawn_by_game and player.desk.offers("frames")
    against_linux = player.desktop.frames_drawn_by_game and scale == 1
    mismatches = []

    def expect_look(window, description, paint_over=None):
        name = description + suffix
        shown = player.work / f"{name}.png"

        def shows_stored():
            inside = player.desk.inside(window)
            left = right = top = bottom = 0
            if framed:
                left, right, top, bottom = player.desk.frame_extents(window)
            player.crop(player.screenshot("screen"), inside.x - left, inside.y - top,
                        inside.w + left + right, inside.h + top + bottom, shown)
            if paint_over:
                area, _ = player.place(window, description, paint_over, 1)
                x, y = area.x - inside.x + left, area.y - inside.y + top
                run(["convert", str(shown), "-fill", "magenta", "-draw",
                     f"rectangle {x},{y},{x + area.w - 1},{y + area.h - 1}", str(shown)])
            return player.same_pixels(shown, stored / f"{name}.png")

        # The focus and the first paint may take a moment.
        if not poll(5, shows_stored):
            mismatches.append(f"{name}: {player.differing(shown, stored / f'{name}.png')} "
                              "pixels differ")
            shutil.copy2(shown, f"/tmp/tessolvane-look-{name}.png")
        if kept:
            os.makedirs(kept, exist_ok=True)
            shutil.copy2(shown, kept)
        if against_linux:
            expect_linux_look(window, description, shown)

    def expect_linux_look(window, description, shown):
        linux = LINUX_LOOK / f"{description}.png"
        inside = player.desk.inside(window)
        left, _, top, _ = player.desk.frame_extents(window) if framed else (0, 0, 0, 0)
        if (inside.w, inside.h) != player.places.size(description):
            return
        client = player.crop(shown, left, top, inside.w, inside.h,
                             player.work / f"{description}-client.png")
        unlike = player.unlike(client, linux)
        if unlike:
            mismatches.append(f"{description} against the Linux game's: " +
                              "; ".join(str(region) for region in unlike))
            shutil.copy2(client, f"/tmp/tessolvane-look-linux-{description}.png")

    started, board, dialog = open_game(player, game)
    player.expect_focused(dialog, "greeting", "OKBtn", "the start-up dialog")
    expect_look(dialog, "greeting", "venster")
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
