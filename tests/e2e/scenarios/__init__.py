"""What the real-window tests play, each written once against a desktop and the player on it.

A scenario takes the player (its desktop in `player.desk`), the game's executable and the further
arguments the test gives, and raises session.Failure when a check does not hold. What it needs of
a desktop is named beside it in SCENARIOS, as abilities of desktops.ABILITIES; the runner refuses a
desktop that lacks one, and a scenario reaches no ability it did not name (or, for one it can do
without, ask for with `player.desk.offers`).
"""
from .playing import endings, installed, keyboard_puzzle, long_run, whole_puzzle
from .system_frames import title_bars_without_icons
from .turning import rotation
from .wayland_log import drawn, greeting_opens
from .windows import about, board, centred, greeting, high_density, one_look, title
from .windows_program import (broken_start, dense_dialogs, denser_screen, launched_maximised,
                              launched_minimised, task_bar)

# Each scenario and the abilities of a desktop it needs (desktops.ABILITIES).
SCENARIOS = {
    "board": (board, {"windows", "keyboard", "pointer", "clipboard", "screen_size"}),
    "greeting": (greeting, {"windows", "keyboard", "screen_size", "frames", "active"}),
    "centred": (centred, {"windows", "keyboard", "screen_size", "frames"}),
    "title": (title, {"windows", "keyboard", "names"}),
    "about": (about, {"windows", "keyboard", "pointer"}),
    "high_density": (high_density, {"windows", "keyboard", "dense_screen"}),
    "task_bar": (task_bar, {"windows", "keyboard", "pointer", "properties", "icons"}),
    "launched_minimised": (launched_minimised, {"windows", "keyboard", "icons", "show_request"}),
    "launched_maximised": (launched_maximised, {"windows", "keyboard", "show_request", "frames"}),
    "broken_start": (broken_start, {"windows", "keyboard"}),
    "denser_screen": (denser_screen, {"windows", "keyboard", "dense_screen"}),
    "whole_puzzle": (whole_puzzle, {"windows", "keyboard", "pointer", "clipboard"}),
    "keyboard_puzzle": (keyboard_puzzle, {"windows", "keyboard", "clipboard"}),
    "endings": (endings, {"windows", "keyboard", "pointer"}),
    "one_look": (one_look, {"windows", "keyboard", "pointer"}),
    "dense_dialogs": (dense_dialogs, {"windows", "keyboard", "dense_screen"}),
    "title_bars": (title_bars_without_icons, {"keyboard", "system_frames"}),
    "drawn": (drawn, {"logged"}),
    "greeting_opens": (greeting_opens, {"logged"}),
    "long_run": (long_run, {"windows", "keyboard", "pointer"}),
    "installed": (installed, {"windows", "keyboard"}),
    "rotation": (rotation, {"windows", "keyboard", "pointer", "clipboard", "screen_size", "frames",
                            "rotate"}),
}
