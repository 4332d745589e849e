#!/usr/bin/env bash
# A whole puzzle played as a player plays it, under a window manager on X11, then Close.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/puzzle.sh"

start_game
board=$(window 'Tessolvane') || fail "the board did not appear"
dismiss_greeting
solve_new_puzzle "$board"

click_control "$board" "$board_layout" SluiKn
expect_clean_exit "Close"
echo "1 passed, 0 failed"
