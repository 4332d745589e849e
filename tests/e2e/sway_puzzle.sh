#!/usr/bin/env bash
# The game on a Wayland desktop with a seat (sway): the greeting opens over the board with the
# keyboard, Return closes it and hands the keyboard to the board, and a whole puzzle is solved by
# clicks, its lamps as their pictures; Close ends the game.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sway_session.sh"
. "$(dirname "$0")/puzzle.sh"

sway_start
start_game
board=$(window 'Tessolvane') || fail "the board did not appear"
dialog=$(window 'press OK') || fail "the greeting did not appear"

# Over the board: inside it, and above it among the floating windows.
client_area "$board"
read -r bx by bw bh <<<"$X $Y $W $H"
client_area "$dialog"
[ "$X" -gt "$bx" ] && [ "$Y" -gt "$by" ] && [ $((X + W)) -lt $((bx + bw)) ] &&
    [ $((Y + H)) -lt $((by + bh)) ] || fail "the greeting at $X,$Y ${W}x$H is not over the board"
stacking=$(sway_msg -t get_tree -r | jq -r '.. | .floating_nodes? // empty | .[].name' |
    tr '\n' '|')
[[ "$stacking" == *"Tessolvane|"*"press OK|"* ]] ||
    fail "the greeting is not above the board (floating, bottom first: $stacking)"
wait_focused "$dialog" || fail "the greeting never took the keyboard (it is on '$(focused_window)')"

key Return
wait_gone "$dialog" || fail "Return did not close the greeting"
wait_focused "$board" || fail "the board did not get the keyboard back (it is on '$(focused_window)')"

solve_new_puzzle "$board"

click_control "$board" "$board_layout" SluiKn
expect_clean_exit "Close"
echo "1 passed, 0 failed"
