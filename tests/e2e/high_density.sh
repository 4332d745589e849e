#!/usr/bin/env bash
# On a high-density screen (Qt told to scale by 2) the whole game doubles evenly and every
# picture stays sharp: each pixel of a lamp or of the ball's frames becomes a 2 x 2 square.
. "$(dirname "$0")/lib.sh"

export QT_SCALE_FACTOR=2
start_game
dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
board=$(window 'Tessolvane') || fail "the board did not appear"

# Fails unless window $1 is twice the size its description $2 gives it; $3 names it.
expect_doubled() {
    local size width height
    size=$(form_size "$2") || fail "the description of $3 gives it no size"
    read -r width height <<<"$size"
    client_area "$1"
    [ "${W}x$H" = "$((2 * width))x$((2 * height))" ] ||
        fail "$3 is ${W}x$H, not twice $width x $height"
}
expect_doubled "$board" "$board_layout" "the board"
expect_doubled "$dialog" "$greeting_layout" "the start-up dialog"

found=
for _ in 1 2 3; do
    found=$(shown_frame "$dialog" 2)
    [ -n "$found" ] && break
done
[ -n "$found" ] || fail "the ball's picture is none of the frames doubled with square pixels"

wait_focused "$dialog" || fail "the start-up dialog never took the keyboard"
xdotool key Return
wait_gone 'press OK' || fail "Enter did not close the start-up dialog"
sleep 0.3
screenshot "$work/board.png"
cut_control "$work/board.png" "$board" "$board_layout" GroenLampje "$work/green.png" 2
cut_control "$work/board.png" "$board" "$board_layout" RoodLampje "$work/red.png" 2
same_pixels "$work/green.png" "$(as_shown "$resources/lamps/groenlicht.bmp" 2)" ||
    fail "the lit green lamp is not its picture doubled with square pixels"
same_pixels "$work/red.png" "$(as_shown "$resources/lamps/rooddonker.bmp" 2)" ||
    fail "the dark red lamp is not its picture doubled with square pixels"

xdotool key Return
expect_clean_exit "Enter"
echo "1 passed, 0 failed"
