"""The real-window tests' driver: desktops the game is played on, and what a player does there.

A desktop (`X11`, `Openbox`, `Sway`, `Weston`, `Mutter`, and `Wine` for the Windows game under
Wine) makes a session of the test's own and
supplies only what differs between desktops: how it starts and ends, and the abilities it offers
(ABILITIES): how windows are found, clicked, typed into and photographed there, and what else it
tells. `Player` does the rest the same way on each: find a control by its name in the game's
window descriptions (read by the game's own reader, the `formplaces` tool), click it, read a field
through the clipboard, compare what the screen shows with a picture, wait for what the game shows,
end the game by a route. Scenarios (scenarios.py) are written once against these.

Standard library only, and the system's tools: Xvfb, openbox, xdotool, xwininfo, xprop, xclip,
ImageMagick; sway, swaymsg, grim, wl-clipboard, xkbcomp; weston; mutter; wine; gdb for a hung game.
"""
import fcntl
import json
import os
import pwd
import re
import select
import shutil
import struct
import subprocess
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
DESCRIPTIONS = {
    "board": SOURCE / "src/board/Unit1.dfm",
    "about": SOURCE / "src/dialogs/Unit2.dfm",
    "greeting": SOURCE / "src/dialogs/Unit3.dfm",
}

# What decides which display the game and the tools reach, and how Qt sizes, frames and themes its
# windows. Any of these left over from the caller (a Wayland desktop, a CTest run for offscreen
# tests, a high-density screen, a desktop's Qt theme) would put the game somewhere the test does
# not look, or move or repaint what the descriptions and the stored pictures say is there.
DISPLAY_SETTINGS = (
    "DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
    "XDG_SESSION_TYPE", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
    "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI",
    "QT_QPA_PLATFORMTHEME", "QT_WAYLAND_SHELL_INTEGRATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
    "QT_WAYLAND_DECORATION", "SWAYSOCK",
)


class Failure(Exception):
    """A check of the test did not hold; the message says which."""


def poll(seconds, condition, interval=0.1):
    """Calls condition until it gives something true, which it returns; None after the time."""
    end = time.monotonic() + seconds
    while True:
        found = condition()
        if found:
            return found
        if time.monotonic() >= end:
            return None
        time.sleep(interval)


def run(command, env=None, check=True, timeout=60):
    """Runs a tool to its end and gives its standard output."""
    done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout)
    if check and done.returncode != 0:
        raise Failure(f"{command[0]} failed: {done.stderr.strip()}")
    return done.stdout


def end_process(process, seconds=10):
    """Ends a process still running: asked to, then after the given time for good."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def session_environment(**settings):
    """The caller's environment without anything that decides where windows go, plus settings."""
    env = {k: v for k, v in os.environ.items() if k not in DISPLAY_SETTINGS}
    env.update(settings)
    return env


class Rect:
    def __init__(self, x, y, w, h):
        self.x, self.y, self.w, self.h = x, y, w, h

    def inside(self, other):
        return (self.x > other.x and self.y > other.y and self.x + self.w < other.x + other.w
                and self.y + self.h < other.y + other.h)

    def __str__(self):
        return f"{self.w}x{self.h} at {self.x},{self.y}"


# --- The game's window descriptions, read by the game's own reader ---

class Places:
    """Where each control of a window stands in its inside, as its stored description says."""

    def __init__(self, tool):
        self.tool = tool
        self.cache = {}

    def _read(self, window):
        if window not in self.cache:
            done = subprocess.run([self.tool, str(DESCRIPTIONS[window])], capture_output=True,
                                  text=True)
            if done.returncode != 0:
                raise Failure(f"cannot read the description of the {window}: {done.stderr.strip()}")
            rows = {}
            for line in done.stdout.splitlines():
                name, kind, *numbers = line.split("\t")
                rows[name.lower()] = (name, kind, [None if n == "-" else int(n) for n in numbers])
            self.cache[window] = rows
        return self.cache[window]

    def of(self, window, name):
        """(left, top, width, height) of control `name` in the inside of `window`."""
        row = self._read(window).get(name.lower())
        if row is None:
            raise Failure(f"the {window}'s description has no control {name}")
        left, top, width, height = row[2][:4]
        if None in (left, top, width, height):
            raise Failure(f"the {window}'s description does not place {name} whole")
        return left, top, width, height

    def tab_order(self, window, name):
        """The control's place in the order Tab goes through the window's controls."""
        row = self._read(window).get(name.lower())
        if row is None or len(row[2]) < 5 or row[2][4] is None:
            raise Failure(f"the {window}'s description gives {name} no place in the tab order")
        return row[2][4]

    def size(self, window):
        """(width, height) of the window's inside."""
        for _, kind, numbers in self._read(window).values():
            if kind.startswith("T") and numbers[2] is not None:
                return numbers[2], numbers[3]
        raise Failure(f"the {window}'s description gives it no size")


# --- The game as a process ---

class Game:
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


# --- Desktops ---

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
    # click_at(x, y): a click of the first button there.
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
    # Whether the game ends on the POSIX signals a session sends (a Windows program gets none).
    takes_signals = True
    # The folder of tests/e2e that holds the pictures of the game's look on this desktop.
    look = "look"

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

    def end_by(self, route, game):
        """Ends the game by a route of this desktop's own; gives the exit code it must end with."""
        raise Failure(f"no way to end the game by {route} on {self.name}")

    def bring_back(self):
        """A display again, after the route that took it away."""

    def before_start(self, route):
        """Makes ready for a game to be ended by the route."""

    def screen_up(self):
        return True


class Granted:
    """A desktop as a scenario reaches it: the methods of the abilities the scenario names, and of
    those it asked for with `offers` and the desktop has. A method of any other ability is a
    failure of the scenario, on every desktop, not only on those that lack it."""

    def __init__(self, desktop, needs):
        self._desktop = desktop
        self._granted = set(needs)

    def offers(self, ability):
        """Whether the desktop has an ability the scenario can do without; if so it may use it."""
        if ability not in self._desktop.abilities:
            return False
        self._granted.add(ability)
        return True

    def __getattr__(self, name):
        ability = ABILITY_OF.get(name)
        if ability is not None and ability not in self._granted:
            raise Failure(f"the scenario uses {name}, of the ability {ability}, without needing "
                          "it or asking whether the desktop offers it")
        return getattr(self._desktop, name)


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


def write_cookie(path):
    """An X authority file of one new cookie that holds for any display number ("wild" family,
    no number): the server reads it before it has chosen its number, and clients find it whatever
    number that turns out to be."""
    name = b"MIT-MAGIC-COOKIE-1"
    cookie = os.urandom(16)
    with open(path, "wb") as out:
        out.write(struct.pack(">HHH", 0xFFFF, 0, 0) + struct.pack(">H", len(name)) + name
                  + struct.pack(">H", len(cookie)) + cookie)
    os.chmod(path, 0o600)


class XServer:
    """An X server of the test's own: it picks its own free display number (no two servers can
    take the same one), never starts over when its last client goes (a client connecting just
    then would lose its connection), and admits only clients that hold its cookie."""

    def __init__(self, folder, screen="1024x768"):
        self.auth = str(Path(folder) / "Xauthority")
        write_cookie(self.auth)
        self.log = Path(folder) / "xvfb.txt"
        read, write = os.pipe()
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", f"{screen}x24", "-nolisten",
                 "tcp", "-noreset", "-auth", self.auth],
                pass_fds=(write,), stdout=log, stderr=subprocess.STDOUT)
        os.close(write)
        number = b""
        end = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < end:
            ready, _, _ = select.select([read], [], [], 0.1)
            if ready:
                chunk = os.read(read, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read)
        if not number.strip().isdigit():
            self.stop()
            raise Failure(f"Xvfb did not start: {self.log.read_text()[-300:]}")
        self.display = ":" + number.strip().decode()

    def stop(self):
        end_process(self.process)


class X11(Desktop):
    """Xvfb without a window manager: the game places its windows and hands the keyboard on
    itself."""

    name = "X11"
    abilities = frozenset({"windows", "keyboard", "pointer", "clipboard", "screen_size",
                           "properties", "dense_screen"})
    own_routes = ("server-gone",)
    display_gone_route = "server-gone"
    window_manager = None

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.server = None
        self.wm = None
        self.session_server = None

    def start(self):
        self.server = XServer(self.work, self.screen)
        if self.window_manager:
            ready = self.work / "wm-ready"
            # The window manager runs its start-up command once it manages windows; a window
            # mapped before then is placed at the pointer, as in a session still starting.
            self.wm = subprocess.Popen(
                [*self.window_manager, "--startup", f"touch {ready}"], env=self.env(),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not poll(5, ready.exists, 0.05):
                raise Failure("the window manager did not start")

    def stop(self):
        end_process(self.wm)
        for server in (self.server, self.session_server):
            if server is not None:
                server.stop()

    def env(self):
        return session_environment(DISPLAY=self.server.display, XAUTHORITY=self.server.auth,
                                   XDG_SESSION_TYPE="x11")

    def x(self, *command, check=True):
        return run(list(command), env=self.env(), check=check)

    def window(self, title, seconds=15):
        found = poll(seconds, lambda: self._visible(title))
        if not found:
            raise Failure(f"no window '{title}' appeared")
        return found

    def _visible(self, title):
        return next(iter(self._named(title, "--onlyvisible")), None)

    def _named(self, title, *options):
        """The windows with exactly this title: xdotool's search ignores case."""
        out = self.x("xdotool", "search", *options, "--name", f"^{re.escape(title)}$", check=False)
        return [window for window in out.split()
                if self.x("xdotool", "getwindowname", window, check=False).rstrip("\n") == title]

    def is_shown(self, title):
        return self._visible(title) is not None

    def focused(self):
        return self.x("xdotool", "getwindowfocus", check=False).strip()

    def inside(self, window):
        info = self.x("xwininfo", "-id", window)
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        return Rect(value("Absolute upper-left X"), value("Absolute upper-left Y"),
                    value("Width"), value("Height"))

    def property(self, window, name):
        return self.x("xprop", "-id", window, name).strip()

    def dense_screen(self, scale):
        # X11 tells no density Qt would follow; the scale is asked of Qt itself.
        self.extra_env["QT_SCALE_FACTOR"] = str(scale)

    def click_at(self, x, y):
        self.x("xdotool", "mousemove", str(x), str(y), "click", "1")

    def key(self, *chords):
        self.x("xdotool", "key", *chords)

    def copy_focused(self):
        return copied(
            lambda text: subprocess.run(["xclip", "-selection", "clipboard"], input=text,
                                        text=True, env=self.env()),
            lambda: self.x("timeout", "5", "xclip", "-o", "-selection", "clipboard", check=False),
            lambda: self.key("ctrl+c"))

    def screenshot(self, path):
        # Eight bits a colour, as the screen has: ImageMagick would write sixteen into a PPM.
        self.x("import", "-window", "root", "-depth", "8", str(path))

    def screen_size(self):
        info = self.x("xwininfo", "-root")
        return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
                int(re.search(r"Height:\s+(\d+)", info).group(1)))

    # The game that is ended by its server going away plays on a server of its own, without a
    # window manager; the session's comes back afterwards.
    def before_start(self, route):
        if route == "server-gone":
            folder = self.work / "second"
            folder.mkdir(exist_ok=True)
            self.session_server = self.server
            self.server = XServer(folder, self.screen)

    def end_by(self, route, game):
        if route == "server-gone":
            self.server.stop()
            return 1
        return super().end_by(route, game)

    def bring_back(self):
        if self.session_server is not None:
            self.server.stop()
            self.server = self.session_server
            self.session_server = None


class Openbox(X11):
    """Xvfb with openbox round the windows: frames with a close box, an active window, and the
    order of the windows, all told through the window manager's properties."""

    name = "X11 under openbox"
    abilities = X11.abilities | {"frames", "active", "stacking"}
    own_routes = ("close-box",) + X11.own_routes
    window_manager = ("openbox", "--sm-disable")

    def active(self):
        return self.x("xdotool", "getactivewindow", check=False).strip()

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the window manager put round a window."""
        out = self.x("xprop", "-id", window, "_NET_FRAME_EXTENTS")
        numbers = re.findall(r"-?\d+", out.split("=", 1)[-1])
        if len(numbers) != 4:
            raise Failure(f"window {window} has no frame: {out.strip()}")
        return tuple(int(n) for n in numbers)

    def stacking(self):
        out = self.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False)
        if "window id" not in out:
            return None
        titles = []
        for window in re.findall(r"0x[0-9a-f]+", out):
            name = self.x("xprop", "-id", window, "_NET_WM_NAME", check=False)
            match = re.search(r'= "(.*)"', name)
            titles.append(match.group(1) if match else "")
        return titles

    def end_by(self, route, game):
        if route == "close-box":
            board = self.window("Tessolvane")
            inside = self.inside(board)
            _, right, top, _ = self.frame_extents(board)
            # The window manager draws the close box at the right end of the title bar.
            self.click_at(inside.x + inside.w + right - 11, inside.y - top // 2)
            return 0
        return super().end_by(route, game)


class Sway(Desktop):
    """A headless sway of the test's own: it activates windows, takes keys from a virtual keyboard
    and the pointer from its seat's cursor, and grim photographs it. sway refuses to run as root, so under
    root it runs as an unprivileged player, made here if missing, and so does the game."""

    name = "sway"
    abilities = frozenset({"windows", "keyboard", "pointer", "clipboard", "stacking"})
    keyboard_taken_late = True
    own_routes = ("close-request", "compositor-gone")
    display_gone_route = "compositor-gone"
    PLAYER = "tessolvane-player"

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.sway = None
        self.devices = None
        self.wayland = None
        self.swaysock = None
        self.as_player = []
        self.player = None
        self.session = None

    def start(self):
        if os.geteuid() == 0:
            self.player = self._make_player()
            uid, gid = self.player
            self.as_player = ["setpriv", f"--reuid={uid}", f"--regid={gid}", "--clear-groups",
                              "--"]
        self.session = Path(tempfile.mkdtemp(prefix="tessolvane-sway."))
        os.chmod(self.session, 0o700)
        if self.player:
            os.chown(self.session, *self.player)
        (self.session / "sway.conf").write_text(
            f"output * mode {self.screen}\n"
            "default_border normal\n"
            "default_floating_border normal\n"
            "# Many sway users bind the close of other desktops; sway's own is $mod+Shift+q.\n"
            "bindsym Mod1+F4 kill\n")
        self._start_sway()

    def _make_player(self):
        """The player's (uid, gid), the user made first if missing."""
        # Two tests may start at once. Two useradds of one name do not exclude each other: both
        # can pass the check that the name is free and both write the entry, the second over the
        # first, with ids of its own on some releases; a test that read the first ids would then
        # hand its session to a user that no longer exists. So one lock covers the check and the
        # creation, and the ids are read once and used by number from then on.
        etc = os.open("/etc", os.O_RDONLY | os.O_DIRECTORY)
        try:
            fcntl.flock(etc, fcntl.LOCK_EX)
            try:
                entry = pwd.getpwnam(self.PLAYER)
            except KeyError:
                made = subprocess.run(
                    ["useradd", "--system", "--user-group", "--no-create-home", "--home-dir",
                     "/nonexistent", "--shell", "/usr/sbin/nologin", self.PLAYER],
                    capture_output=True, text=True)
                try:
                    entry = pwd.getpwnam(self.PLAYER)
                except KeyError:
                    raise Failure(f"cannot create the unprivileged user {self.PLAYER} for sway: "
                                  f"{made.stderr.strip()}")
        finally:
            os.close(etc)
        return entry.pw_uid, entry.pw_gid

    def reachable(self, path):
        """A path the player can read: the file itself, or a copy of it in the session."""
        if not self.as_player or subprocess.run(self.as_player + ["test", "-r", str(path)]).returncode == 0:
            return str(path)
        copy = self.session / "bin" / Path(path).name
        copy.parent.mkdir(exist_ok=True)
        shutil.copy2(path, copy)
        os.chown(copy.parent, *self.player)
        os.chown(copy, *self.player)
        return str(copy)

    def _start_sway(self):
        for old in list(self.session.glob("wayland-*")) + list(self.session.glob("sway-ipc.*")):
            old.unlink()
        log = open(self.session / "sway.log", "w")
        self.sway = subprocess.Popen(
            self.as_player + ["env", f"HOME={self.session}", f"XDG_RUNTIME_DIR={self.session}",
                              "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1",
                              "WLR_RENDERER=pixman", "sway", "-c", str(self.session / "sway.conf")],
            env=session_environment(), stdout=log, stderr=subprocess.STDOUT)
        log.close()

        def answering():
            sockets = sorted(p.name for p in self.session.glob("wayland-?"))
            ipc = sorted(self.session.glob("sway-ipc.*.sock"))
            if not sockets or not ipc or self.sway.poll() is not None:
                return False
            self.wayland, self.swaysock = sockets[0], str(ipc[0])
            return subprocess.run(["swaymsg", "-s", self.swaysock, "-t", "get_version"],
                                  capture_output=True).returncode == 0

        if not poll(10, answering, 0.05):
            raise Failure("sway did not start: " + (self.session / "sway.log").read_text()[-2000:] +
                          "\n" + self._session_state())
        # sway offers its clients a pointer only while it has a pointer device; a headless one has
        # none until this lends it a virtual one, which the seat's cursor commands then drive. It
        # lends a keyboard too, made once, through which every key is pressed.
        self.devices = subprocess.Popen([str(HERE / "virtual_devices.py")], env=self.env(),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, bufsize=1)
        said = self._devices_say(10)
        if said != "ready":
            raise Failure(f"no pointer and keyboard for sway: {said}")

    def _session_state(self):
        """What sway needs of its session folder, for a failure to make its socket there: the
        folder's owner and mode against the player's ids, the room left, and whether the player
        can create a file there."""
        state = os.stat(self.session)
        room = os.statvfs(self.session)
        probe = subprocess.run(self.as_player + ["touch", str(self.session / "probe")],
                               capture_output=True, text=True)
        return (f"session {self.session}: owner {state.st_uid}:{state.st_gid}, mode "
                f"{state.st_mode & 0o7777:o}; sway ran as {self.player or 'this user'}; "
                f"{room.f_bavail * room.f_frsize // 1024} kB and {room.f_favail} inodes free to "
                f"users; creating a file there as sway's user: "
                f"{'works' if probe.returncode == 0 else probe.stderr.strip()}")

    def _devices_say(self, seconds):
        """The next line the virtual devices say, or what they said before they ended."""
        ready, _, _ = select.select([self.devices.stdout], [], [], seconds)
        if not ready:
            return f"(nothing, after {seconds} s)"
        line = self.devices.stdout.readline()
        return line.strip() if line else "(ended) " + self.devices.stdout.read()

    def _stop_sway(self):
        if self.devices is not None:
            self.devices.stdin.close()
            end_process(self.devices)
            self.devices.stdout.close()
        end_process(self.sway)
        self.devices = self.sway = None

    def stop(self):
        self._stop_sway()
        if self.session is not None:
            shutil.rmtree(self.session, ignore_errors=True)

    def env(self):
        return session_environment(HOME=str(self.session), XDG_RUNTIME_DIR=str(self.session),
                                   WAYLAND_DISPLAY=self.wayland or "", SWAYSOCK=self.swaysock or "",
                                   XDG_SESSION_TYPE="wayland")

    def game_command(self, command):
        # The player may be unable to reach the build tree (a clone under root's home): the game
        # then runs from a copy in the session. It reads nothing beside itself.
        command = list(command)
        command[-1] = self.reachable(command[-1])
        return self.as_player + command

    def start_game(self, program, env=None):
        env = dict(env or {})
        # Likewise the leak checker's suppressions in a sanitizer build.
        options = os.environ.get("LSAN_OPTIONS", "")
        match = re.search(r"suppressions=([^:]+)", options)
        if match and self.as_player:
            env["LSAN_OPTIONS"] = options.replace(match.group(1), self.reachable(match.group(1)))
        return super().start_game(program, env)

    def msg(self, *arguments):
        return run(["swaymsg", "-s", self.swaysock, *arguments], check=False)

    def _nodes(self):
        """Every node of sway's tree of outputs, workspaces and windows, parents first."""
        pending = [json.loads(self.msg("-t", "get_tree", "-r") or "{}")]
        while pending:
            node = pending.pop(0)
            yield node
            pending += node.get("nodes", []) + node.get("floating_nodes", [])

    def _windows(self):
        """(title, focused, inside) of every window."""
        found = []
        for node in self._nodes():
            if node.get("type") in ("con", "floating_con") and node.get("name") is not None:
                rect, inner = node["rect"], node["window_rect"]
                found.append((node["name"], node.get("focused", False),
                              Rect(rect["x"] + inner["x"], rect["y"] + inner["y"],
                                   inner["width"], inner["height"])))
        return found

    # Windows are known here by their titles, which is what sway's tree gives.
    def window(self, title, seconds=15):
        if not poll(seconds, lambda: self.is_shown(title)):
            raise Failure(f"no window '{title}' appeared")
        return title

    def is_shown(self, title):
        return any(name == title for name, _, _ in self._windows())

    def focused(self):
        return next((name for name, focused, _ in self._windows() if focused), "")

    def inside(self, window):
        for name, _, rect in self._windows():
            if name == window:
                return rect
        raise Failure(f"no window '{window}' to look at")

    def stacking(self):
        return [floating.get("name") for node in self._nodes()
                for floating in node.get("floating_nodes", [])]

    def click_at(self, x, y):
        self.msg("seat", "-", "cursor", "set", str(x), str(y))
        self.msg("seat", "-", "cursor", "press", "button1")
        self.msg("seat", "-", "cursor", "release", "button1")

    def key(self, *chords):
        self.devices.stdin.write(" ".join(chords) + "\n")
        self.devices.stdin.flush()
        said = self._devices_say(10)
        if said != "done":
            raise Failure(f"the keys {' '.join(chords)} were not pressed: {said}")

    def copy_focused(self):
        # wl-copy stays behind to hand its text out until another client takes the clipboard; its
        # output must not be waited for.
        return copied(
            lambda text: subprocess.run(["wl-copy", "--", text], env=self.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL),
            lambda: run(["timeout", "5", "wl-paste", "--no-newline"], env=self.env(),
                        check=False),
            lambda: self.key("ctrl+c"))

    def screenshot(self, path):
        run(["grim", "-t", Path(path).suffix[1:], str(path)], env=self.env())

    def end_by(self, route, game):
        if route == "close-request":
            self.msg('[title="^Tessolvane$"]', "kill")
            return 0
        if route == "compositor-gone":
            self._stop_sway()
            return 1
        return super().end_by(route, game)

    def bring_back(self):
        self._start_sway()

    def screen_up(self):
        return self.sway is not None


class LoggedCompositor(Desktop):
    """A headless Wayland compositor without input devices, in a private runtime folder. The game
    on it runs with the client library logging every request it sends and every event it gets,
    which is what the scenarios here read."""

    abilities = frozenset({"logged"})
    SOCKET = "tessolvane"

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.compositor = None
        self.runtime = self.work / "runtime"
        self.runtime.mkdir(mode=0o700)

    def command(self):
        raise NotImplementedError

    def start(self):
        log = open(self.work / "compositor.txt", "w")
        self.compositor = subprocess.Popen(self.command(), env=self.env(), stdout=log,
                                           stderr=subprocess.STDOUT)
        log.close()
        socket_path = self.runtime / self.SOCKET
        if not poll(10, lambda: socket_path.is_socket() or self.compositor.poll() is not None,
                    0.05) or not socket_path.is_socket():
            raise Failure(f"{self.name} did not start: "
                          + (self.work / "compositor.txt").read_text()[-2000:])

    def stop(self):
        end_process(self.compositor)

    def env(self):
        return session_environment(XDG_RUNTIME_DIR=str(self.runtime), WAYLAND_DISPLAY=self.SOCKET,
                                   XDG_SESSION_TYPE="wayland")

    def start_game(self, program, env=None):
        return super().start_game(program, {"WAYLAND_DEBUG": "client", **(env or {})})

    def sent(self, game, text):
        return text in game.said()


class Weston(LoggedCompositor):
    """A headless weston: it has no seat, so it never activates a window."""

    name = "weston"

    def command(self):
        width, height = self.screen.split("x")
        return ["weston", "--backend=headless-backend.so", f"--width={width}",
                f"--height={height}", f"--socket={self.SOCKET}", "--idle-time=0"]


class Mutter(LoggedCompositor):
    """GNOME's compositor, headless and Wayland only, on a session bus of its own."""

    name = "mutter"

    def command(self):
        return ["dbus-run-session", "--", "mutter", "--headless", "--wayland", "--no-x11",
                "--virtual-monitor", self.screen, f"--wayland-display={self.SOCKET}"]

    def stop(self):
        # dbus-run-session ends its bus once mutter, its child, has ended.
        if self.compositor is not None and self.compositor.poll() is None:
            subprocess.run(["pkill", "-TERM", "-P", str(self.compositor.pid)])
        super().stop()


WINE = SOURCE / "tests/wine/wine.sh"


class Wine(Openbox):
    """The game as a Windows program under Wine, on an X server with openbox round its windows:
    started by tests/wine/wine.sh in the tests' Wine prefix (or the one TESSOLVANE_WINEPREFIX
    names). A Windows program gets no POSIX signals and sees no X server go, so its endings are
    the Close button, Enter, Alt+F4, the close box and the session ending (log-off). Wine maps the
    game's task-bar entry as a 1x1 X window under the board, named by the game's title; it is
    told from a window of the same title by being iconified once the game is minimised. Without a
    window manager Wine frames no window and gives none the keyboard, so there is no such desktop
    here."""

    name = "Wine under openbox"
    abilities = Openbox.abilities | {"icons", "show_request", "dense_screen"}
    takes_signals = False
    own_routes = ("close-box", "log-off")
    display_gone_route = None
    look = "look/wine"

    def __init__(self, screen="1024x768"):
        super().__init__(screen)
        self.prefix = os.environ.get("TESSOLVANE_WINEPREFIX", str(SOURCE / "build/wine-prefix"))
        self.launcher = None

    def wine_env(self):
        return {**self.env(), "WINEPREFIX": self.prefix, "WINEDEBUG": "-all"}

    def start_game(self, program, env=None):
        return super().start_game(program, {"TESSOLVANE_WINEPREFIX": self.prefix, **(env or {})})

    def game_command(self, command):
        # env --default-signal=INT, then the game or a Windows command that starts it.
        return [*command[:2], str(WINE), *command[2:]]

    def end_by(self, route, game):
        if route == "log-off":
            # What Windows sends every program as the player logs off: the query, then the end.
            # wineboot's own exit code says whether every window of every program of the prefix
            # agreed, which is not what is tested here: the game's exit code is.
            run(["wine", "wineboot", "--end-session"], env=self.wine_env(), check=False)
            return 0
        return super().end_by(route, game)

    def minimise(self, window):
        self.x("xdotool", "windowminimize", window)

    def iconified(self, title):
        return next((window for window in self._named(title) if "window state: Iconic"
                     in self.x("xprop", "-id", window, "WM_STATE", check=False)), None)

    def restore(self, window):
        self.x("xdotool", "windowactivate", window)

    def start_requested(self, program, request):
        if self.launcher is None:
            # A shell's way of starting a program, which Wine's `start` does not have (its /min
            # asks for a minimised start that activates the window).
            self.launcher = self.work / "launch.exe"
            run(["x86_64-w64-mingw32-g++-posix", "-std=c++20", "-O2", "-municode", "-static",
                 "-s", str(SOURCE / "tests/wine/launch.cpp"), "-o", str(self.launcher)])
        windows_path = "Z:" + str(Path(program).resolve()).replace("/", "\\")
        return self.start_game([self.launcher, request, windows_path])

    def dense_screen(self, scale):
        # A prefix of this desktop's own, made now, whose screen setting the game reads at start.
        self.prefix = str(self.work / "wine-prefix")
        run([str(WINE), "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
             "REG_DWORD", "/d", str(round(96 * scale)), "/f"],
            env={**self.env(), "TESSOLVANE_WINEPREFIX": self.prefix}, timeout=120)


DESKTOPS = {"x11": X11, "x11-wm": Openbox, "sway": Sway, "weston": Weston, "mutter": Mutter,
            "wine": Wine}


# --- What a player does, the same on every desktop ---

class Picture:
    """A screenshot's pixels, from its PPM file, to compare parts of the screen at once."""

    def __init__(self, path):
        data = Path(path).read_bytes()
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        if header is None:
            raise Failure(f"{path} is no screenshot of 8-bit colours")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.pixels = data[header.end():]

    def rows(self, area):
        """The rows of an area, as many bytes of three per pixel, cut to the screen."""
        left, right = max(area.x, 0), min(area.x + area.w, self.width)
        return [self.pixels[3 * (y * self.width + left):3 * (y * self.width + right)]
                for y in range(max(area.y, 0), min(area.y + area.h, self.height))]

    def part(self, area):
        return b"".join(self.rows(area))


def dotted(row, scale):
    """Whether a row of pixels holds a dotted line over half its length or more: two colours taking
    turns, a dot of at most scale pixels each."""
    runs = []
    for x in range(0, len(row), 3):
        pixel = row[x:x + 3]
        if runs and runs[-1][0] == pixel:
            runs[-1][1] += 1
        else:
            runs.append([pixel, 1])
    longest = length = 0
    start = 0
    for i, (pixel, count) in enumerate(runs):
        if count > scale:
            length, start = 0, i + 1
            continue
        if i - start >= 2 and runs[i - 2][0] != pixel:
            # A third colour: the dots start again from the one before.
            length, start = runs[i - 1][1], i - 1
        length += count
        longest = max(longest, length)
    return 2 * longest >= len(row) // 3


class Player:
    """A player on a desktop, reaching it through the abilities the scenario needs."""

    def __init__(self, desktop, needs, places, resources):
        self.desktop = desktop
        self.desk = Granted(desktop, needs)
        self.places = places
        self.resources = Path(resources)
        self.work = desktop.work
        self._frames = {}

    def place(self, window, description, control):
        """Where a control of a window is on the screen, and the scale of the window: its
        description's places, times the scale a screen that scales the game shows it at."""
        left, top, width, height = self.places.of(description, control)
        inside = self.desk.inside(window)
        scale = max(1, round(inside.w / self.places.size(description)[0]))
        return Rect(inside.x + scale * left, inside.y + scale * top, scale * width,
                    scale * height), scale

    def capture(self):
        path = self.work / "screen.ppm"
        self.desk.screenshot(path)
        return Picture(path)

    def wait_painted(self, area, what, before=None, seconds=10):
        """What an area of the screen shows once the game has painted it: two pictures in a row the
        same and, with before given, not that. Failure after the time, saying which it was."""
        seen = []

        def painted():
            seen.append(self.capture().part(area))
            return len(seen) > 1 and seen[-1] == seen[-2] and seen[-1] != before

        if poll(seconds, painted, 0.05) is None:
            state = "nothing had changed" if seen[-1] == before else "it was still changing"
            raise Failure(f"{what}: {state} on the screen after {seconds} s")
        return seen[-1]

    def click(self, window, description, control):
        """Clicks the middle of a control of a window, found by its name in the description, and
        waits until the window shows what the click did."""
        area, _ = self.place(window, description, control)
        inside = self.desk.inside(window)
        before = self.capture().part(inside)
        self.desk.click_at(area.x + area.w // 2, area.y + area.h // 2)
        self.wait_painted(inside, f"a click on {control} of the {description}", before)

    def has_focus_frame(self, window, description, control):
        """Whether the control shows the dotted frame the game draws round the control that has the
        focus."""
        area, scale = self.place(window, description, control)
        return any(dotted(row, scale) for row in self.capture().rows(area))

    def expect_focused(self, window, description, control, what, seconds=10):
        """Waits until the window has the keyboard and the game has taken it up, with the focus on
        the control.

        On X11 the one follows from the other: the server sends the window its focus before any
        key that comes later, and the game handles them in that order. On Wayland the compositor
        hands a window the keyboard at once, but the game takes it up only once it has processed
        the activation that comes with it (after acknowledging the compositor's configuration),
        and a key sent in between reaches no control. The control that has the focus draws its
        dotted frame only from then on, which is what is waited for there."""
        if poll(seconds, lambda: self.desk.focused() == window) is None:
            raise Failure(f"{what} never took the keyboard (it is on '{self.desk.focused()}')")
        if self.desktop.keyboard_taken_late and poll(
                seconds, lambda: self.has_focus_frame(window, description, control)) is None:
            raise Failure(f"{what} has the keyboard, but {control} never showed the focus frame")

    def expect_gone(self, title, what, seconds=5):
        if poll(seconds, lambda: not self.desk.is_shown(title)) is None:
            raise Failure(f"{what}: '{title}' is still on the screen")

    def dismiss_greeting(self):
        """Return on the start-up dialog once it has the keyboard; the board then has it back."""
        dialog = self.desk.window("press OK")
        self.expect_focused(dialog, "greeting", "OKBtn", "the start-up dialog")
        self.desk.key("Return")
        self.expect_gone("press OK", "Return did not close the start-up dialog")
        self.expect_focused(self.desk.window("Tessolvane"), "board", "SluiKn",
                            "the board, after the start-up dialog,")

    def expect_end(self, game, what, code=0, seconds=10):
        ended = game.wait_end(seconds)
        if ended is None:
            raise Failure(f"the game is still running after {what}")
        if ended != code:
            raise Failure(f"the game ended with exit code {ended} after {what}, not {code}")

    # Pictures.
    def screenshot(self, name):
        path = self.work / f"{name}.png"
        self.desk.screenshot(path)
        return path

    def crop(self, picture, x, y, w, h, out):
        run(["convert", str(picture), "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(out)])
        return out

    def cut(self, picture, window, description, control, scale=1, shrink=0):
        """Control of the window out of a screenshot, on a screen that scales the game by scale;
        shrink leaves out its last rows and columns."""
        left, top, width, height = self.places.of(description, control)
        inside = self.desk.inside(window)
        out = self.work / f"cut-{control}.png"
        return self.crop(picture, inside.x + scale * left, inside.y + scale * top,
                         scale * (width - shrink), scale * (height - shrink), out)

    def as_shown(self, picture, scale=1, in_box=False):
        """A stored picture as the screen shows it: each pixel a scale x scale square, less its
        last row and column when in_box (the sunken box around a picture covers them)."""
        picture = self.resources / picture
        out = self.work / f"shown-{scale}{'box' if in_box else ''}-{picture.stem}.png"
        if not out.exists():
            command = ["convert", str(picture)]
            if in_box:
                command += ["-gravity", "SouthEast", "-chop", "1x1", "+repage"]
            run(command + ["-sample", f"{100 * scale}%", str(out)])
        return out

    @staticmethod
    def differing(a, b):
        """How many pixels of two pictures differ, or a text saying why they cannot be compared."""
        done = subprocess.run(["compare", "-metric", "AE", str(a), str(b), "null:"],
                              capture_output=True, text=True)
        return done.stderr.strip()

    def same_pixels(self, a, b):
        return self.differing(a, b) == "0"

    def frames_as_shown(self, scale=1):
        """The pixels of the start-up dialog's 21 stored frames as the screen shows them, made once:
        made afresh at every look, they took longer than a wait for the dialog under load."""
        if scale not in self._frames:
            frames = []
            for n in range(1, 22):
                shown = self.work / f"frame{n:02d}-{scale}.ppm"
                run(["convert", str(self.as_shown(f"frames/frame{n:02d}.bmp", scale, True)),
                     "-depth", "8", str(shown)])
                frames.append(Picture(shown).pixels)
            self._frames[scale] = frames
        return self._frames[scale]

    def shown_frame(self, dialog, scale=1):
        """The number of the stored frame the start-up dialog shows now, or None."""
        frames = self.frames_as_shown(scale)
        area, _ = self.place(dialog, "greeting", "venster")
        # The sunken box around the picture covers its last row and column.
        area.w, area.h = area.w - scale, area.h - scale
        shown = self.capture().part(area)
        return next((n for n, frame in enumerate(frames, 1) if frame == shown), None)

    def expect_lamps(self, board, green, red, scale=1, what="", seconds=5):
        """Waits until the green lamp shows the picture green and the red one red."""
        wrong = []

        def shown():
            shot = self.screenshot("lamps")
            wrong[:] = [f"{control} does not show {picture}"
                        for control, picture in (("GroenLampje", green), ("RoodLampje", red))
                        if not self.same_pixels(self.cut(shot, board, "board", control, scale),
                                                self.as_shown(f"lamps/{picture}.bmp", scale))]
            return not wrong

        if poll(seconds, shown) is None:
            raise Failure(f"{' and '.join(wrong)} {what} after {seconds} s")

    def report(self, scenario, failure):
        """What a failed test leaves for the reader: the screen, and what the game said."""
        lines = [f"FAIL: {failure}"]
        try:
            if "windows" in self.desktop.abilities and self.desktop.screen_up():
                shot = Path(f"/tmp/tessolvane-e2e-{scenario}.png")
                self.desktop.screenshot(shot)
                lines.append(f"screen at the failure: {shot}")
        except Exception:  # the failure itself may be that the screen is gone
            pass
        for game in self.desktop.games:
            lines += ["game: " + line for line in game.said().splitlines()]
        return "\n".join(lines)
