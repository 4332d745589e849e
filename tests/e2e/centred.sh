#!/usr/bin/env bash
# The board and the start-up dialog open in the middle of the screen, frame and all, every time:
# the window manager frames them after they are shown, and they must end where the finished frame
# puts them however that framing goes. Started over and over, because it goes differently from
# one start to the next.
. "$(dirname "$0")/lib.sh"

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

for start in $(seq 20); do
    start_game
    dialog=$(window 'press OK') || fail "start $start: the start-up dialog did not appear"
    board=$(window 'Tessolvane') || fail "start $start: the board did not appear"
    # Framing is over once the dialog, shown last, is the active window; where it never becomes
    # that, the places are checked all the same.
    poll 5 is_active "$dialog" || true
    sleep 0.3
    expect_centred "$board" "start $start: the board"
    expect_centred "$dialog" "start $start: the start-up dialog"
    kill -TERM "$pid"
    expect_clean_exit "start $start, ended by SIGTERM"
    wait_gone 'Tessolvane' || fail "start $start: the board outlived the game"
done
