# Shared steps of the real-window tests: finding windows, clicking, reading what the game shows.
# Sourced by the scenario scripts, which run on the X server in DISPLAY.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/ending.sh"
. "$(dirname "${BASH_SOURCE[0]}")/environment.sh"
. "$(dirname "${BASH_SOURCE[0]}")/layout.sh"
x11_session

game=$1
resources=$2
work=$(mktemp -d)
pid=

cleanup() {
    local _
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        # A game that hangs on its way out does not end on a signal either.
        for _ in $(seq 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Whether there is a screen to photograph when a step fails; a desktop whose display may be gone
# says so here.
screen_up() { true; }

fail() {
    echo "FAIL: $*" >&2
    if screen_up && screenshot "$work/last.png" 2>/dev/null; then
        cp "$work/last.png" "/tmp/tessolvane-e2e-$(basename "$0" .sh).png" || true
        echo "screen at the failure: /tmp/tessolvane-e2e-$(basename "$0" .sh).png" >&2
    fi
    [ -s "$work/out.txt" ] && sed 's/^/game: /' "$work/out.txt" >&2
    exit 1
}

# Starts the game (or the program given) in the background, its output kept for a failure.
# A script's background command starts with interrupts ignored, which the game would keep;
# a player's game started from a terminal has them.
start_game() {
    env --default-signal=INT "${1:-$game}" >"$work/out.txt" 2>&1 &
    pid=$!
}

# The visible window with this exact title, once it is mapped.
window() {
    timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# Runs a command ten times a second until it succeeds; false if it has not within $1 seconds.
poll() {
    local tenths=$(($1 * 10)) _
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Whether window $1 has the keyboard.
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Whether a visible window has the title $1.
is_shown() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

is_gone() { ! is_shown "$1"; }

# Waits until a window has the keyboard: mapped is not yet focused, and a key sent in between
# reaches whatever had it before. False if it has not after 5 s.
wait_focused() { poll 5 has_keyboard "$1"; }

# Waits until no visible window has this title; false if one still has it after 5 s.
wait_gone() { poll 5 is_gone "$1"; }

# Sets X and Y to the screen position of a window's inside (its client area), W and H to its
# size. A window manager's frame is around it, not part of it.
client_area() {
    local info
    info=$(xwininfo -id "$1")
    X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    W=$(awk '/^  Width:/ {print $2}' <<<"$info")
    H=$(awk '/^  Height:/ {print $2}' <<<"$info")
}

# Fails unless a window, frame and all, sits in the middle of the screen; $2 names it.
expect_centred() {
    local screen_w screen_h fl fr ft fb
    read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    client_area "$1"
    read -r fl fr ft fb < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ $((X - fl)) -eq $(((screen_w - (W + fl + fr)) / 2)) ] &&
        [ $((Y - ft)) -eq $(((screen_h - (H + ft + fb)) / 2)) ] ||
        fail "$2's frame is at $((X - fl)),$((Y - ft)), not centred on the ${screen_w}x$screen_h screen"
}

# Sets LEFT, TOP, WIDTH and HEIGHT to the place of control $2 in its window's inside, as the
# window description $1 gives it.
place_of() {
    local place
    place=$(control_place "$1" "$2") || fail "cannot find $2 in the window description $1"
    read -r LEFT TOP WIDTH HEIGHT <<<"$place"
}

# Sets CX and CY to the screen position of the middle of control $3 (in description $2) of the
# window $1.
centre_of() {
    place_of "$2" "$3"
    client_area "$1"
    CX=$((X + LEFT + WIDTH / 2))
    CY=$((Y + TOP + HEIGHT / 2))
}

click_at() { xdotool mousemove "$1" "$2" click 1; }

# Clicks the middle of control $3 of the window $1, whose description is $2:
# `click_control "$board" "$board_layout" SluiKn`.
click_control() {
    centre_of "$@"
    click_at "$CX" "$CY"
    sleep 0.15
}

# Presses keys by their X names, chords joined with "+": `key Return`, `key alt+F4`.
key() { xdotool key "$@"; }

# Presses one key $2 times in a row.
key_repeat() { xdotool key --repeat "$1" --delay 20 "$2"; }

# The clipboard's text, read the way a player pastes it.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# Copies the focused number field and prints what it shows.
copy_focused() {
    printf '' | xclip -selection clipboard
    key ctrl+c
    sleep 0.2
    clipboard
}

screenshot() { import -window root "$1"; }

# Cuts a rectangle out of a screenshot.
crop() {
    convert "$1" -crop "$4x$5+$2+$3" +repage "$6"
}

# Cuts control $4 (in description $3) of the window $2 out of screenshot $1 into $5, on a screen
# that scales the game by $6 (1 unless given).
cut_control() {
    local scale=${6:-1}
    place_of "$3" "$4"
    client_area "$2"
    crop "$1" $((X + scale * LEFT)) $((Y + scale * TOP)) $((scale * WIDTH)) $((scale * HEIGHT)) "$5"
}

# Prints the path of picture file $1 as the screen shows it: each pixel a $2 x $2 square (1 unless
# given), less its last row and column when $3 is "in-box" (the sunken box around a picture covers
# them).
as_shown() {
    local scale=${2:-1} box=${3:-} out
    out="$work/shown-$scale$box-$(basename "$1" .bmp).png"
    if [ ! -f "$out" ]; then
        if [ -n "$box" ]; then
            convert "$1" -gravity SouthEast -chop 1x1 +repage -sample "$((100 * scale))%" "$out"
        else
            convert "$1" -sample "$((100 * scale))%" "$out"
        fi
    fi
    echo "$out"
}

# True when two pictures have the same size and the same colour at every pixel.
same_pixels() {
    local differing
    differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "$differing" = "0" ]
}

# Prints the number of the stored frame the start-up dialog $1 shows now, or nothing; $2 is the
# scale the screen shows the game at (1 unless given).
shown_frame() {
    local dialog=$1 scale=${2:-1} n frame
    place_of "$greeting_layout" venster
    client_area "$dialog"
    screenshot "$work/screen.png"
    # Less the last row and column, which the sunken box around the picture covers.
    crop "$work/screen.png" $((X + scale * LEFT)) $((Y + scale * TOP)) $((scale * (WIDTH - 1))) \
        $((scale * (HEIGHT - 1))) "$work/picture.png"
    for n in $(seq -w 1 21); do
        frame=$(as_shown "$resources/frames/frame$n.bmp" "$scale" in-box)
        if same_pixels "$work/picture.png" "$frame"; then
            echo "$n"
            return
        fi
    done
}

# Waits for the game to end and checks that it ended by itself with exit code 0.
expect_clean_exit() {
    wait_for_end "$pid" 10
    [ -n "$ended_code" ] || fail "the game is still running ${1:+after $1}"
    pid=
    [ "$ended_code" -eq 0 ] || fail "the game ended with exit code $ended_code ${1:+after $1}"
}

# The start-up dialog $1 has the keyboard: Escape leaves it open, Enter presses OK and closes it.
escape_then_enter() {
    wait_focused "$1" || fail "the start-up dialog never took the keyboard"
    key Escape
    sleep 0.3
    is_shown 'press OK' || fail "Escape closed the dialog"
    key Return
    wait_gone 'press OK' || fail "Enter did not close the dialog"
}

# Dismisses the start-up dialog with Enter, as a player does.
dismiss_greeting() {
    local dialog
    dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
    wait_focused "$dialog" || fail "the start-up dialog never took the keyboard"
    key Return
    wait_gone 'press OK' || fail "Enter did not close the start-up dialog"
}
