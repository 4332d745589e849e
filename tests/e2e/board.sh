#!/usr/bin/env bash
# Plays the game in a real window on the X server in DISPLAY: greets, steps a cell, closes.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$work/last.png" 2>/dev/null && cp "$work/last.png" /tmp/tessolvane-e2e-failure.png || true
    exit 1
}

# The window with this exact title, once it is mapped.
window() {
    timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

# What a number field shows, read the way a player copies it: focus it, copy, paste elsewhere.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

"$game" >"$work/out.txt" 2>&1 &
pid=$!

dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
board=$(window 'Tessolvane') || fail "the board did not appear"

# The dialog is up and has the keyboard: Escape leaves it, Enter presses OK.
xdotool key Escape
sleep 0.3
xdotool search --onlyvisible --name '^press OK$' >/dev/null || fail "Escape closed the dialog"
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^press OK$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^press OK$' >/dev/null && fail "Enter did not close the dialog"

eval "$(xdotool getwindowgeometry --shell "$board")"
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
xdotool key ctrl+c
sleep 0.3
[ "$(clipboard)" = "5" ] || fail "the top-left cell shows '$(clipboard)', not 5"
xdotool key Tab ctrl+c
sleep 0.3
# Next in tab order: the second column's product, untouched by the step.
[ "$(clipboard)" = "8" ] || fail "the middle column's product shows '$(clipboard)', not 8"
xdotool key Tab ctrl+c
sleep 0.3
# Then the first column's product: 5 x 2 x 2.
[ "$(clipboard)" = "20" ] || fail "the left column's product shows '$(clipboard)', not 20"

import -window root "$work/board.png"
# The red lamp is lit now: its centre is red.
lamp=$(convert "$work/board.png" -format "%[pixel:p{$((X + 281 + 9)),$((Y + 270 + 9))}]" info:)
case "$lamp" in
*"255,0,0"* | red | *"#FF0000"*) ;;
*) fail "the red lamp's centre is $lamp" ;;
esac

# Close ends the game with exit code 0.
xdotool mousemove $((X + 384 + 44)) $((Y + 413 + 12)) click 1
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after Close"
wait "$pid"
code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code"
echo "1 passed, 0 failed"
