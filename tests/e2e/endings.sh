#!/usr/bin/env bash
# Every way a player or the session ends the game on X11 under a window manager ends it within
# 2 s and leaves nothing running: the Close button, the frame's close box, Alt+F4, Enter on the
# focused Close, SIGTERM, SIGHUP, SIGINT (exit code 0), and the X server going away (exit code 1,
# on a server of its own). One round through them, or as many endings as $3 asks.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/endings_series.sh"

count=${3:-8}
session_display=$DISPLAY
session_auth=${XAUTHORITY:-}
x_server=

eval "lib_$(declare -f cleanup)"
cleanup() {
    lib_cleanup
    stop_x_server
}

# The server that goes away is one of this test's own, without a window manager.
before_start() {
    [ "$1" = server-gone ] || return 0
    start_x_server "$work" || fail "a second X server did not start"
    export DISPLAY=$x_display XAUTHORITY=$x_auth
}

display_gone='server-gone'
display_back() {
    wait "$x_server" 2>/dev/null || true
    x_server=
    export DISPLAY=$session_display XAUTHORITY=$session_auth
}

end_by_desktop() {
    case "$1" in
    close-box)
        # The window manager draws the close box at the right end of the title bar.
        client_area "$board"
        read -r _ fr ft _ < <(xprop -id "$board" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        click_at $((X + W + fr - 11)) $((Y - ft / 2))
        ;;
    server-gone)
        kill "$x_server"
        expected=1
        ;;
    *) fail "no way to end the game by $1 here" ;;
    esac
}

run_endings "$count" close-button sigterm close-box sighup alt-f4 sigint enter server-gone
echo "1 passed, 0 failed"
