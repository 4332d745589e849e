#!/usr/bin/env bash
# The About dialog opens over the board with the still of the ball, closes, and opens again.
. "$(dirname "$0")/lib.sh"

start_game
board=$(window 'Tessolvane') || fail "the board did not appear"
dismiss_greeting

for opening in first second; do
    click_control "$board" "$board_layout" Button1
    about=$(window 'About') || fail "the About dialog did not appear the $opening time"
    sleep 0.3
    client_area "$about"
    place_of "$about_layout" Image1
    screenshot "$work/about.png"
    # Less the last row and column, which the sunken box around the picture covers.
    crop "$work/about.png" $((X + LEFT)) $((Y + TOP)) $((WIDTH - 1)) $((HEIGHT - 1)) \
        "$work/still.png"
    same_pixels "$work/still.png" "$(as_shown "$resources/frames/frame11.bmp" 1 in-box)" ||
        fail "the About picture is not frame 11 the $opening time"
    click_control "$about" "$about_layout" OKBtn
    wait_gone 'About' || fail "OK did not close the About dialog the $opening time"
done

click_control "$board" "$board_layout" SluiKn
expect_clean_exit "Close"
echo "1 passed, 0 failed"
