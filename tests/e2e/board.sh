#!/usr/bin/env bash
# Plays the game in a real window on an X server without a window manager: greets, steps a cell,
# closes.
. "$(dirname "$0")/lib.sh"

start_game
dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
board=$(window 'Tessolvane') || fail "the board did not appear"

escape_then_enter "$dialog"

client_area "$board"
# The board sits centred on the 1024 x 768 screen.
[ "$X" -eq $(((1024 - 484) / 2)) ] && [ "$Y" -eq $(((768 - 456) / 2)) ] ||
    fail "board at $X,$Y, not centred"

# Two clicks on the up button above the top-left cell.
xdotool mousemove $((X + 33 + 18)) $((Y + 32 + 5)) click 1
sleep 0.2
xdotool click 1
sleep 0.3

# The focus is on that button (tab order 2); the cell's field is 18 tab stops further.
xdotool key --repeat 18 --delay 20 Tab
shown=$(copy_focused)
[ "$shown" = "5" ] || fail "the top-left cell shows '$shown', not 5"
xdotool key Tab
shown=$(copy_focused)
# Next in tab order: the second column's product, untouched by the step.
[ "$shown" = "8" ] || fail "the middle column's product shows '$shown', not 8"
xdotool key Tab
shown=$(copy_focused)
# Then the first column's product: 5 x 2 x 2.
[ "$shown" = "20" ] || fail "the left column's product shows '$shown', not 20"

import -window root "$work/board.png"
# The red lamp is lit now: its centre is red.
lamp=$(convert "$work/board.png" -format "%[pixel:p{$((X + 281 + 9)),$((Y + 270 + 9))}]" info:)
case "$lamp" in
*"255,0,0"* | red | *"#FF0000"*) ;;
*) fail "the red lamp's centre is $lamp" ;;
esac

# Close ends the game with exit code 0.
xdotool mousemove $((X + 384 + 44)) $((Y + 413 + 12)) click 1
expect_clean_exit "Close"
echo "1 passed, 0 failed"
