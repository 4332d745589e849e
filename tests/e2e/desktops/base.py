"""What every desktop shares: the abilities a desktop can offer a scenario, the base `Desktop`
that starts the game in a session of the test's own, the game as a process there, and the
clipboard read the same way on each."""
import shutil
import subprocess
import tempfile
from pathlib import Path

from session import Failure, end_process, poll

# What a desktop can do for a scenario, each ability by the methods that give it. A desktop names
# the abilities it offers in `abilities` and has every method of each; a scenario names those it
# needs (scenarios.SCENARIOS), and play.py refuses a desktop that lacks one before anything starts.
ABILITIES = {
    # window(title, seconds): a handle of the shown window with exactly this title, once it is;
    # is_shown(title); inside(window): a Rect, where its inside is on the screen; screenshot(path):
    # the whole screen, as a PNG or a PPM as the path ends.
    "windows": ("window", "is_shown", "inside", "screenshot"),
    # key(*chords): keys pressed by their X names, chords joined with "+" (key("Return"),
    # key("alt+F4")); focused(): the handle of the window that has the keyboard.
    "keyboard": ("key", "focused"),
    # click_at(x, y): a click of the first button there; on a touch screen, a tap there.
    "pointer": ("click_at",),
    # copy_focused(): what the focused field shows, copied with Ctrl+C, read from the clipboard.
    "clipboard": ("copy_focused",),
    # screen_size(): (width, height); the game places its windows on it as it asks.
    "screen_size": ("screen_size",),
    # frame_extents(window): (left, right, top, bottom) of the window manager's frame round it.
    "frames": ("frame_extents",),
    # active(): the handle of the window the window manager holds for the active one.
    "active": ("active",),
    # stacking(): the titles of the shown windows, bottom first, or None where not told.
    "stacking": ("stacking",),
    # property(window, name): a property of a window, as xprop prints it (its class, its icon's
    # text).
    "properties": ("property",),
    # names(window): what the system shows the program by for that window, as (what, text)
    # pairs: the window class and the icon's texts on X, the page's title in a browser.
    "names": ("names",),
    # sent(game, text): whether the Wayland client library's log of the game holds the text.
    "logged": ("sent",),
    # minimise(window): minimised as the window manager's button does it; iconified(title): a
    # handle of the iconified window with exactly this title, or None; restore(window): restored
    # as a task bar does it.
    "icons": ("minimise", "iconified", "restore"),
    # start_requested(program, request): starts the game as a shell's shortcut does that asks
    # for a "minimised" or "maximised" start.
    "show_request": ("start_requested",),
    # dense_screen(scale): the games started from now on find a screen that many times as dense
    # as the design's 96 pixels per inch, as the desktop's setting for it says.
    "dense_screen": ("dense_screen",),
    # whole_screen(path): the whole screen, where the system draws the windows' frames itself, as
    # a PNG or a PPM as the path ends.
    "system_frames": ("whole_screen",),
    # rotate(): the screen turned a quarter with the game on it, from upright to on its side or
    # back, as a phone is turned in the hand; screen_size() then gives the turned screen.
    "rotate": ("rotate",),
}
ABILITY_OF = {method: ability for ability, methods in ABILITIES.items() for method in methods}


def lacking(desktop, needs):
    """The abilities of needs that a desktop (its class) does not offer, in order."""
    return sorted(set(needs) - desktop.abilities)


class Desktop:
    """A session of the test's own. Subclasses start and stop it, and have the methods of the
    abilities they offer (ABILITIES)."""

    name = "desktop"
    abilities = frozenset()
    # Whether the game takes the keyboard up only a while after the desktop says it has handed it
    # over, so that a key sent at once can be lost (see Player.expect_focused).
    keyboard_taken_late = False
    # Routes of ending the game that this desktop has beside the common ones, and the one of them
    # that takes the display away.
    own_routes = ()
    display_gone_route = None
    # Routes every other desktop has that this one keeps for itself.
    lacking_routes = ()
    # Whether the game ends on the POSIX signals a session sends (a Windows program gets none).
    takes_signals = True
    # The folder of tests/e2e that holds the pictures of the game's look on this desktop.
    look = "look"
    # Whether the frames round the windows are the game's own drawing (a page's title bars), and
    # so part of its look.
    frames_drawn_by_game = False

    def __init__(self, screen="1024x768"):
        self.screen = screen
        self.work = Path(tempfile.mkdtemp(prefix="tessolvane-e2e."))
        self.games = []
        self.extra_env = {}

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        for game in self.games:
            game.stop()
        self.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    # What each desktop supplies.
    def start(self):
        raise NotImplementedError

    def stop(self):
        pass

    def env(self):
        """The environment of a client of this session."""
        raise NotImplementedError

    def start_game(self, program, env=None):
        """Starts the game (an executable, or a command that runs it) in the session, its output
        kept; with interrupts as a game started from a terminal has them."""
        output = self.work / f"game{len(self.games)}.txt"
        command = [str(part) for part in program] if isinstance(program, list) else [str(program)]
        with open(output, "w") as out:
            process = subprocess.Popen(
                self.game_command(["env", "--default-signal=INT", *command]),
                env={**self.env(), **self.extra_env, **(env or {})}, stdout=out,
                stderr=subprocess.STDOUT)
        game = Game(process, output)
        self.games.append(game)
        return game

    def game_command(self, command):
        return command

    def changed_copy(self, program, name, old=b"", new=b""):
        """A copy of the game under another file name whose program holds the bytes old once and
        new in their place, the same length (with none, the same program); gives what start_game
        starts it by."""
        data = Path(program).read_bytes()
        copy = self.work / name
        copy.write_bytes(changed(data, old, new, program) if old else data)
        copy.chmod(0o755)
        return copy

    def end_by(self, route, game):
        """Ends the game by a route of this desktop's own; gives the exit code it must end with."""
        raise Failure(f"no way to end the game by {route} on {self.name}")

    def bring_back(self):
        """A display again, after the route that took it away."""

    def before_start(self, route):
        """Makes ready for a game to be ended by the route."""

    def screen_up(self):
        return True


def changed(data, old, new, where):
    """The data with the bytes old, found there once, replaced by new of the same length."""
    if len(old) != len(new):
        raise Failure(f"'{old}' and '{new}' differ in length")
    if data.count(old) != 1:
        raise Failure(f"{where} holds '{old.decode(errors='replace')}' {data.count(old)} times, "
                      "not once")
    return data.replace(old, new)


# --- The game as a process ---

class Game:
    """The game started in a session: its process, and what it said on its outputs."""

    def __init__(self, process, output):
        self.process = process
        self.output = output

    @property
    def pid(self):
        return self.process.pid

    def said(self):
        try:
            return Path(self.output).read_text(errors="replace")
        except OSError:
            return ""

    def signal(self, number):
        self.process.send_signal(number)

    def wait_end(self, seconds):
        """The exit code once the game has ended, or None while it still runs."""
        try:
            return self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def stacks(self):
        """Where each thread of a game that did not end waits, from gdb, and the signals the kernel
        holds for it; or why they could not be read."""
        try:
            status = Path(f"/proc/{self.pid}/status").read_text()
        except OSError:
            return "(the game ended before its stacks could be read)"
        held = "\n".join("status: " + line for line in status.splitlines()
                         if line.startswith(("State", "SigPnd", "ShdPnd", "SigBlk", "SigCgt")))
        if not shutil.which("gdb"):
            return held
        done = subprocess.run(["gdb", "-p", str(self.pid), "-batch", "-ex", "thread apply all bt"],
                              capture_output=True, text=True, timeout=60)
        stacks = [line for line in done.stdout.splitlines() if line.startswith(("Thread", "#"))]
        if not stacks:
            # Another tracer, such as the leak checker stopping the world at the end, keeps gdb out.
            stacks = ["gdb could not read them: " + (done.stderr.strip().splitlines() or ["?"])[-1]]
        return held + "\n" + "\n".join("stack: " + line for line in stacks)

    def stop(self):
        """Ends a game still running: a signal, then after two seconds for good."""
        end_process(self.process, 2)


CLIPBOARD_MARK = "tessolvane-test: nothing copied yet"


def copied(put, read, copy, seconds=5):
    """What a copy put on the clipboard: the clipboard is given a text of the test's own, the copy
    made once it holds that, and the clipboard read until it holds something else."""
    put(CLIPBOARD_MARK)
    if poll(seconds, lambda: read() == CLIPBOARD_MARK) is None:
        raise Failure(f"the clipboard did not take a text in {seconds} s (it holds '{read()}')")
    copy()
    texts = []

    def replaced():
        texts.append(read())
        return texts[-1] != CLIPBOARD_MARK

    if poll(seconds, replaced) is None:
        raise Failure(f"Ctrl+C put nothing on the clipboard in {seconds} s")
    return texts[-1]
