#!/usr/bin/env bash
# The game's benchmark: starts the game and its peer (sgt-keen) in turn on a private Xvfb and
# reports medians of start-up time, memory and idle CPU side by side, and the instructions one
# tick of the start-up animation costs (callgrind).
#
#   bench/run.sh [--runs N] [--idle SECONDS] [--ticks N]   the measurement (default 5, 30, 500)
#   bench/run.sh --smoke [--build-dir DIR]                  one short pass; nothing is judged
#
# The full run installs what it needs (scripts/install-deps.sh test) and builds the release
# preset first; the smoke uses the programs already built in DIR (default build/release). The
# report is printed and also written to DIR/bench-results.md, every single figure to
# DIR/bench-results.tsv.
set -euo pipefail
trap 'echo "bench: failed at line $LINENO" >&2' ERR
repo=$(cd "$(dirname "$0")/.." && pwd)

runs=5
idle=30
ticks=500
smoke=false
build_dir=$repo/build/release
inside=false
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2 && shift 2 ;;
    --idle) idle=$2 && shift 2 ;;
    --ticks) ticks=$2 && shift 2 ;;
    --build-dir) build_dir=$2 && shift 2 ;;
    --smoke) smoke=true && shift ;;
    --inside-xvfb) inside=true && shift ;;
    *)
        echo "bench: unknown argument '$1'" >&2
        exit 2
        ;;
    esac
done
if $smoke; then
    runs=1 idle=1 ticks=5
fi
for n in "$runs" "$idle" "$ticks"; do
    [[ "$n" =~ ^[1-9][0-9]*$ ]] || {
        echo "bench: counts and seconds must be positive whole numbers" >&2
        exit 2
    }
done

game=$build_dir/src/app/tessolvane
peer=/usr/games/sgt-keen
xwatch=$build_dir/bench/xwatch
tickdriver=$build_dir/bench/tickdriver
emptywidget=$build_dir/bench/emptywidget

if ! $inside; then
    if ! $smoke; then
        "$repo/scripts/install-deps.sh" test
        (cd "$repo" && cmake --preset release -DTESSOLVANE_BENCH=ON >/dev/null &&
            cmake --build --preset release -j2 --target tessolvane xwatch tickdriver emptywidget)
    fi
    for program in "$game" "$xwatch" "$tickdriver" "$emptywidget" "$peer"; do
        [ -x "$program" ] || {
            echo "bench: $program is missing; build with -DTESSOLVANE_BENCH=ON" >&2
            exit 1
        }
    done
    # A server of our own, kept alive between clients, with the screen the game is made for.
    # Numbers are sought from 150 up, away from other tests' servers starting at the same time.
    exec xvfb-run -a -n 150 -s "-screen 0 1024x768x24 -noreset -nolisten tcp" \
        "$0" --inside-xvfb --runs "$runs" --idle "$idle" --ticks "$ticks" \
        --build-dir "$build_dir" $($smoke && echo --smoke)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=$work/results.tsv
: >"$results"

fail() {
    echo "bench: $*" >&2
    exit 1
}

# CPU time of every thread of a process so far, in nanoseconds.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'
}
# Voluntary and forced context switches of every thread so far: how often it woke up.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches/ { sum += $2 } END { printf "%d", sum }'
}

# Mapped resident memory by where it comes from, largest first, from a saved smaps file. (Every
# pipe here reads its input to the end: with pipefail, a reader that stops early, like head,
# would fail the run whenever the writer is still writing.)
memory_breakdown() {
    awk '
        /^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "") ? "[anonymous]" : $6; next }
        /^Rss:/ { rss[name] += $2; total += $2 }
        END {
            for (n in rss) if (rss[n] > 0) printf "%8d kB  %s\n", rss[n], n
            printf "%8d kB  total\n", total
        }' "$1" | sort -rn | awk 'NR <= 16'
}

record() { printf '%s\t%s\t%s\n' "$1" "$2" "$3" >>"$results"; }

# Starts one program under the watcher and waits until its first window is drawn and its
# memory read. Sets pid, watcher and out.
start_watched() {
    local name=$1
    shift
    out=$work/$name.out
    : >"$out"
    "$xwatch" --rss-after 2000 --timeout 30000 -- "$@" >"$out" 2>"$work/$name.err" &
    watcher=$!
    for _ in $(seq 300); do
        grep -q '^ready$' "$out" && break
        kill -0 "$watcher" 2>/dev/null || fail "$name did not start: $(cat "$work/$name.err")"
        sleep 0.1
    done
    grep -q '^ready$' "$out" || fail "$name: no window within 30 s"
    pid=$(sed -n 's/^pid=//p' "$out")
    cp /proc/"$pid"/smaps "$work/$name.smaps" 2>/dev/null || true
    for metric in map_ms paint_ms cpu_to_paint_ms rss_kb; do
        record "$name" "$metric" "$(sed -n "s/^$metric=//p" "$out")"
    done
}

stop_watched() {
    kill "$pid" 2>/dev/null || true
    wait "$watcher" || true
}

# CPU over the idle period, as a percentage of one core, and wake-ups per second.
measure_idle() {
    local name=$1 cpu0 cpu1 wake0 wake1
    # Let what the start left behind settle first.
    sleep 1
    cpu0=$(cpu_ns "$pid") wake0=$(wakeups "$pid")
    sleep "$idle"
    cpu1=$(cpu_ns "$pid") wake1=$(wakeups "$pid")
    kill -0 "$pid" 2>/dev/null || fail "$name ended while idling"
    record "$name" idle_cpu_pct "$(awk -v a="$cpu0" -v b="$cpu1" -v s="$idle" \
        'BEGIN { printf "%.4f", (b - a) / (s * 1e9) * 100 }')"
    record "$name" wakeups_per_s "$(awk -v a="$wake0" -v b="$wake1" -v s="$idle" \
        'BEGIN { printf "%.1f", (b - a) / s }')"
}

visible_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | awk 'NR == 1'; }

run_game() {
    start_watched game "$game"
    # Close the start-up dialog the way a player does; its animation goes on ticking hidden.
    for _ in $(seq 100); do
        [ -n "$(visible_window 'press OK')" ] && break
        sleep 0.05
    done
    dialog=$(visible_window 'press OK')
    [ -n "$dialog" ] || fail "the start-up dialog did not appear"
    # Mapped is not yet focused: a key sent before the focus moves would reach the board.
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ] && break
        sleep 0.05
    done
    xdotool key Return
    for _ in $(seq 100); do
        [ -z "$(visible_window 'press OK')" ] && break
        sleep 0.05
    done
    [ -z "$(visible_window 'press OK')" ] || fail "Enter did not close the start-up dialog"
    measure_idle game
    stop_watched
}

run_peer() {
    start_watched peer "$peer"
    measure_idle peer
    stop_watched
}

run_floor() {
    start_watched floor "$emptywidget"
    measure_idle floor
    stop_watched
}

# One untimed start of each first. It fills the file caches for all alike, and it lets GTK's
# first client on a fresh X server probe the OpenGL visuals and record them on the root window,
# which every later GTK program reads instead: on a desktop that was paid long before.
echo "bench: warming up" >&2
for name in game peer floor; do
    case $name in
    game) start_watched warmup "$game" ;;
    peer) start_watched warmup "$peer" ;;
    floor) start_watched warmup "$emptywidget" ;;
    esac
    stop_watched
done
: >"$results"

# Each run starts with the next program in turn, so none always follows the same one.
order=(run_game run_peer run_floor)
for i in $(seq "$runs"); do
    echo "bench: run $i of $runs" >&2
    for k in 0 1 2; do
        "${order[$(((i + k) % 3))]}"
    done
done

# Instructions per tick of the start-up animation, on the offscreen platform.
for case in hidden visible; do
    echo "bench: counting instructions of $ticks $case ticks" >&2
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/callgrind.$case" \
        "$tickdriver" "$case" "$ticks" >"$work/ticks.$case" 2>"$work/valgrind.$case" ||
        fail "the tick driver failed: $(tail -n 5 "$work/valgrind.$case")"
    instructions=$(awk '/^totals:/ { print $2; exit }' "$work/callgrind.$case")
    [ -n "$instructions" ] || fail "callgrind counted nothing in the $case case"
    record game "ir_per_${case}_tick" "$(awk -v i="$instructions" -v t="$ticks" \
        'BEGIN { printf "%d", i / t }')"
done

median() {
    awk -F'\t' -v s="$1" -v m="$2" '$1 == s && $2 == m { print $3 }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END {
            if (NR == 0) { print "-"; exit }
            if (NR % 2) print v[(NR + 1) / 2]; else printf "%g\n", (v[NR / 2] + v[NR / 2 + 1]) / 2
        }'
}
# The median with the lowest and highest value beside it.
spread() {
    local m
    m=$(median "$1" "$2")
    [ "$m" = "-" ] && echo "-" && return
    awk -F'\t' -v s="$1" -v m="$2" -v med="$m" '$1 == s && $2 == m {
            if (n++ == 0 || $3 < lo) lo = $3
            if (n == 1 || $3 > hi) hi = $3
        } END { if (n > 1) printf "%s (%s–%s)\n", med, lo, hi; else print med }' "$results"
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f", a / b }'
}

report=$work/report.md
{
    echo "Medians of $runs runs each, alternating; $idle s idle; $ticks ticks per callgrind case."
    echo "Machine: $(nproc) cores, $(uname -r), $(date -u '+%Y-%m-%d %H:%M UTC')."
    echo
    echo "Each cell: median (lowest–highest). The empty Qt window ticks a 40 ms timer that does nothing."
    echo
    echo "| Measure | Game | sgt-keen | Game / sgt-keen | Empty Qt window |"
    echo "|---|---:|---:|---:|---:|"
    for row in "map_ms:Start to first window mapped (ms)" "paint_ms:Start to first paint (ms)" \
        "cpu_to_paint_ms:CPU time used by the first paint (ms)" \
        "rss_kb:Resident memory 2 s after start (kB)" "idle_cpu_pct:Idle CPU (% of one core)" \
        "wakeups_per_s:Idle wake-ups per second (all threads)"; do
        metric=${row%%:*} label=${row#*:}
        g=$(median game "$metric") p=$(median peer "$metric") f=$(median floor "$metric")
        echo "| $label | $(spread game "$metric") | $(spread peer "$metric") | $(ratio "$g" "$p") |" \
            "$(spread floor "$metric") |"
    done
    echo
    echo "| Animation tick (callgrind, offscreen) | Instructions |"
    echo "|---|---:|"
    echo "| Dialog hidden | $(median game ir_per_hidden_tick) |"
    echo "| Dialog visible | $(median game ir_per_visible_tick) |"
    echo
    echo "Painting in the visible case (the driver's record of paint events):"
    echo
    echo '```'
    grep -v '^case=' "$work/ticks.visible"
    echo '```'
    for name in game peer floor; do
        echo
        echo "Resident memory of the last $name run, by mapping:"
        echo
        echo '```'
        memory_breakdown "$work/$name.smaps"
        echo '```'
    done
} >"$report"
cat "$report"
cp "$report" "$build_dir/bench-results.md"
cp "$results" "$build_dir/bench-results.tsv"
