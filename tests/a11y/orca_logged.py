#!/usr/bin/python3
"""Runs Debian's orca as a test listens to it: every phrase it speaks goes to its debug log the
moment it is spoken, no speech server is started, and a page that has loaded is not read out to
its end on its own.

    orca_logged.py LOG

Orca writes its log in blocks, so the last phrase of a step could wait there for whatever orca
says next; here the log is written line by line. Reading a whole page once it has loaded goes on
for as long as the page is, across the game's first steps, and is not what the tests listen for:
orca reads the line it stands on instead. Everything else is orca as a player has it, with its
own settings in the HOME it is given.
"""
import builtins
import os
import runpy
import sys

log = os.path.abspath(sys.argv[1])
open_as_given = builtins.open


def open_log_line_buffered(file, mode="r", buffering=-1, *arguments, **options):
    if isinstance(file, str) and os.path.abspath(file) == log and "w" in mode:
        buffering = 1
    return open_as_given(file, mode, buffering, *arguments, **options)


builtins.open = open_log_line_buffered
# The speech server's client starts this command when no server answers; it refuses.
os.environ["SPEECHD_CMD"] = "/bin/false"

import orca.settings  # noqa: E402  (orca's own defaults, before orca reads them)

orca.settings.sayAllOnLoad = False

sys.argv = ["/usr/bin/orca", f"--debug-file={log}"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
