"""sway, headless: a Wayland compositor with a seat, driven through its IPC (swaymsg), a virtual
keyboard and pointer (virtual_devices.py), wl-clipboard and grim."""
import fcntl
import json
import os
import pwd
import re
import select
import shutil
import subprocess
import tempfile
from pathlib import Path

from session import HERE, Failure, Rect, end_process, poll, run, session_environment

from .base import Desktop, copied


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
