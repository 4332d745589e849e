# The environment of the desktop session a real-window test plays in, made by the test itself
# whatever the caller's environment holds. Sourced by the scripts that start the game on a display.

# What decides which display the game and the tools reach, and how Qt sizes, frames and themes its
# windows. Any of these left over from the caller (a Wayland desktop, a CTest run for offscreen
# tests, a high-density screen, a desktop's Qt theme) would put the game somewhere the test does
# not look, or move or repaint what the window descriptions and the stored pictures say is there.
display_settings=(
    QT_QPA_PLATFORM WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE
    QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
    QT_SCALE_FACTOR_ROUNDING_POLICY QT_USE_PHYSICAL_DPI QT_FONT_DPI QT_QPA_PLATFORMTHEME
    QT_WAYLAND_SHELL_INTEGRATION QT_WAYLAND_DISABLE_WINDOWDECORATION QT_WAYLAND_DECORATION
)

# An X11 session on the X server in DISPLAY (on_x_server.sh's, or one the script starts), as a player's
# X desktop has it: Qt chooses its platform itself and finds X11.
x11_session() {
    unset "${display_settings[@]}"
    export XDG_SESSION_TYPE=x11
}

# The same as a command's prefix, for a script that shares its shell with others:
# `DISPLAY=:5 "${in_x11_session[@]}" game &`.
in_x11_session=(env)
for setting in "${display_settings[@]}"; do
    in_x11_session+=(-u "$setting")
done
in_x11_session+=(XDG_SESSION_TYPE=x11)
unset setting

# Starts an X server of the script's own, without a window manager, on a display number it picks
# itself (no two servers can take the same one); $1 is a folder for what it says and its cookie,
# $2 the screen's size (1024x768 unless given). It never resets: by default an X server starts
# over whenever its last client goes, and a client that connects at that moment, as the game does
# beside the short-lived helpers of a test, loses its connection. Sets `x_server` to its process
# id, `x_display` to its display and `x_auth` to the file clients find its cookie in. False, with
# nothing left running and a line on stderr, when it does not start within 30 s.
start_x_server() {
    local dir=$1 screen=${2:-1024x768} _
    x_auth=$dir/Xauthority
    write_cookie "$x_auth"
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset -auth "$x_auth" \
        3>"$dir/display" >"$dir/xvfb.txt" 2>&1 &
    x_server=$!
    for _ in $(seq 600); do
        [ -s "$dir/display" ] && break
        kill -0 "$x_server" 2>/dev/null || break
        sleep 0.05
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb did not start: $(tail -n 3 "$dir/xvfb.txt")" >&2
        stop_x_server
        return 1
    fi
    x_display=:$(cat "$dir/display")
    rm -f "$dir/display"
}

# Ends the server start_x_server started and waits until it has gone.
stop_x_server() {
    if [ -n "${x_server:-}" ]; then
        kill "$x_server" 2>/dev/null || true
        wait "$x_server" 2>/dev/null || true
        x_server=
    fi
}

# Writes an X authority file of one new cookie that holds for any display number (the "wild"
# family, no number): the server reads it before it has chosen its number, and clients find it
# whatever number that turns out to be.
write_cookie() {
    local hex
    hex=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    {
        printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'
        # shellcheck disable=SC2059 # the cookie's bytes, written as escapes
        printf "$(printf '%s' "$hex" | sed 's/../\\x&/g')"
    } >"$1"
}

# A Wayland session without any X display; the script names its compositor's socket and runtime
# folder itself.
wayland_session() {
    unset DISPLAY "${display_settings[@]}"
    export XDG_SESSION_TYPE=wayland
}
