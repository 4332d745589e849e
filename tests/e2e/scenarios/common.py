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


def off_centre(player, window, description):
    """Where the window, frame and all, is when it is not in the middle of the screen; None when it
    is. A window shown at a scale that is no whole number (fitted to its screen) stands at a whole
    pixel of its description, up to one of those off the middle."""
    desk = player.desk
    width, height = desk.screen_size()
    inside = desk.inside(window)
    left = right = top = bottom = 0
    if desk.offers("frames"):
        try:
            left, right, top, bottom = desk.frame_extents(window)
        except Failure:
            return "not framed yet"
    x, y = inside.x - left, inside.y - top
    outer_w, outer_h = inside.w + left + right, inside.h + top + bottom
    scale = player.scale_of(inside, description)
    if scale == int(scale):
        centred = (x, y) == ((width - outer_w) // 2, (height - outer_h) // 2)
    else:
        centred = (abs(2 * x + outer_w - width) <= 2 * scale
                   and abs(2 * y + outer_h - height) <= 2 * scale)
    if not centred:
        return f"at {x},{y}, not centred on the {width}x{height} screen"
    return None


def expect_centred(player, window, description, what, seconds=5):
    """Waits until the window, frame and all, sits in the middle of the screen, where the window
    manager's framing and the game's own placing leave it."""
    if poll(seconds, lambda: off_centre(player, window, description) is None) is None:
        raise Failure(f"{what} is {off_centre(player, window, description)} after {seconds} s")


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
