#!/usr/bin/python3
"""Plays one real-window scenario on one desktop of its own, or runs a command there.

  play.py --desktop DESKTOP [options] SCENARIO ARGUMENT...   a scenario of scenarios/
  play.py --desktop DESKTOP [options] --run COMMAND...       any command, in the desktop's session

DESKTOP is x11 (an X server without a window manager), x11-wm (with openbox), sway, weston,
mutter, wine (the Windows game under Wine, with openbox), wine-desktop (in Wine's virtual desktop),
chromium (the game's web page in headless Chromium; the game is then the page's file), webkit
and firefox (that page in WebKitGTK's MiniBrowser and in headless Firefox ESR) or phone (that page
in Chromium as a phone, touched); desktops/ holds each. Options:
--screen WIDTHxHEIGHT (the desktop's own: 1024x768, a phone's 390x844 upright), --desktop-faces
(the fonts a desktop usually brings in sight, from desktop_faces.sh), --places TOOL (the
formplaces tool that reads the window descriptions), --resources DIR (the game's pictures). A
scenario's arguments begin with the game's executable. Exits 0 when every check held, 1 with
what failed, 2 on a wrong call (a scenario on a desktop that lacks what it needs is one, refused
before anything starts); --run exits with the command's exit code.
"""
import argparse
import os
import signal
import subprocess
import sys
from pathlib import Path

import scenarios
from desktops import DESKTOPS, lacking
from places import Places
from player import Player
from session import HERE, SOURCE, Failure


def main():
    parser = argparse.ArgumentParser(description="Plays a real-window scenario on a desktop.")
    parser.add_argument("--desktop", required=True, choices=sorted(DESKTOPS))
    parser.add_argument("--screen")
    parser.add_argument("--desktop-faces", action="store_true")
    parser.add_argument("--places", default=os.environ.get("FORMPLACES", "formplaces"))
    parser.add_argument("--resources", default=str(SOURCE / "resources"))
    parser.add_argument("--run", action="store_true")
    parser.add_argument("what", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if not options.what:
        parser.error("a scenario or, with --run, a command is needed")

    desktop_class = DESKTOPS[options.desktop]
    if not options.run:
        name, *arguments = options.what
        if name not in scenarios.SCENARIOS:
            parser.error(f"no scenario {name} (there are {', '.join(sorted(scenarios.SCENARIOS))})")
        scenario, needs = scenarios.SCENARIOS[name]
        missing = lacking(desktop_class, needs)
        if missing:
            parser.error(f"{name} needs {', '.join(missing)}, which {desktop_class.name} lacks")

    # A test stopped by CTest's time limit or by a signal still takes its session down.
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, lambda received, _: sys.exit(128 + received))

    if options.desktop_faces:
        faces = subprocess.run([str(HERE / "desktop_faces.sh"), "printenv",
                                "FONTCONFIG_FILE"], capture_output=True, text=True)
        if faces.returncode != 0:
            print(f"FAIL: {faces.stderr.strip()}", file=sys.stderr)
            return 1
        os.environ["FONTCONFIG_FILE"] = faces.stdout.strip()

    desktop = desktop_class(options.screen) if options.screen else desktop_class()
    if options.run:
        try:
            with desktop:
                return subprocess.run(options.what, env=desktop.env()).returncode
        except Failure as failure:
            print(f"FAIL: {failure}", file=sys.stderr)
            return 1

    try:
        with desktop:
            player = Player(desktop, needs, Places(options.places),
                                   options.resources)
            try:
                scenario(player, *arguments)
            except Failure as failure:
                print(player.report(name, failure), file=sys.stderr)
                return 1
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    sys.exit(main())
