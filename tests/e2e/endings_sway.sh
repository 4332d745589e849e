#!/usr/bin/env bash
# Every way a player or the session ends the game on a Wayland desktop with a seat (sway) ends it
# within 2 s and leaves nothing running: the Close button, Enter on the focused Close, Alt+F4 and
# the compositor's own close request (sway draws no close box), SIGTERM, SIGHUP, SIGINT (exit code
# 0), and the compositor going away (exit code 1). One round through them, or $3 endings.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/sway_session.sh"
. "$(dirname "$0")/endings_series.sh"

count=${3:-8}

display_gone='compositor-gone'
display_back() { sway_start; }

end_by_desktop() {
    case "$1" in
    close-request) sway_msg "[title=\"^Tessolvane\$\"] kill" >/dev/null ;;
    compositor-gone)
        sway_stop
        expected=1
        ;;
    *) fail "no way to end the game by $1 here" ;;
    esac
}

sway_start
run_endings "$count" close-button sigterm enter sighup alt-f4 sigint close-request compositor-gone
echo "1 passed, 0 failed"
