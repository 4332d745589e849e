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

# An X11 session on the X server in DISPLAY (xvfb-run's, or one the script starts), as a player's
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
# itself; $1 is a folder for what it says. Sets `x_server` to its process id and `x_display` to
# its display. False, with nothing left running, when it does not start.
start_x_server() {
    local _
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
    x_server=$!
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.05
    done
    if [ ! -s "$1/display" ]; then
        kill "$x_server" 2>/dev/null || true
        wait "$x_server" 2>/dev/null || true
        return 1
    fi
    x_display=:$(cat "$1/display")
    rm -f "$1/display"
}

# A Wayland session without any X display; the script names its compositor's socket and runtime
# folder itself.
wayland_session() {
    unset DISPLAY "${display_settings[@]}"
    export XDG_SESSION_TYPE=wayland
}
