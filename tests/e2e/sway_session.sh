# A headless sway session of the tests' own, where the game plays on Wayland with a seat: sway
# activates windows, takes keys from wtype and the pointer from swaymsg, and grim photographs it.
# Sourced by the sway scenarios after lib.sh. sway refuses to run as root, so under root it runs as
# an unprivileged player, created here if missing, and so does the game; the session's runtime
# directory is private to that player and removed at the end.

wayland_session
player=tessolvane-player
session=
compositor=
wayland=
swaysock=

if [ "$(id -u)" -eq 0 ]; then
    # Two tests may start at once; the one that loses the race finds the user made by the other.
    id -u "$player" >/dev/null 2>&1 ||
        useradd --system --user-group --no-create-home --home-dir /nonexistent \
            --shell /usr/sbin/nologin "$player" 2>/dev/null ||
        id -u "$player" >/dev/null 2>&1 || {
        echo "FAIL: cannot create the unprivileged user $player for sway" >&2
        exit 1
    }
    # A prefix, not a function: a command started in the background with it is the process
    # itself, so $! is the game's own id.
    as_player=(setpriv --reuid="$player" --regid="$player" --init-groups --)
else
    player=$(id -un)
    as_player=()
fi

session=$(mktemp -d /tmp/tessolvane-sway.XXXXXX)
chmod 700 "$session"
[ "$(id -u)" -ne 0 ] || chown "$player:" "$session"

# sway offers its clients a pointer only while it has a pointer device; a headless one has none
# until this lends it a virtual one, which the seat's cursor commands then drive.
pointer=
pointer_start() {
    local _
    session_env "$(dirname "${BASH_SOURCE[0]}")/virtual_pointer.py" >"$session/pointer.out" \
        2>&1 &
    pointer=$!
    for _ in $(seq 100); do
        grep -q '^ready$' "$session/pointer.out" && return 0
        kill -0 "$pointer" 2>/dev/null || break
        sleep 0.05
    done
    echo "FAIL: no pointer for sway: $(cat "$session/pointer.out")" >&2
    exit 1
}

sway_stop() {
    if [ -n "$pointer" ]; then
        kill "$pointer" 2>/dev/null || true
        wait "$pointer" 2>/dev/null || true
        pointer=
    fi
    if [ -n "$compositor" ]; then
        kill "$compositor" 2>/dev/null || true
        wait "$compositor" 2>/dev/null || true
        compositor=
    fi
}

sway_cleanup() {
    sway_stop
    rm -rf "$session"
}

# lib.sh's cleanup ends the game first; the session goes after it, also when the test is
# stopped by a signal.
eval "lib_$(declare -f cleanup)"
cleanup() {
    lib_cleanup
    sway_cleanup
}
trap 'exit 1' INT TERM HUP

# The player may be unable to reach the build tree (a clone under root's home): the game then
# runs from a copy in the session. It reads nothing beside itself.
if ! "${as_player[@]}" test -x "$game"; then
    mkdir -p "$session/bin"
    cp "$game" "$session/bin/" || {
        echo "FAIL: cannot copy the game $game where the player $player can run it" >&2
        exit 1
    }
    game="$session/bin/$(basename "$game")"
    [ "$(id -u)" -ne 0 ] || chown -R "$player:" "$session/bin"
fi

# Likewise the leak checker's suppressions in a sanitizer build.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]] &&
    ! "${as_player[@]}" test -r "${BASH_REMATCH[1]}"; then
    cp "${BASH_REMATCH[1]}" "$session/lsan.supp"
    [ "$(id -u)" -ne 0 ] || chown "$player:" "$session/lsan.supp"
    LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$session/lsan.supp}
fi

cat >"$session/sway.conf" <<'EOF'
output * mode 1024x768
default_border normal
default_floating_border normal
# Many sway users bind the close of other desktops; sway's own is $mod+Shift+q.
bindsym Mod1+F4 kill
EOF

# The environment every client of the session runs with.
session_env() {
    env HOME="$session" XDG_RUNTIME_DIR="$session" WAYLAND_DISPLAY="$wayland" \
        SWAYSOCK="$swaysock" "$@"
}

# Starts sway and waits until it answers on its socket.
sway_start() {
    local _
    rm -f "$session"/wayland-* "$session"/sway-ipc.*
    "${as_player[@]}" env HOME="$session" XDG_RUNTIME_DIR="$session" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        sway -c "$session/sway.conf" >"$session/sway.log" 2>&1 &
    compositor=$!
    for _ in $(seq 200); do
        wayland=$(cd "$session" && ls wayland-? 2>/dev/null | head -n 1) || true
        swaysock=$(ls "$session"/sway-ipc.*.sock 2>/dev/null | head -n 1) || true
        if [ -n "$wayland" ] && [ -n "$swaysock" ] && swaymsg -s "$swaysock" -t get_version \
            >/dev/null 2>&1; then
            pointer_start
            return 0
        fi
        kill -0 "$compositor" 2>/dev/null || break
        sleep 0.05
    done
    echo "FAIL: sway did not start:" >&2
    sed 's/^/sway: /' "$session/sway.log" >&2
    exit 1
}

sway_msg() { swaymsg -s "$swaysock" "$@"; }

# Starts the game as the player, in the session, its output kept for a failure; with interrupts
# as a game started from a terminal has them.
start_game() {
    "${as_player[@]}" env --default-signal=INT HOME="$session" XDG_RUNTIME_DIR="$session" \
        WAYLAND_DISPLAY="$wayland" "${1:-$game}" >"$work/out.txt" 2>&1 &
    pid=$!
}

# Runs the jq filter $1 (with the jq arguments after it) over the array of the windows in sway's
# tree, each with its name, focus, and inside on the screen (x, y, w, h: without the title bar).
# One query of sway and one jq per call: the waits call it ten times a second.
sway_windows() {
    local filter=$1
    shift
    sway_msg -t get_tree -r | jq -r "$@" '[.. | objects | select(.type? == "con" or
        .type? == "floating_con") | select(.name != null) |
        {name, focused, x: (.rect.x + .window_rect.x), y: (.rect.y + .window_rect.y),
         w: .window_rect.width, h: .window_rect.height}] | '"$filter"
}

# The place of the window with this exact title on the screen, "x y w h"; nothing if none has it.
window_place() {
    sway_windows 'first(.[] | select(.name == $n) | "\(.x) \(.y) \(.w) \(.h)") // empty' \
        --arg n "$1"
}

# Windows are known here by their titles, which is what sway's tree gives.
is_shown() { [ -n "$(window_place "$1")" ]; }

# Waits until a window with this exact title is shown and prints the title, by which the other
# helpers find it again; false after 15 s.
window() { poll 15 is_shown "$1" && echo "$1"; }

# The title of the window that has the keyboard.
focused_window() { sway_windows 'first(.[] | select(.focused) | .name) // empty'; }

has_keyboard() { [ "$(focused_window)" = "$1" ]; }

# Presses keys by their X names, chords joined with "+" (`key alt+F4`), through wtype. Its
# virtual keyboard needs a moment with the compositor before the first key counts.
key() {
    local chord part keys=()
    local -a parts
    for chord in "$@"; do
        IFS=+ read -r -a parts <<<"$chord"
        for part in "${parts[@]::${#parts[@]}-1}"; do
            keys+=(-M "$part")
        done
        keys+=(-k "${parts[-1]}")
        for part in "${parts[@]::${#parts[@]}-1}"; do
            keys+=(-m "$part")
        done
    done
    session_env wtype -s 300 "${keys[@]}"
}

key_repeat() {
    local keys=() _
    for _ in $(seq "$1"); do
        keys+=("$2")
    done
    key "${keys[@]}"
}

# Sets X, Y, W and H to a window's inside on the screen; $1 is its title.
client_area() {
    read -r X Y W H < <(window_place "$1") || true
    [ -n "${H:-}" ] || fail "no window '$1' to look at"
}

click_at() {
    sway_msg seat - cursor set "$1" "$2" >/dev/null
    sway_msg seat - cursor press button1 >/dev/null
    sway_msg seat - cursor release button1 >/dev/null
}

screenshot() { session_env grim "$1"; }

copy_focused() {
    session_env wl-copy --clear 2>/dev/null || true
    key ctrl+c
    sleep 0.2
    session_env timeout 5 wl-paste --no-newline 2>/dev/null || true
}

# sway is stopped between a test of its going away and its next start.
screen_up() { [ -n "$compositor" ]; }
