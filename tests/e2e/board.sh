#!/usr/bin/env bash
# Plays the game in a real window on an X server without a window manager: greets, steps a cell,
# closes.
. "$(dirname "$0")/lib.sh"

start_game
dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
board=$(window 'Tessolvane') || fail "the board did not appear"

escape_then_enter "$dialog"

size=$(form_size "$board_layout") || fail "the board's description gives it no size"
read -r width height <<<"$size"
client_area "$board"
# The board sits centred on the 1024 x 768 screen.
[ "$X" -eq $(((1024 - width) / 2)) ] && [ "$Y" -eq $(((768 - height) / 2)) ] ||
    fail "board at $X,$Y, not centred"

# Two clicks on the up button above the top-left cell.
click_control "$board" "$board_layout" Hoog11
click_control "$board" "$board_layout" Hoog11
sleep 0.15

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

screenshot "$work/board.png"
# The red lamp is lit now: its centre is red.
centre_of "$board" "$board_layout" RoodLampje
lamp=$(convert "$work/board.png" -format "%[pixel:p{$CX,$CY}]" info:)
case "$lamp" in
*"255,0,0"* | red | *"#FF0000"*) ;;
*) fail "the red lamp's centre is $lamp" ;;
esac

# Close ends the game with exit code 0.
click_control "$board" "$board_layout" SluiKn
expect_clean_exit "Close"
echo "1 passed, 0 failed"
