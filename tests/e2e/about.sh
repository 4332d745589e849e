#!/usr/bin/env bash
# The About dialog opens over the board with the still of the ball, closes, and opens again.
. "$(dirname "$0")/lib.sh"

start_game
board=$(window 'Tessolvane') || fail "the board did not appear"
dismiss_greeting

for opening in first second; do
    # About: Left 280, Top 413, 89 x 25.
    click_control "$board" 280 413 89 25
    about=$(window 'About') || fail "the About dialog did not appear the $opening time"
    sleep 0.3
    client_area "$about"
    screenshot "$work/about.png"
    crop "$work/about.png" $((X + 71)) $((Y + 75)) 63 63 "$work/still.png"
    same_pixels "$work/still.png" "$(picture_without_edge "$resources/frames/frame11.bmp")" ||
        fail "the About picture is not frame 11 the $opening time"
    # OK: Left 8, Top 212, 201 x 25.
    click_control "$about" 8 212 201 25
    wait_gone 'About' || fail "OK did not close the About dialog the $opening time"
done

click_control "$board" 384 413 89 25
expect_clean_exit "Close"
echo "1 passed, 0 failed"
