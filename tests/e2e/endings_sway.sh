#!/usr/bin/env bash
# Every way a player or the session ends the game on a Wayland desktop with a seat (sway) ends it
# within 2 s and leaves nothing running: the Close button, Enter on the focused Close, Alt+F4 and
# the compositor's own close request (sway draws no close box), SIGTERM, SIGHUP, SIGINT (exit code
# 0), and the compositor going away (exit code 1). One round through them, or $3 endings.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sway_session.sh"
. "$(dirname "$0")/endings_series.sh"

count=${3:-8}

after_end() {
    if [ "$1" = compositor-gone ]; then
        grep -q 'lost the connection to the display' "$work/out.txt" ||
            fail "the game did not say it lost the display: $(cat "$work/out.txt")"
        sway_start
    else
        wait_gone 'Tessolvane' || fail "the board is still on the screen after $1"
    fi
}

end_by() {
    expected=0
    case "$1" in
    close-button) click_control "$board" 384 413 89 25 ;;
    enter) key Return ;;
    alt-f4) key alt+F4 ;;
    close-request) sway_msg "[title=\"^Tessolvane\$\"] kill" >/dev/null ;;
    sigterm | sighup | sigint) kill -s "${1#sig}" "$pid" ;;
    compositor-gone)
        sway_stop
        expected=1
        ;;
    esac
}

sway_start
run_endings "$count" close-button sigterm enter sighup alt-f4 sigint close-request compositor-gone
echo "1 passed, 0 failed"
