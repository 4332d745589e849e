# Waiting for an event with a deadline, sourced by the benchmark's scripts.
# shellcheck shell=bash

# Milliseconds on the clock; only differences of two of them mean anything.
now_ms() {
    local us=${EPOCHREALTIME/[.,]/}
    echo $((us / 1000))
}

# Tries COMMAND every 50 ms until it succeeds (status 0) or SECONDS have passed (status 1): a
# deadline in time, not a count of tries, which slow tries on a loaded machine would stretch.
wait_for() {
    local seconds=$1 deadline
    shift
    deadline=$(($(now_ms) + seconds * 1000))
    until "$@"; do
        (($(now_ms) < deadline)) || return 1
        sleep 0.05
    done
}
