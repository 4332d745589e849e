#!/usr/bin/env bash
# The start-up dialog greets the player over the centred board with the ball moving; Escape leaves
# it, Enter closes it, and the focus is then on Close, so a second Enter ends the game.
. "$(dirname "$0")/lib.sh"

start_game
dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
board=$(window 'Tessolvane') || fail "the board did not appear"

# The board, frame and all, sits in the middle of the screen.
expect_centred "$board" "the board"
board_x=$X board_y=$Y board_w=$W board_h=$H

# The dialog lies over the board, and it is what the screen shows there.
client_area "$dialog"
[ "$X" -gt "$board_x" ] && [ "$Y" -gt "$board_y" ] &&
    [ $((X + W)) -lt $((board_x + board_w)) ] && [ $((Y + H)) -lt $((board_y + board_h)) ] ||
    fail "the dialog at $X,$Y (${W}x$H) is not over the board"

first=
for _ in 1 2 3; do
    first=$(shown_frame "$dialog")
    [ -n "$first" ] && break
done
[ -n "$first" ] || fail "the dialog's picture is none of the stored frames"
later=
for _ in $(seq 10); do
    sleep 0.2
    later=$(shown_frame "$dialog")
    [ -n "$later" ] && [ "$later" != "$first" ] && break
done
[ -n "$later" ] && [ "$later" != "$first" ] ||
    fail "the picture stayed at frame $first (last seen: '${later}')"

escape_then_enter "$dialog"
active=$(xdotool getactivewindow 2>/dev/null || true)
[ "$active" = "$board" ] || fail "the board is not the active window after the dialog closed"

# The focus is on Close: Enter presses it.
xdotool key Return
expect_clean_exit "Enter on the board"
echo "1 passed, 0 failed"
