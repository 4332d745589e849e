# Starting the game installed in a Debian root made by debootstrap, on an X server of this machine,
# then greeting and closing it. Sourced by the scripts that install the package into such a root.
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/ending.sh"
. "$(dirname "${BASH_SOURCE[0]}")/../e2e/environment.sh"

# Plays the game at /usr/games/tessolvane inside root $1: Return on the start-up dialog, Return
# on the board's focused Close button; it must end with exit code 0. The X server runs outside
# the root, on a display number it picks itself; the game reaches it through its abstract socket,
# with the server's cookie copied into the root.
# Its output goes to $2/game.txt, a picture of the board to $2/board.png. Returns non-zero with a
# line on stderr when something fails, and leaves neither the game nor the server running.
play_in_root() {
    local root=$1 out=$2 display game status=0
    start_x_server "$out" || return 1
    display=$x_display
    local -x XAUTHORITY=$x_auth
    cp "$x_auth" "$root/var/tmp/Xauthority"
    DISPLAY=$display XAUTHORITY=/var/tmp/Xauthority "${in_x11_session[@]}" chroot "$root" /usr/games/tessolvane \
        >"$out/game.txt" 2>&1 &
    game=$!
    if ! DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name '^press OK$' >/dev/null; then
        echo "the installed game showed no start-up dialog" >&2
        status=1
    else
        DISPLAY=$display xdotool key Return
        if ! DISPLAY=$display timeout 15 xdotool search --sync --onlyvisible --name '^Tessolvane$' \
            >/dev/null; then
            echo "the installed game showed no board" >&2
            status=1
        else
            sleep 0.5
            DISPLAY=$display import -window root "$out/board.png" 2>/dev/null || true
            DISPLAY=$display xdotool key Return
            wait_for_end "$game" 15
            if [ -z "$ended_code" ]; then
                echo "the installed game did not end on Close" >&2
                status=1
            else
                game=
                if [ "$ended_code" -ne 0 ]; then
                    echo "the installed game ended with exit code $ended_code" >&2
                    status=1
                fi
            fi
        fi
    fi
    if [ -n "$game" ]; then
        kill "$game" 2>/dev/null || true
        wait "$game" 2>/dev/null || true
    fi
    stop_x_server
    rm -f "$root/var/tmp/Xauthority"
    [ "$status" -eq 0 ] || sed 's/^/game: /' "$out/game.txt" >&2
    return "$status"
}
