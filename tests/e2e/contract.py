#!/usr/bin/python3
"""Checks the real-window tests' contract between desktops and scenarios without starting either:
every desktop has each method of every ability it offers, every scenario needs only abilities
there are, and every test that plays a scenario plays it on a desktop that offers all it needs.
Exits 0 when all holds, 1 with each fault on its own line."""
import re
import sys
from pathlib import Path

import scenarios
from desktops import ABILITIES, DESKTOPS, lacking

TESTS = Path(__file__).resolve().parent.parent
# How the tests name a desktop and a scenario: add_scenario(NAME DESKTOP SCENARIO ...) in CMake,
# play.py --desktop DESKTOP SCENARIO elsewhere (a --run in place of the scenario plays none).
PLAYED = (re.compile(r"add_scenario\(\s*[\w-]+\s+([\w-]+)\s+(\w+)"),
          re.compile(r"--desktop\s+([\w-]+)\s+(\w+)"))


def desktop_faults():
    for key, desktop in DESKTOPS.items():
        for ability in sorted(desktop.abilities):
            if ability not in ABILITIES:
                yield f"desktop {key} offers {ability}, which is no ability"
                continue
            for method in ABILITIES[ability]:
                if not callable(getattr(desktop, method, None)):
                    yield f"desktop {key} offers {ability} but has no method {method}"


def scenario_faults():
    for name, (_, needs) in scenarios.SCENARIOS.items():
        for ability in sorted(set(needs) - set(ABILITIES)):
            yield f"scenario {name} needs {ability}, which is no ability"


def pairing_faults():
    for path in sorted(TESTS.rglob("CMakeLists.txt")) + sorted(TESTS.rglob("*.sh")):
        for number, line in enumerate(path.read_text().splitlines(), 1):
            code = line.split("#", 1)[0]
            for desktop, name in (m.groups() for p in PLAYED for m in p.finditer(code)):
                where = f"{path.relative_to(TESTS.parent)}:{number}"
                if desktop not in DESKTOPS or name not in scenarios.SCENARIOS:
                    yield f"{where}: no desktop {desktop} or no scenario {name}"
                    continue
                missing = lacking(DESKTOPS[desktop], scenarios.SCENARIOS[name][1])
                if missing:
                    yield f"{where}: {name} on {desktop} needs {', '.join(missing)}"


def main():
    faults = [*desktop_faults(), *scenario_faults(), *pairing_faults()]
    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
