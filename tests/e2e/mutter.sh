#!/usr/bin/env bash
# The game under GNOME's compositor (mutter, headless, Wayland only): mutter activates the board,
# so the greeting opens, made a child of the board; SIGTERM then ends the game with exit code 0.
# Headless mutter has no input devices, so no window ever gets the keyboard here.
. "$(dirname "$0")/compositor.sh"

# dbus-run-session ends its bus once mutter, its child, has ended.
stop_compositor() { pkill -TERM -P "$compositor" 2>/dev/null || true; }

# mutter wants a session bus of its own, which dbus-run-session gives it and ends with it.
dbus-run-session -- mutter --headless --wayland --no-x11 --virtual-monitor 1024x768 \
    --wayland-display="$socket" >"$runtime/compositor.log" 2>&1 &
compositor=$!
wait_for_socket mutter

start_game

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
sent "$greeting.set_parent($board)" ||
    fail "the greeting ($greeting) was not made a child of the board ($board)"

expect_end_on_sigterm
echo "1 passed, 0 failed"
