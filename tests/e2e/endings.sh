#!/usr/bin/env bash
# Every way a player ends the game ends it cleanly: the Close button, the frame's close box,
# Alt+F4, and Enter on the focused Close; exit code 0 each time and nothing left running.
. "$(dirname "$0")/lib.sh"

for route in close-button close-box alt-f4 enter; do
    start_game
    board=$(window 'Tessolvane') || fail "the board did not appear ($route)"
    dismiss_greeting
    client_area "$board"
    case "$route" in
    close-button) click_control "$board" 384 413 89 25 ;;
    close-box)
        # The window manager draws the close box at the right end of the title bar.
        read -r _ fr ft _ < <(xprop -id "$board" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        xdotool mousemove $((X + W + fr - 11)) $((Y - ft / 2)) click 1
        ;;
    alt-f4) xdotool key alt+F4 ;;
    enter) xdotool key Return ;;
    esac
    game_pid=$pid
    expect_clean_exit "$route"
    ! kill -0 "$game_pid" 2>/dev/null || fail "process $game_pid is left behind after $route"
    wait_gone 'Tessolvane' || fail "the board is still on the screen after $route"
    echo "ended by $route"
done
echo "1 passed, 0 failed"
