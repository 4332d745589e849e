#!/usr/bin/env bash
# The game's benchmark: starts the game, its peer (sgt-keen) and two floors (an empty Qt window
# with a 40 ms timer, and one that paints a line of text in each of the game's fonts) in turn on a
# private Xvfb and reports medians of start-up time, memory, and wake-ups and CPU while idle side
# by side, the instructions the start-up animation costs (callgrind), and the budget.
#
#   bench/run.sh [--runs N] [--idle SECONDS] [--ticks N]   the measurement (default 5, 30, 500)
#   bench/run.sh --smoke [--build-dir DIR]                  one short pass; nothing is judged
#
# With --desktop-faces every program measured sees the fonts a desktop usually brings, besides
# this machine's own (tests/e2e/desktop_faces.sh).
#
# The full run installs what it needs (scripts/install-deps.sh test) and builds the release
# preset first; the smoke uses the programs already built in DIR (default build/release). The
# report is printed and also written to DIR/bench-results.md, every single figure to
# DIR/bench-results.tsv.
set -euo pipefail
trap 'echo "bench: failed at line $LINENO" >&2' ERR
# Every program is measured on the private X server, whatever the caller's session or Qt settings.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI \
    QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME
repo=$(cd "$(dirname "$0")/.." && pwd)

runs=5
idle=30
ticks=500
smoke=false
build_dir=$repo/build/release
inside=false
desktop_faces=false
while [ $# -gt 0 ]; do
    case "$1" in
    --runs) runs=$2 && shift 2 ;;
    --idle) idle=$2 && shift 2 ;;
    --ticks) ticks=$2 && shift 2 ;;
    --build-dir) build_dir=$2 && shift 2 ;;
    --smoke) smoke=true && shift ;;
    --desktop-faces) desktop_faces=true && shift ;;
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
textwidget=$build_dir/bench/textwidget

if ! $inside; then
    if ! $smoke; then
        "$repo/scripts/install-deps.sh" test
        (cd "$repo" && cmake --preset release -DTESSOLVANE_BENCH=ON >/dev/null &&
            cmake --build --preset release -j2 --target tessolvane xwatch tickdriver emptywidget textwidget)
    fi
    for program in "$game" "$xwatch" "$tickdriver" "$emptywidget" "$textwidget" "$peer"; do
        [ -x "$program" ] || {
            echo "bench: $program is missing; build with -DTESSOLVANE_BENCH=ON" >&2
            exit 1
        }
    done
    # A server of our own, kept alive between clients, with the screen the game is made for;
    # started the way every test starts one.
    faces=()
    if $desktop_faces; then
        faces=(--desktop-faces)
    fi
    exec /usr/bin/python3 "$repo/tests/e2e/play.py" --desktop x11 "${faces[@]}" --run "$0" --inside-xvfb --runs "$runs" --idle "$idle" --ticks "$ticks" \
        --build-dir "$build_dir" $($smoke && echo --smoke)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
results=$work/results.tsv
: >"$results"

# shellcheck source=scripts/common.sh
. "$repo/scripts/common.sh"
fail_label=bench

# CPU time of every thread of a process so far, in nanoseconds.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'
}
# Voluntary and forced context switches of every thread so far: how often it woke up.
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^(non)?voluntary_ctxt_switches/ { sum += $2 } END { printf "%d", sum }'
}

# Mapped memory (Rss, or the smaps field given second) by where it comes from, largest first,
# from a saved smaps file. (Every
# pipe here reads its input to the end: with pipefail, a reader that stops early, like head,
# would fail the run whenever the writer is still writing.)
memory_breakdown() {
    awk -v field="${2:-Rss}:" '
        /^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "") ? "[anonymous]" : $6; next }
        $1 == field { rss[name] += $2; total += $2 }
        END {
            for (n in rss) if (rss[n] > 0) printf "%8d kB  %s\n", rss[n], n
            printf "%8d kB  total\n", total
        }' "$1" | sort -rn | awk 'NR <= 16'
}

# One figure: program, measure, value, and the run it was taken in.
run=0
record() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$run" >>"$results"; }

# A field of /proc/PID/smaps_rollup in kB: what the process alone holds (Private_Dirty), and its
# fair share of what it shares with others (Pss).
rollup_kb() {
    awk -v f="$2:" '$1 == f { print $2 }' /proc/"$1"/smaps_rollup 2>/dev/null
}

# Whether the watcher of NAME has seen all it waits for; when it has ended without, the run fails
# with what the watcher says it missed.
watched_ready() {
    grep -q '^ready$' "$out" && return 0
    kill -0 "$watcher" 2>/dev/null || grep -q '^ready$' "$out" ||
        fail "$1 did not start: $(cat "$work/$1.err")"
    return 1
}

# Starts one program under the watcher and waits until its first window is drawn and its
# memory read. Sets watched (its name), pid, watcher and out.
start_watched() {
    local name=$1
    shift
    watched=$name
    out=$work/$name.out
    : >"$out"
    "$xwatch" --rss-after 2000 --timeout 30000 -- "$@" >"$out" 2>"$work/$name.err" &
    watcher=$!
    # The watcher gives up after 30 s and says what it missed; the margin lets it speak first.
    wait_for 40 watched_ready "$name" ||
        fail "$name: its watcher neither saw it start nor gave up in 40 s"
    pid=$(sed -n 's/^pid=//p' "$out")
    local dirty pss
    dirty=$(rollup_kb "$pid" Private_Dirty) pss=$(rollup_kb "$pid" Pss)
    [ -n "$dirty" ] && [ -n "$pss" ] || fail "$name: cannot read /proc/$pid/smaps_rollup"
    cp /proc/"$pid"/smaps "$work/$name.smaps" 2>/dev/null || true
    for metric in map_ms paint_ms cpu_to_paint_ms rss_kb; do
        record "$name" "$metric" "$(sed -n "s/^$metric=//p" "$out")"
    done
    record "$name" private_dirty_kb "$dirty"
    record "$name" pss_kb "$pss"
}

gone() { ! kill -0 "$1" 2>/dev/null; }
stop_watched() {
    kill "$pid" 2>/dev/null || true
    # The watcher ends with the program.
    wait_for 15 gone "$watcher" || fail "$watched did not end within 15 s of a TERM"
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
dialog_shown() { [ -n "$(visible_window 'press OK')" ]; }
dialog_gone() { [ -z "$(visible_window 'press OK')" ]; }
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

run_game() {
    start_watched game "$game"
    # Close the start-up dialog the way a player does; hidden, its animation's timer sleeps.
    wait_for 15 dialog_shown || fail "the start-up dialog did not appear within 15 s"
    dialog=$(visible_window 'press OK')
    # Mapped is not yet focused: a key sent before the focus moves would reach the board.
    wait_for 15 focused "$dialog" || fail "the start-up dialog did not take the focus within 15 s"
    xdotool key Return
    wait_for 15 dialog_gone || fail "Enter did not close the start-up dialog within 15 s"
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

run_text() {
    start_watched text "$textwidget"
    measure_idle text
    stop_watched
}

# One untimed start of each first. It fills the file caches for all alike, and it lets GTK's
# first client on a fresh X server probe the OpenGL visuals and record them on the root window,
# which every later GTK program reads instead: on a desktop that was paid long before.
echo "bench: warming up" >&2
declare -A programs=([game]=$game [peer]=$peer [floor]=$emptywidget [text]=$textwidget)
for name in game peer floor text; do
    start_watched "$name-warmup" "${programs[$name]}"
    stop_watched
done
: >"$results"

# Each run starts with the next program in turn, so none always follows the same one.
order=(run_game run_peer run_floor run_text)
for run in $(seq "$runs"); do
    echo "bench: run $run of $runs" >&2
    for k in 0 1 2 3; do
        "${order[$(((run + k) % 4))]}"
    done
done
run=0

# Instructions of the start-up animation, on the offscreen platform, counted by callgrind.
callgrind_total() {
    local label=$1
    shift
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/callgrind.$label" \
        "$tickdriver" "$@" >"$work/ticks.$label" 2>"$work/valgrind.$label" ||
        fail "the tick driver failed: $(tail -n 5 "$work/valgrind.$label")"
    local instructions
    instructions=$(awk '/^totals:/ { print $2; exit }' "$work/callgrind.$label")
    [ -n "$instructions" ] || fail "callgrind counted nothing in the $label case"
    echo "$instructions"
}
# Instructions from the game's start to the first picture it puts on the screen: callgrind's
# count when the game first calls xcb_shm_put_image, on this X server.
paint_dumped() { compgen -G "$work/paint.*.1" >/dev/null; }
first_paint_instructions() {
    local game_pid dump instructions
    valgrind --tool=callgrind --dump-before=xcb_shm_put_image \
        --callgrind-out-file="$work/paint.%p" "$game" >/dev/null 2>"$work/valgrind.paint" &
    game_pid=$!
    wait_for 120 paint_dumped || true
    # The dump is written before the game takes the signal: once the game is gone, it is whole.
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    dump=$(compgen -G "$work/paint.*.1" | awk 'NR == 1') || true
    [ -n "$dump" ] || fail "the game put nothing on the screen under callgrind within 120 s"
    instructions=$(awk '/^(summary|totals):/ { print $2; exit }' "$dump")
    [ -n "$instructions" ] || fail "callgrind counted nothing up to the game's first paint"
    echo "$instructions"
    rm -f "$work"/paint.*
}
echo "bench: counting instructions to the game's first paint" >&2
# Taken apart from the record, so that a failure inside ends the run.
paint_instructions=$(first_paint_instructions)
record game ir_to_first_paint "$paint_instructions"

echo "bench: counting instructions of $ticks visible ticks" >&2
visible=$(callgrind_total visible visible "$ticks")
record game ir_per_visible_tick "$(awk -v i="$visible" -v t="$ticks" 'BEGIN { printf "%d", i / t }')"
# Hidden, the timer sleeps; the ticks it missed are made up when the dialog is shown again. A
# showing after TICKS ticks, and after a day's, against one with none to make up.
day_ticks=$(((24 * 3600 * 1000 - 1000) / 40 + 1))
echo "bench: counting instructions of showing the dialog after 0, $ticks and $day_ticks hidden ticks" >&2
shown0=$(callgrind_total hidden0 hidden 0)
shownN=$(callgrind_total hidden hidden "$ticks")
shownday=$(callgrind_total hiddenday hidden "$day_ticks")
record game ir_show_nothing_missed "$shown0"
record game ir_per_hidden_tick "$(awk -v a="$shownN" -v b="$shown0" -v t="$ticks" \
    'BEGIN { printf "%.1f", (a - b) / t }')"
record game ir_catch_up_day "$((shownday - shown0))"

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
# The median over the runs of one program's figure against another's taken in the same run:
# their ratio, or their difference. Figures from alternating runs share the machine's load.
per_run() {
    local how=$1 metric=$2 a=$3 b=$4
    awk -F'\t' -v m="$metric" -v a="$a" -v b="$b" -v how="$how" '
        $2 == m && $4 > 0 && $1 == a { x[$4] = $3 }
        $2 == m && $4 > 0 && $1 == b { y[$4] = $3 }
        END {
            for (r in x) if (r in y) {
                if (how == "ratio" && y[r] != 0) printf "%.4f\n", x[r] / y[r]
                if (how == "diff") printf "%.4f\n", x[r] - y[r]
            }
        }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END {
            if (NR == 0) { print "-"; exit }
            if (NR % 2) m = v[(NR + 1) / 2]; else m = (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%.2f\n", m
        }'
}
# Whether a figure is within its bound: yes, no, or - when the figure is missing.
within() {
    awk -v v="$1" -v op="$2" -v bound="$3" 'BEGIN {
        if (v == "-" || v == "") { print "-"; exit }
        ok = (op == "<") ? (v + 0 < bound + 0) : (v + 0 <= bound + 0)
        print ok ? "Yes" : "**No**"
    }'
}

report=$work/report.md
painted_area=$(sed -n 's/^painted_area=//p' "$work/ticks.visible")
{
    echo "Medians of $runs runs each, alternating; $idle s idle; $ticks ticks per callgrind case."
    if [ -n "${FONTCONFIG_FILE:-}" ]; then
        echo "Every program saw the faces a desktop usually brings ($FONTCONFIG_FILE)."
    fi
    echo "Machine: $(nproc) cores, $(uname -r), $(date -u '+%Y-%m-%d %H:%M UTC');" \
        "load average over the last 15 minutes at the end: $(awk '{ print $3 }' /proc/loadavg)."
    echo
    echo "Each cell: median (lowest–highest). Game / sgt-keen: the median of the ratios within" \
        "each run. The empty Qt window ticks a 40 ms timer that does nothing; the text floor paints" \
        "one line in each font the game asks for and has no timer."
    echo
    echo "| Measure | Game | sgt-keen | Game / sgt-keen | Empty Qt window | Text floor |"
    echo "|---|---:|---:|---:|---:|---:|"
    for row in "map_ms:Start to first window mapped (ms)" "paint_ms:Start to first paint (ms)" \
        "cpu_to_paint_ms:CPU time used by the first paint (ms)" \
        "rss_kb:Resident memory 2 s after start (kB)" \
        "pss_kb:Proportional set size 2 s after start (kB)" \
        "private_dirty_kb:Private dirty memory 2 s after start (kB)" \
        "idle_cpu_pct:Idle CPU (% of one core)" \
        "wakeups_per_s:Idle wake-ups per second (all threads)"; do
        metric=${row%%:*} label=${row#*:}
        echo "| $label | $(spread game "$metric") | $(spread peer "$metric") |" \
            "$(per_run ratio "$metric" game peer) | $(spread floor "$metric") |" \
            "$(spread text "$metric") |"
    done
    echo
    echo "| Start (callgrind, on the X server) | Instructions |"
    echo "|---|---:|"
    echo "| From the start to the first paint | $(median game ir_to_first_paint) |"
    echo
    echo "| Start-up animation (callgrind, offscreen) | Instructions |"
    echo "|---|---:|"
    echo "| A visible tick | $(median game ir_per_visible_tick) |"
    echo "| A hidden tick, made up when the dialog is shown again | $(median game ir_per_hidden_tick) |"
    echo "| Making up a day hidden ($day_ticks ticks) | $(median game ir_catch_up_day) |"
    echo "| Showing the hidden dialog with nothing to make up | $(median game ir_show_nothing_missed) |"
    echo
    echo "Painting in the visible case (the driver's record of paint events):"
    echo
    echo '```'
    grep -v '^case=' "$work/ticks.visible"
    echo '```'
    echo
    wake=$(median game wakeups_per_s) cpu=$(median game idle_cpu_pct)
    paint_ratio=$(per_run ratio paint_ms game peer)
    cpu_over_text=$(per_run diff cpu_to_paint_ms game text)
    dirty_ratio=$(per_run ratio private_dirty_kb game peer)
    dirty_over_text=$(per_run diff private_dirty_kb game text)
    hidden_tick=$(median game ir_per_hidden_tick) visible_tick=$(median game ir_per_visible_tick)
    echo "| Budget | Target | Measured | Met |"
    echo "|---|---|---|---|"
    echo "| Idle wake-ups after the greeting | ≤ 0.5 a second | $wake a second | $(within "$wake" '<=' 0.5) |"
    echo "| Idle CPU after the greeting | < 0.01 % of a core | $cpu % | $(within "$cpu" '<' 0.01) |"
    echo "| Private dirty memory | ≤ 0.6 × sgt-keen | $dirty_ratio × | $(within "$dirty_ratio" '<=' 0.6) |"
    echo "| Private dirty memory | ≤ text floor + 1024 kB | text floor + $dirty_over_text kB |" \
        "$(within "$dirty_over_text" '<=' 1024) |"
    echo "| Start to first paint | ≤ 0.8 × sgt-keen | $paint_ratio × | $(within "$paint_ratio" '<=' 0.8) |"
    echo "| CPU time to first paint | ≤ text floor + 6 ms | text floor + $cpu_over_text ms |" \
        "$(within "$cpu_over_text" '<=' 6) |"
    echo "| A hidden tick, made up | < 30,000 instructions | $hidden_tick | $(within "$hidden_tick" '<' 30000) |"
    echo "| A visible tick | paints only the 64 × 64 picture at (53, 56) | painted area $painted_area |" \
        "$([ "$painted_area" = "64x64+53+56" ] && echo Yes || echo '**No**') |"
    for name in game peer text; do
        echo
        echo "Private dirty memory of the last $name run, by mapping:"
        echo
        echo '```'
        memory_breakdown "$work/$name.smaps" Private_Dirty
        echo '```'
    done
    for name in game peer floor text; do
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
