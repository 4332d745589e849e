#!/usr/bin/python3
"""What orca says as a blind player goes through the greeting, the board and About, by the keys
alone: the same phrases from the Linux game and from its web page in Chromium.

    orca_speech.py linux EXECUTABLE
    orca_speech.py page PAGE.html

Run on an X server with a session bus whose accessibility bus is switched on (bus.sh); orca and the
game (or Chromium with the page) start here, each in a HOME of the test's own. The keys go through
the X server, as the player's keyboard's do. Exits 0 when orca said at every step what it is
expected to, 1 with what it said instead, 77 (skipped) for an orca of another release than the
one these phrases were heard from.
"""
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402  (Debian's python3-gi, as pyatspi uses it)

HERE = Path(__file__).resolve().parent
CHROMIUM = "/usr/bin/chromium"


def role_said(role):
    """What orca calls a role: at-spi's word for it, which changes between its releases ("push
    button", then "button"); before at-spi has words of its own, ATK's, as orca asks for them."""
    role = getattr(Atspi.Role, role.upper())
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk
    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))


# Each step: the key the player presses (none: the game starting), what is being checked, and the
# phrases orca is to say next, in order. A dialog is told by its caption, its role and its text
# (its labels, top to bottom), then the button that has the focus in it; a window of its own by
# its caption and role.
DIALOG, FRAME, BUTTON = role_said("dialog"), role_said("frame"), role_said("push_button")
STEPS = [
    (None, "the greeting, as the game starts",
     [f"press OK {DIALOG} Tessolvane. Tessolvane team. januari 2006", f"OK {BUTTON}"]),
    ("Return", "the board, once OK closes the greeting",
     [f"Tessolvane {FRAME}", f"Close {BUTTON}"]),
    ("Tab", "the board's next button", [f"About {BUTTON}"]),
    ("Return", "About, opened",
     [f"About {DIALOG} Tessolvane. tessolvane@example.org", f"OK {BUTTON}"]),
    ("Return", "the board, once OK closes About", [f"Tessolvane {FRAME}", f"About {BUTTON}"]),
]
# The orca these phrases were heard from, Debian 12's. Orca 48 (Debian 13) reads the labels of a
# dialog that opens after its description, so that About says its text twice, and leaves out the
# button that has the focus when the greeting goes and when About opens.
KNOWN_RELEASE = "43"
SKIPPED = 77
START_SECONDS = 60
# Longer than one test takes, shorter than CTest gives one.
TURN_SECONDS = 100
STEP_SECONDS = 20

SPOKEN = re.compile(r" - SPEECH OUTPUT: '(.*)'\s*(\{.*\})?$")
# Orca's log marks where it has done with an event; all it says of a page that has loaded, it
# says while it handles the page's end of being busy.
LOAD_HANDLED = "^^^^^ PROCESS OBJECT EVENT object:state-changed:busy ^^^^^"


def heard(phrase):
    """A phrase as it is heard: orca closes a phrase it speaks for a desktop program with a full
    stop, a pause, where it speaks the same words in a page without."""
    phrase = phrase.strip()
    return phrase[:-1] if phrase.endswith(".") else phrase


class Orca:
    """Orca, its every phrase read from its log as it is spoken."""

    def __init__(self, folder, env):
        self.log = folder / "orca.txt"
        self.log.touch()
        self.output = open(folder / "orca-output.txt", "w")
        self.process = subprocess.Popen(
            [sys.executable, str(HERE / "orca_logged.py"), str(self.log)], env=env,
            stdout=self.output, stderr=subprocess.STDOUT, start_new_session=True)
        self.phrases = []
        # Orca has said all it says of the page loaded.
        self.page_told = False
        self._read = 0
        self._partial = ""

    def said(self):
        """Every phrase orca has said so far."""
        with open(self.log, encoding="utf-8", errors="replace") as log:
            log.seek(self._read)
            text = self._partial + log.read()
            self._read = log.tell()
        *lines, self._partial = text.split("\n")
        for line in lines:
            spoken = SPOKEN.search(line)
            if spoken:
                self.phrases.append(heard(spoken.group(1)))
            elif line.startswith(LOAD_HANDLED) and any(
                    p.startswith("Finished loading") for p in self.phrases):
                self.page_told = True
        if self.process.poll() is not None:
            raise Failure(f"orca ended with exit code {self.process.returncode}: "
                          f"{(self.log.parent / 'orca-output.txt').read_text()[-600:]}")
        return self.phrases

    def wait_for(self, test, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if test(self.said()):
                return True
            time.sleep(0.05)
        return test(self.said())

    def stop(self):
        end_group(self.process)
        self.output.close()


class Failure(Exception):
    pass


def end_group(process):
    """Ends a process this test started, with everything it started."""
    if process is None or process.poll() is not None:
        return
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def contains(phrases, expected):
    """Where the expected phrases end, said one after another among these; None if they are not."""
    for start in range(len(phrases) - len(expected) + 1):
        if phrases[start:start + len(expected)] == expected:
            return start + len(expected)
    return None


def start_game(kind, target, folder, env):
    if kind == "linux":
        # A real X window, the way a player's desktop runs the game.
        env = {k: v for k, v in env.items() if k != "QT_QPA_PLATFORM"}
        command = [target]
    else:
        page = Path(target).resolve()
        if not page.is_file():
            raise Failure(f"no page {page}")
        # Chromium as a player runs it, not headless, with its accessibility on for a screen
        # reader from the start; as root it needs --no-sandbox (its sandbox will not start as
        # root), and --test-type keeps the bar that warns of it away. The page is the window's
        # only content.
        sandbox = ["--no-sandbox", "--test-type"] if os.geteuid() == 0 else []
        command = [CHROMIUM, *sandbox, "--force-renderer-accessibility",
                   f"--user-data-dir={folder / 'profile'}", "--no-first-run",
                   "--no-default-browser-check", "--disable-gpu", "--disable-sync",
                   "--disable-background-networking", "--disable-component-update",
                   "--password-store=basic", "--window-position=0,0", "--window-size=1024,768",
                   f"--app={page.as_uri()}"]
    log = open(folder / "game-output.txt", "w")
    return subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True)


def play(kind, target, folder):
    env = dict(os.environ, HOME=str(folder), XDG_CONFIG_HOME=str(folder / "config"),
               XDG_DATA_HOME=str(folder / "data"), XDG_CACHE_HOME=str(folder / "cache"),
               LC_ALL="C.UTF-8", LANGUAGE="")
    orca = Orca(folder, env)
    game = None
    failures = []
    try:
        if not orca.wait_for(lambda said: "Screen reader on" in said, START_SECONDS):
            raise Failure("orca did not start")
        game = start_game(kind, target, folder, env)
        for key, what, expected in STEPS:
            before = len(orca.said())
            if key is None:
                # Orca tells of the page the browser loads, in any order with the game's start.
                def settled(said):
                    if game.poll() is not None:
                        raise Failure(f"the game ended with exit code {game.returncode}")
                    return (contains(said[before:], expected) is not None
                            and (kind != "page" or orca.page_told))

                if not orca.wait_for(settled, START_SECONDS):
                    raise Failure(f"{what}: orca did not say {expected}; it said "
                                  f"{orca.said()[before:]}")
                continue
            subprocess.run(["xdotool", "key", key], env=env, check=True)

            def told(said, echo=key.lower()):
                """What orca said after the key, but for its echo of the key."""
                return [p for p in said[before:] if p != echo]

            orca.wait_for(lambda said: len(told(said)) >= len(expected), STEP_SECONDS)
            said = told(orca.said())[:len(expected)]
            if said != expected:
                failures.append(f"{what}: orca said {said}, not {expected}")
                print(f"FAIL: {failures[-1]}", file=sys.stderr)
    except Failure as failure:
        failures.append(str(failure))
        print(f"FAIL: {failure}", file=sys.stderr)
    finally:
        end_group(game)
        orca.stop()
    if failures:
        print(f"orca said, from its start: {orca.phrases}", file=sys.stderr)
    return failures


def took_turn(lock):
    """Waits for the lock the orca tests of every build on this machine share: orca refuses to
    start while another orca of the same user runs."""
    end = time.monotonic() + TURN_SECONDS
    while True:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            return True
        except BlockingIOError:
            if time.monotonic() > end:
                return False
            time.sleep(0.2)


def orca_release():
    said = subprocess.run(["/usr/bin/orca", "--version"], capture_output=True, text=True).stdout
    found = re.search(r"(\d+)\.\d+", said)
    return found.group(1) if found else said.strip()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("linux", "page"):
        print(__doc__, file=sys.stderr)
        return 2
    release = orca_release()
    if release != KNOWN_RELEASE:
        print(f"SKIP: the phrases here are orca {KNOWN_RELEASE}'s; this is orca {release}")
        return SKIPPED
    lock = open(Path(tempfile.gettempdir()) / f"tessolvane-orca-{os.getuid()}.lock", "w")
    if not took_turn(lock):
        print(f"FAIL: another orca test held {lock.name} for {TURN_SECONDS} s", file=sys.stderr)
        return 1
    folder = Path(tempfile.mkdtemp(prefix="orca-speech-"))
    try:
        failures = play(sys.argv[1], sys.argv[2], folder)
        if failures:
            for name in ("orca-output.txt", "game-output.txt"):
                if (folder / name).exists():
                    print(f"--- {name}:\n{(folder / name).read_text()[-1500:]}", file=sys.stderr)
            print(f"{len(failures)} checks failed", file=sys.stderr)
            return 1
        print("orca said what was expected at every step")
        return 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
