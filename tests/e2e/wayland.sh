#!/usr/bin/env bash
# The game on a Wayland desktop: under a headless weston, with the environment a Wayland session
# gives (and no X display), it speaks Wayland itself, shows the board, and ends cleanly when the
# session ends it. The greeting waits for the board to be activated, which a compositor without a
# seat never does, so it is not looked for here.
set -euo pipefail
. "$(dirname "$0")/ending.sh"
game=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
compositor=
pid=
cleanup() {
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$runtime/game.log" ] && grep -v '^\[' "$runtime/game.log" | sed 's/^/game: /' >&2
    exit 1
}

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=tessolvane \
    --idle-time=0 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
    [ -S "$runtime/tessolvane" ] && break
    sleep 0.05
done
[ -S "$runtime/tessolvane" ] || fail "weston did not start: $(cat "$runtime/weston.log")"

# WAYLAND_DEBUG makes the client library log every request the game sends to the compositor.
env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=tessolvane \
    XDG_SESSION_TYPE=wayland WAYLAND_DEBUG=client "$game" >"$runtime/game.log" 2>&1 &
pid=$!

sent() { grep -q -F "$1" "$runtime/game.log"; }
for _ in $(seq 300); do
    sent 'set_title("Tessolvane")' && sent '.attach(wl_buffer' && sent 'ack_configure' && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended at the start"
    sleep 0.1
done
sent 'set_title("Tessolvane")' || fail "the board's window was never made"
sent '.attach(wl_buffer' || fail "nothing was ever drawn"
sent 'ack_configure' || fail "the game never took the compositor's configuration"

kill -TERM "$pid"
wait_for_end "$pid" 5
[ -n "$ended_code" ] || fail "the game did not end on SIGTERM"
pid=
[ "$ended_code" -eq 0 ] || fail "the game ended with exit code $ended_code on SIGTERM"
echo "1 passed, 0 failed"
