#!/usr/bin/env bash
# The program names itself after its executable: a copy under another name shows that name,
# first letter as it stands and the rest in lower case, up to the first dot, in its window class
# and in the icon text desktops label an iconified window with.
. "$(dirname "$0")/lib.sh"

cp "$game" "$work/MyGAME.x86_64"
start_game "$work/MyGAME.x86_64"
board=$(window 'Tessolvane') || fail "the board did not appear"
greeting=$(window 'press OK') || fail "the start-up dialog did not appear"
class=$(xprop -id "$board" WM_CLASS)
[[ "$class" == *'"Mygame"'* ]] || fail "the window class is $class, not Mygame"
for id in "$board" "$greeting"; do
    for property in WM_ICON_NAME _NET_WM_ICON_NAME; do
        said=$(xprop -id "$id" "$property")
        [[ "$said" == *' = "Mygame"' ]] || fail "window $id's $property is '$said', not Mygame"
    done
done
dismiss_greeting
xdotool key Return
expect_clean_exit "Enter"
echo "1 passed, 0 failed"
