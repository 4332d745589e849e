# Endings in a row, each by one of a list of routes in turn: the game is started, its greeting
# answered where the route needs the board, then ended; it must be gone within 2 s with the exit
# code of that route, and leave no process behind. Sourced after the display's helpers. The routes
# every desktop has are here; the desktop's script provides `end_by_desktop ROUTE` for its own
# (does it and sets `expected` to the exit code it must give), names in `display_gone` the route
# that takes the display away and in `display_back` how to bring one back, and may provide
# `before_start ROUTE` (a display of its own).

before_start() { :; }

# Ends the game by ROUTE and sets `expected` to the exit code it must give.
end_by() {
    expected=0
    case "$1" in
    close-button) click_control "$board" "$board_layout" SluiKn ;;
    enter) key Return ;;
    alt-f4) key alt+F4 ;;
    sigterm | sighup | sigint) kill -s "${1#sig}" "$pid" ;;
    *) end_by_desktop "$1" ;;
    esac
}

# After the display went away the game must have said so, and a display is brought back; after
# any other route, the board must be gone from the screen.
after_end() {
    if [ "$1" = "$display_gone" ]; then
        grep -q 'lost the connection to the display' "$work/out.txt" ||
            fail "the game did not say it lost the display: $(cat "$work/out.txt")"
        display_back
    else
        wait_gone 'Tessolvane' || fail "the board is still on the screen after $1"
    fi
}

# Signals go to the game half the time while its greeting is up, half the time at the board.
needs_board() {
    case "$1" in
    sig*) [ $((round % 2)) -eq 1 ] ;;
    *) true ;;
    esac
}

# The game's threads, for a game that did not end: where each one waits.
stacks_of() {
    command -v gdb >/dev/null || return 0
    timeout 30 gdb -p "$1" -batch -ex 'thread apply all bt' 2>/dev/null |
        grep -E '^(Thread|#)' | sed 's/^/stack: /' >&2 || true
}

# run_endings COUNT ROUTE...
run_endings() {
    local count=$1 i route game_pid board dialog left
    shift
    local routes=("$@")
    for i in $(seq "$count"); do
        route=${routes[$(((i - 1) % ${#routes[@]}))]}
        round=$(((i - 1) / ${#routes[@]}))
        before_start "$route"
        start_game
        game_pid=$pid
        board=$(window 'Tessolvane') || fail "the board did not appear (ending $i, $route)"
        dialog=$(window 'press OK') || fail "the greeting did not appear (ending $i, $route)"
        wait_focused "$dialog" || fail "the greeting never took the keyboard (ending $i, $route)"
        if needs_board "$route"; then
            key Return
            wait_gone 'press OK' || fail "Return did not close the greeting (ending $i, $route)"
            wait_focused "$board" || fail "the board did not get the keyboard (ending $i, $route)"
        fi
        end_by "$route"
        wait_for_end "$game_pid" 2
        if [ -z "$ended_code" ]; then
            stacks_of "$game_pid"
            fail "the game was still running 2 s after $route (ending $i of $count)"
        fi
        pid=
        [ "$ended_code" -eq "$expected" ] ||
            fail "the game ended with exit code $ended_code after $route, not $expected (ending $i)"
        left=$(pgrep -P $$ -x "$(basename "$game" | cut -c1-15)" || true)
        [ -z "$left" ] || fail "process $left is left behind after $route (ending $i)"
        after_end "$route"
        echo "ending $i: $route, exit code $ended_code"
    done
}
