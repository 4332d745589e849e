#!/usr/bin/env bash
# The game looks the same on every machine, whatever fonts it has: the start-up dialog, the board
# and the About dialog, on an X server without a window manager, are compared pixel for pixel
# with the pictures stored in tests/e2e/look/. The start-up dialog's ball moves, so its picture is
# painted over in both. With LOOK_SHOWN naming a folder, what the game showed is left there (how
# the stored pictures are made anew).
. "$(dirname "$0")/lib.sh"

stored=$(cd "$(dirname "$0")/look" && pwd)
mismatches=()

# The inside of window $1 as the screen shows it now, into $2.
take() {
    client_area "$1"
    screenshot "$work/screen.png"
    crop "$work/screen.png" "$X" "$Y" "$W" "$H" "$2"
}

# Paints control $3 (in description $2) of picture $1 over in one colour.
paint_over() {
    place_of "$2" "$3"
    convert "$1" -fill magenta \
        -draw "rectangle $LEFT,$TOP,$((LEFT + WIDTH - 1)),$((TOP + HEIGHT - 1))" "$1"
}

shows_stored() {
    take "$1" "$work/$2.png"
    [ -z "$3" ] || paint_over "$work/$2.png" "$3" "$4"
    same_pixels "$work/$2.png" "$stored/$2.png"
}

# Window $1 shows the stored picture $2 (the focus and the first paint may take a moment); $3 and
# $4, when given, name the control to paint over.
expect_look() {
    local differing
    if ! poll 5 shows_stored "$1" "$2" "${3:-}" "${4:-}"; then
        differing=$(compare -metric AE "$work/$2.png" "$stored/$2.png" null: 2>&1) || true
        mismatches+=("$2: $differing pixels differ")
        cp "$work/$2.png" "/tmp/tessolvane-look-$2.png" 2>/dev/null || true
    fi
    if [ -n "${LOOK_SHOWN:-}" ]; then
        mkdir -p "$LOOK_SHOWN"
        cp "$work/$2.png" "$LOOK_SHOWN/"
    fi
}

start_game
dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
board=$(window 'Tessolvane') || fail "the board did not appear"
wait_focused "$dialog" || fail "the start-up dialog never took the keyboard"
expect_look "$dialog" greeting "$greeting_layout" venster
key Return
wait_gone 'press OK' || fail "Enter did not close the start-up dialog"

wait_focused "$board" || fail "the board never took the keyboard"
expect_look "$board" board

click_control "$board" "$board_layout" Button1
about=$(window 'About') || fail "the About dialog did not appear"
wait_focused "$about" || fail "the About dialog never took the keyboard"
expect_look "$about" about
key Return
wait_gone 'About' || fail "OK did not close the About dialog"

click_control "$board" "$board_layout" SluiKn
expect_clean_exit "Close"
if [ ${#mismatches[@]} -gt 0 ]; then
    printf 'FAIL: %s (shown: /tmp/tessolvane-look-*.png)\n' "${mismatches[@]}" >&2
    exit 1
fi
echo "1 passed, 0 failed"
