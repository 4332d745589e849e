"""What several scenarios do alike: start the game and find its windows, and check where
the start-up dialog stands and that it takes Escape and Enter as it should."""
import time

from session import Failure, poll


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
