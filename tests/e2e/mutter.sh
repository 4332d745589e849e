#!/usr/bin/env bash
# The game under GNOME's compositor (mutter, headless, Wayland only): mutter activates the board,
# so the greeting opens, made a child of the board; SIGTERM then ends the game with exit code 0.
# Headless mutter has no input devices, so no window ever gets the keyboard here.
set -euo pipefail
. "$(dirname "$0")/ending.sh"
game=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
compositor=
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    if [ -n "$compositor" ]; then
        # dbus-run-session ends its bus once mutter, its child, has ended.
        pkill -TERM -P "$compositor" 2>/dev/null || true
        wait "$compositor" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$runtime/game.log" ] && grep -v '^\[' "$runtime/game.log" | sed 's/^/game: /' >&2
    [ -f "$runtime/mutter.log" ] && tail -n 20 "$runtime/mutter.log" | sed 's/^/mutter: /' >&2
    exit 1
}

# mutter wants a session bus of its own, which dbus-run-session gives it and ends with it.
env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$runtime" \
    dbus-run-session -- mutter --headless --wayland --no-x11 --virtual-monitor 1024x768 \
    --wayland-display=tessolvane >"$runtime/mutter.log" 2>&1 &
compositor=$!
for _ in $(seq 200); do
    [ -S "$runtime/tessolvane" ] && break
    kill -0 "$compositor" 2>/dev/null || fail "mutter ended at its start"
    sleep 0.05
done
[ -S "$runtime/tessolvane" ] || fail "mutter did not start"

# WAYLAND_DEBUG makes the client library log every request the game sends and every event it gets.
env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=tessolvane \
    XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client "$game" >"$runtime/game.log" 2>&1 &
pid=$!

# The toplevel whose title is set to $1, as "xdg_toplevel@N" ("xdg_toplevel#N" from the client
# library of Debian 13); nothing if none is yet.
toplevel_titled() {
    { grep -o -E "xdg_toplevel[@#][0-9]+\.set_title\(\"$1\"\)" "$runtime/game.log" || true; } |
        head -n 1 | cut -d. -f1
}
for _ in $(seq 300); do
    greeting=$(toplevel_titled 'press OK')
    [ -n "$greeting" ] && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended at the start"
    sleep 0.1
done
board=$(toplevel_titled 'Tessolvane')
[ -n "$board" ] || fail "the board's window was never made"
[ -n "$greeting" ] || fail "the greeting never opened: the board was not activated"

# mutter activated the board: a configure with one state in it, the board being neither maximised
# nor tiled (the client library logs the array's size only). The game opens the greeting on that.
grep -q -E "$board\.configure\([0-9]+, [0-9]+, array\[4\]\)" "$runtime/game.log" ||
    fail "the board ($board) was never activated"
grep -q -F "$greeting.set_parent($board)" "$runtime/game.log" ||
    fail "the greeting ($greeting) was not made a child of the board ($board)"

kill -TERM "$pid"
wait_for_end "$pid" 5
[ -n "$ended_code" ] || fail "the game did not end on SIGTERM"
pid=
[ "$ended_code" -eq 0 ] || fail "the game ended with exit code $ended_code on SIGTERM"
echo "1 passed, 0 failed"
