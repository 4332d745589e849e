#!/usr/bin/env bash
# The game on a Wayland desktop: under a headless weston, with the environment a Wayland session
# gives (and no X display), it speaks Wayland itself, shows the board, and ends cleanly when the
# session ends it. The greeting waits for the board to be activated, which a compositor without a
# seat never does, so it is not looked for here.
. "$(dirname "$0")/compositor.sh"

weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$runtime/compositor.log" 2>&1 &
compositor=$!
wait_for_socket weston

start_game
for _ in $(seq 300); do
    sent 'set_title("Tessolvane")' && sent '.attach(wl_buffer' && sent 'ack_configure' && break
    kill -0 "$pid" 2>/dev/null || fail "the game ended at the start"
    sleep 0.1
done
sent 'set_title("Tessolvane")' || fail "the board's window was never made"
sent '.attach(wl_buffer' || fail "nothing was ever drawn"
sent 'ack_configure' || fail "the game never took the compositor's configuration"

expect_end_on_sigterm
echo "1 passed, 0 failed"
