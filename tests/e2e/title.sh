#!/usr/bin/env bash
# The program names itself after its executable: a copy under another name shows that name,
# first letter as it stands and the rest in lower case, up to the first dot, in its window class.
. "$(dirname "$0")/lib.sh"

cp "$game" "$work/PrimeGRID.x86_64"
start_game "$work/PrimeGRID.x86_64"
board=$(window 'Tessolvane') || fail "the board did not appear"
class=$(xprop -id "$board" WM_CLASS)
[[ "$class" == *'"Primegrid"'* ]] || fail "the window class is $class, not Primegrid"
dismiss_greeting
xdotool key Return
expect_clean_exit "Enter"
echo "1 passed, 0 failed"
