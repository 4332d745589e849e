"""The game on Wayland compositors without a seat, read from the client library's log."""
import re
import signal

from session import Failure, poll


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
