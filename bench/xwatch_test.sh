#!/usr/bin/env bash
# The window watcher's own test: it finds a program's first paint even when it reads the X
# server's notices late, as it does on a loaded machine, and it takes no mapping alone for a
# paint. On an X server of its own without a window manager, as the benchmark measures.
#
#   bench/xwatch_test.sh BUILD_DIR
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${1:?usage: xwatch_test.sh BUILD_DIR}
if [ "${2:-}" != --inside-xvfb ]; then
    exec /usr/bin/python3 "$repo/tests/e2e/play.py" --desktop x11 --run "$0" "$build_dir" \
        --inside-xvfb
fi

# shellcheck source=scripts/common.sh
. "$repo/scripts/common.sh"
xwatch=$build_dir/bench/xwatch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

seen_or_gone() { grep -q '^ready$' "$1" || ! kill -0 "$2" 2>/dev/null; }

# Runs the watcher with OPTIONS on PROGRAM and checks that it either sees the first paint
# ("drawn") or gives up saying the window was never drawn on ("blank").
check() {
    local label=$1 expect=$2 options=$3 program=$4 watcher status=0 pid map paint
    local out=$work/out err=$work/err
    # shellcheck disable=SC2086 # the options are words
    "$xwatch" --rss-after 100 $options -- "$program" >"$out" 2>"$err" &
    watcher=$!
    # The watcher gives up after its own timeout; this deadline is only against a hang.
    wait_for 60 seen_or_gone "$out" "$watcher" || kill -KILL "$watcher"
    # Ended at once: how the program takes its end is not what is tested here.
    pid=$(sed -n 's/^pid=//p' "$out")
    [ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true
    wait "$watcher" || status=$?
    map=$(sed -n 's/^map_ms=//p' "$out") paint=$(sed -n 's/^paint_ms=//p' "$out")
    local problem=
    case $expect in
    drawn)
        if ! grep -q '^ready$' "$out"; then
            problem="saw no first paint: $(cat "$err")"
        elif [ "$status" -ne 0 ]; then
            problem="ended with $status after the program did"
        elif ! awk -v m="$map" -v p="$paint" 'BEGIN { exit !(m > 0 && p >= m) }'; then
            problem="paint at '$paint' ms is not after the map at '$map' ms"
        fi
        ;;
    blank)
        if [ -n "$paint" ] || [ "$status" -ne 1 ] || ! grep -q 'was never drawn on' "$err"; then
            problem="did not give up on a window never drawn on (exit $status, paint '$paint'):"
            problem+=" $(cat "$err")"
        fi
        ;;
    esac
    if [ -n "$problem" ]; then
        echo "FAIL: $label: $problem" >&2
        failures=$((failures + 1))
    else
        echo "ok: $label (map $map ms, paint ${paint:--})"
    fi
}

# The board draws a few times within some 20 ms of its mapping and then waits; the empty window
# draws once. A watcher 100 ms late reads all of it in one batch, after the fact.
game=$build_dir/src/app/tessolvane empty=$build_dir/bench/emptywidget
blank=$build_dir/bench/blankwindow
check "an empty Qt window" drawn "" "$empty"
check "an empty Qt window, read 100 ms late" drawn "--lag 100" "$empty"
check "the game, read 100 ms late" drawn "--lag 100" "$game"
check "a window never drawn on" blank "--timeout 3000" "$blank"
check "a window never drawn on, read 100 ms late" blank "--timeout 3000 --lag 100" "$blank"
[ "$failures" -eq 0 ]
