#!/usr/bin/env bash
# For developers: runs a whole CTest suite again and again beside busy loops, to bring out the
# faults that only show under load, and says for each run what failed and the first lines of why.
#
#   scripts/sweep.sh [-n RUNS] [-k LOOPS] [-c CLEAN] PRESET [CTEST ARGUMENTS...]
#
#   -n RUNS   how many runs at most (default 5)
#   -k LOOPS  how many busy loops run beside the suite (default 2)
#   -c CLEAN  stop once this many runs in a row have passed (default: never stop early)
#
# PRESET is a CTest preset of CMakePresets.json, built already. For example, the optimised build's
# suite without the long runs, until five clean runs in a row:
#
#   scripts/sweep.sh -n 20 -c 5 release -LE '^(long|endings-long)$' -j2
#
# Each run's whole output is kept in build/PRESET/sweep/run-N.log. The exit code is 0 when the
# last run passed, 1 when it failed.
set -uo pipefail

usage() {
    sed -n '4,10p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

runs=5 loops=2 clean_goal=0
while getopts 'n:k:c:h' option; do
    case $option in
    n) runs=$OPTARG ;;
    k) loops=$OPTARG ;;
    c) clean_goal=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || usage
for number in "$runs" "$loops" "$clean_goal"; do
    [[ $number =~ ^[0-9]+$ ]] || usage
done
cd "$(dirname "$0")/.."
preset=$1
shift
build=build/$preset
[ -f "$build/CTestTestfile.cmake" ] || {
    echo "sweep: $build holds no CTest suite; configure and build the preset $preset first" >&2
    exit 2
}

logs=$build/sweep
mkdir -p "$logs"

busy=()
stop_loops() {
    [ ${#busy[@]} -eq 0 ] || kill "${busy[@]}" 2>/dev/null
    wait 2>/dev/null
}
trap stop_loops EXIT
trap 'exit 130' INT TERM
for _ in $(seq "$loops"); do
    (while :; do :; done) &
    busy+=($!)
done

# The tests that failed, one a line as "NAME (HOW)", from CTest's closing list.
failed_tests() {
    sed -n '/^The following tests FAILED:/,$p' "$1" |
        sed -n 's/^[[:space:]]*[0-9]\{1,\} - \(.* ([^()]*)\)$/\1/p'
}

# The first lines of why: what the test printed after CTest's line that it failed.
why() {
    local log=$1 test=$2
    awk -v name="$test" '
        index($0, " " name " ") && /\*\*\*|Failed|Timeout|Exception/ { taking = 1; next }
        taking && (/^ *[0-9]+\/[0-9]+ Test +#/ || /^ *Start +[0-9]+:/ || /tests passed/) { exit }
        taking && NF { print "      " $0; if (++shown == 8) exit }
    ' "$log"
}

echo "sweep: up to $runs runs of ctest --preset $preset $* beside $loops busy loops"
printf '%-4s %-8s %-8s %s\n' run result seconds summary
clean=0 status=1
for run in $(seq "$runs"); do
    log=$logs/run-$run.log
    start=$(date +%s)
    ctest --preset "$preset" --output-on-failure "$@" >"$log" 2>&1
    status=$?
    seconds=$(($(date +%s) - start))
    summary=$(grep -E '^[0-9]+% tests passed' "$log" | tail -n 1)
    [ -n "$summary" ] || summary="no summary from ctest (exit code $status)"
    if [ "$status" -eq 0 ]; then
        printf '%-4s %-8s %-8s %s\n' "$run" passed "$seconds" "$summary"
        clean=$((clean + 1))
    else
        printf '%-4s %-8s %-8s %s\n' "$run" FAILED "$seconds" "$summary"
        clean=0
        while IFS= read -r test; do
            [ -n "$test" ] || continue
            echo "    $test"
            why "$log" "${test% (*}"
        done < <(failed_tests "$log")
    fi
    if [ "$clean_goal" -gt 0 ] && [ "$clean" -ge "$clean_goal" ]; then
        echo "sweep: $clean runs in a row passed"
        break
    fi
done
[ "$status" -eq 0 ]
