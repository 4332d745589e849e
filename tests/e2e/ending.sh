# Waiting for a game started in the background to end. Sourced by the scripts that start one.

# Waits up to $2 seconds for background process $1 to end. Sets `ended_code` to its exit code,
# or to nothing when it is still running.
wait_for_end() {
    local _
    ended_code=
    for _ in $(seq $(($2 * 10))); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && return 0
    ended_code=0
    wait "$1" || ended_code=$?
}
