# A headless Wayland compositor of the test's own in a private runtime folder, and the game on it
# with the client library logging every request the game sends and every event it gets. Sourced by
# the scripts of such desktops, which start the compositor (its id in `compositor`, its output in
# $runtime/compositor.log) and may say how to stop it (`stop_compositor`).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/ending.sh"
. "$(dirname "${BASH_SOURCE[0]}")/environment.sh"
wayland_session
game=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=tessolvane
compositor=
pid=

stop_compositor() { kill "$compositor" 2>/dev/null || true; }

cleanup() {
    if [ -n "$pid" ]; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    if [ -n "$compositor" ]; then
        stop_compositor
    fi
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$runtime/game.log" ]; then
        grep -v '^\[' "$runtime/game.log" | sed 's/^/game: /' >&2
    fi
    if [ -f "$runtime/compositor.log" ]; then
        tail -n 20 "$runtime/compositor.log" | sed 's/^/compositor: /' >&2
    fi
    exit 1
}

# Waits until the compositor, named $1, takes clients on its socket.
wait_for_socket() {
    local _
    for _ in $(seq 200); do
        [ -S "$runtime/$socket" ] && return 0
        kill -0 "$compositor" 2>/dev/null || fail "$1 ended at its start"
        sleep 0.05
    done
    fail "$1 did not start"
}

start_game() {
    WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client "$game" >"$runtime/game.log" 2>&1 &
    pid=$!
}

# True once the game has sent a request with this text.
sent() { grep -q -F "$1" "$runtime/game.log"; }

# SIGTERM, as a session sends at its end, ends the game with exit code 0.
expect_end_on_sigterm() {
    kill -TERM "$pid"
    wait_for_end "$pid" 5
    [ -n "$ended_code" ] || fail "the game did not end on SIGTERM"
    pid=
    [ "$ended_code" -eq 0 ] || fail "the game ended with exit code $ended_code on SIGTERM"
}
