"""The game on a screen turned with the game on it, as a phone is turned in the hand: after the
page has loaded and after every turn, with a dialog open or not, the board is whole on the screen,
as large as fits and in the middle, its dialogs over it at its scale; and a puzzle is then played
to the end."""
import math

from session import Failure, poll

from .common import expect_over, off_centre, open_game
from .playing import solve_new_puzzle


def misfit(player, board, dialog=None, description=None):
    """What is wrong with where the board, frame and all, and the dialog over it stand on the
    screen now, or None. The board and its dialogs are scaled by one factor, whatever it is; the
    board must be whole on the screen, filling its width or its height to within one of its own
    pixels as the screen shows them, and in its middle (off_centre)."""
    width, height = player.desk.screen_size()
    inside = player.desk.inside(board)
    scale = player.scale_of(inside, "board")
    slack = math.ceil(scale)
    left, right, top, bottom = player.desk.frame_extents(board)
    x0, y0 = inside.x - left, inside.y - top
    x1, y1 = inside.x + inside.w + right, inside.y + inside.h + bottom
    where = f"the board, {x1 - x0}x{y1 - y0} at {x0},{y0} on the {width}x{height} screen,"
    if x0 < 0 or y0 < 0 or x1 > width or y1 > height:
        return f"{where} is not whole on it"
    if min(width - (x1 - x0), height - (y1 - y0)) > slack:
        return f"{where} fills neither its width nor its height"
    if off_centre(player, board, "board"):
        return f"{where} is not in its middle"
    if dialog is not None:
        # Each edge of both windows is rounded to the screen's pixels: two pixels either way.
        shown = player.desk.inside(dialog)
        designed = player.places.size(description)
        if abs(shown.w - scale * designed[0]) > 2 or abs(shown.h - scale * designed[1]) > 2:
            return (f"the {description}'s inside is {shown.w}x{shown.h}, not its "
                    f"{designed[0]}x{designed[1]} at the board's scale of {scale:.3f}")
    return None


def expect_fitted(player, board, what, dialog=None, description=None, seconds=5):
    """Waits until the board, and the dialog over it, stand as misfit wants them, and the dialog
    lies over the board."""
    if poll(seconds, lambda: misfit(player, board, dialog, description) is None) is None:
        raise Failure(f"{what}: {misfit(player, board, dialog, description)} after {seconds} s")
    if dialog is not None:
        expect_over(player, dialog, board)


def rotation(player, game):
    """The page loaded and turned twice with the start-up dialog open, then twice with About
    open, then once with the board alone, the windows checked after each (misfit); a puzzle is
    then solved on the turned screen, it is turned back with the lamps still showing the puzzle
    met, and Close ends the game."""
    desk = player.desk
    started, board, dialog = open_game(player, game)
    expect_fitted(player, board, "after the page loaded", dialog, "greeting")
    for turn in ("once", "back"):
        desk.rotate()
        expect_fitted(player, board, f"turned {turn} with the start-up dialog open", dialog,
                      "greeting")
    player.dismiss_greeting()
    player.click(board, "board", "Button1")
    about = desk.window("About")
    for turn in ("once", "back"):
        desk.rotate()
        expect_fitted(player, board, f"turned {turn} with About open", about, "about")
    player.click(about, "about", "OKBtn")
    player.expect_gone("About", "OK did not close the About dialog after the turns")
    desk.rotate()
    expect_fitted(player, board, "turned with the board alone")
    solve_new_puzzle(player, board)
    desk.rotate()
    expect_fitted(player, board, "turned back with the puzzle met")
    player.expect_lamps(board, "groenlicht", "rooddonker", what="once turned back")
    player.click(board, "board", "SluiKn")
    player.expect_end(started, "Close")
