# What the project's shell scripts say and wait for alike: a failure, a step of a long run, and a
# wait for something to happen, bounded by a deadline in time. Sourced by the scripts under
# scripts/, tests/ and bench/; each keeps its own `set -euo pipefail`.
#
# How a script's lines begin, set after sourcing where the defaults do not fit:
#   fail_label     a failure's (FAIL)
#   step_label     a step's (step)
#   step_started   when set (seconds since the epoch), a step also says the seconds since then
# shellcheck shell=bash

# Says what went wrong on stderr and ends the script (or the subshell it runs in) with status 1.
fail() {
    echo "${fail_label:-FAIL}: $*" >&2
    exit 1
}

# Says what takes a while now.
step() {
    local since=
    if [ -n "${step_started:-}" ]; then
        since=" ($(($(date +%s) - step_started)) s)"
    fi
    echo "${step_label:-step}: $*$since"
}

# Milliseconds on the clock; only differences of two of them mean anything.
now_ms() {
    local us=${EPOCHREALTIME/[.,]/}
    echo $((us / 1000))
}

# Runs COMMAND every 50 ms until it succeeds (status 0) or SECONDS have passed (status 1): a
# deadline in time, not a count of tries, which slow tries on a loaded machine would stretch.
# For a caller that decides itself what a wait in vain means.
wait_for() {
    local seconds=$1 deadline
    shift
    deadline=$(($(now_ms) + seconds * 1000))
    until "$@"; do
        (($(now_ms) < deadline)) || return 1
        sleep 0.05
    done
}

# wait_until SECONDS WHAT COMMAND...: waits as wait_for does; after SECONDS in vain, fails saying
# that WHAT (what was waited for, as in "the accessibility bus to answer") did not come.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    wait_for "$seconds" "$@" || fail "waited $seconds s in vain for $what"
}
