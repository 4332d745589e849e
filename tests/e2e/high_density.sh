#!/usr/bin/env bash
# On a high-density screen (Qt told to scale by 2) the whole game doubles evenly and every
# picture stays sharp: each pixel of a lamp or of the ball's frames becomes a 2 x 2 square.
. "$(dirname "$0")/lib.sh"

export QT_SCALE_FACTOR=2
start_game
dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
board=$(window 'Tessolvane') || fail "the board did not appear"

client_area "$board"
[ "${W}x$H" = 968x912 ] || fail "the board is ${W}x$H, not twice 484 x 456"
client_area "$dialog"
[ "${W}x$H" = 356x434 ] || fail "the start-up dialog is ${W}x$H, not twice 178 x 217"

# Prints $1 enlarged twice with square pixels, less the edge the sunken box covers when $2 says so.
doubled() {
    local out="$work/doubled-$(basename "$1" .bmp).png"
    if [ ! -f "$out" ]; then
        if [ "${2:-}" = cut ]; then
            convert "$1" -crop 63x63+0+0 +repage -sample 200% "$out"
        else
            convert "$1" -sample 200% "$out"
        fi
    fi
    echo "$out"
}

found=
for _ in 1 2 3; do
    screenshot "$work/screen.png"
    crop "$work/screen.png" $((X + 2 * 53)) $((Y + 2 * 56)) 126 126 "$work/picture.png"
    for n in $(seq -w 1 21); do
        if same_pixels "$work/picture.png" "$(doubled "$resources/frames/frame$n.bmp" cut)"; then
            found=$n
            break 2
        fi
    done
done
[ -n "$found" ] || fail "the ball's picture is none of the frames doubled with square pixels"

wait_focused "$dialog" || fail "the start-up dialog never took the keyboard"
xdotool key Return
wait_gone 'press OK' || fail "Enter did not close the start-up dialog"
sleep 0.3
client_area "$board"
screenshot "$work/board.png"
crop "$work/board.png" $((X + 2 * 281)) $((Y + 2 * 293)) 36 36 "$work/green.png"
crop "$work/board.png" $((X + 2 * 281)) $((Y + 2 * 270)) 36 36 "$work/red.png"
same_pixels "$work/green.png" "$(doubled "$resources/lamps/groenlicht.bmp")" ||
    fail "the lit green lamp is not its picture doubled with square pixels"
same_pixels "$work/red.png" "$(doubled "$resources/lamps/rooddonker.bmp")" ||
    fail "the dark red lamp is not its picture doubled with square pixels"

xdotool key Return
expect_clean_exit "Enter"
echo "1 passed, 0 failed"
