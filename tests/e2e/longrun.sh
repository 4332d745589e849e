#!/usr/bin/env bash
# Leaves the game on the X server in DISPLAY with the start-up dialog up and its ball swinging for
# the given number of seconds, sampling the game's resident memory every ten seconds; after the
# first minute it must stay flat. Then closes the dialog and the game as a player would.
set -euo pipefail
. "$(dirname "$0")/environment.sh"
. "$(dirname "$0")/layout.sh"
x11_session
game=$1
seconds=${2:-600}
interval=10
warmup=60
# Resident memory may move by a few pages as the toolkit's caches settle; a leak on every frame
# of the animation would be 25 leaks a second.
tolerance_kb=512
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

window() {
    timeout 15 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1
}

rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"
}

"$game" >"$work/out.txt" 2>&1 &
pid=$!

dialog=$(window 'press OK') || fail "the start-up dialog did not appear"
board=$(window 'Tessolvane') || fail "the board did not appear"

baseline=
highest=0
elapsed=0
while [ "$elapsed" -lt "$seconds" ]; do
    sleep "$interval"
    elapsed=$((elapsed + interval))
    kill -0 "$pid" 2>/dev/null || fail "the game ended by itself after ${elapsed}s: $(cat "$work/out.txt")"
    rss=$(rss_kb)
    # What the dialog shows now; the ball must be somewhere else at other samples.
    import -window "$dialog" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1 >>"$work/frames.txt"
    echo "after ${elapsed}s: VmRSS ${rss} kB"
    if [ "$elapsed" -eq "$warmup" ]; then
        baseline=$rss
    elif [ -n "$baseline" ] && [ "$rss" -gt "$highest" ]; then
        highest=$rss
    fi
done
[ -n "$baseline" ] || fail "the run was shorter than the first minute"

shown=$(sort -u "$work/frames.txt" | wc -l)
[ "$shown" -ge 3 ] || fail "the dialog showed only $shown different pictures: the animation stopped"
growth=$((highest - baseline))
echo "VmRSS after the first minute ${baseline} kB, highest later ${highest} kB (growth ${growth} kB)"
[ "$growth" -le "$tolerance_kb" ] || fail "resident memory grew by ${growth} kB"

# Enter presses the dialog's OK button, then the board's Close button ends the game.
xdotool key Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^press OK$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^press OK$' >/dev/null && fail "Enter did not close the dialog"
close=$(control_place "$board_layout" SluiKn) || fail "the board describes no Close button"
read -r left top width height <<<"$close"
eval "$(xdotool getwindowgeometry --shell "$board")"
xdotool mousemove $((X + left + width / 2)) $((Y + top + height / 2)) click 1
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the game did not end after Close"
code=0
wait "$pid" || code=$?
pid=
[ "$code" -eq 0 ] || fail "exit code $code"
echo "1 passed, 0 failed"
