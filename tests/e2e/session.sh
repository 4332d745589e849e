#!/usr/bin/env bash
# Runs one real-window scenario on the X server in DISPLAY under a light window manager (openbox),
# the way a player's desktop frames, focuses and closes windows.
set -euo pipefail
scenario=$1
shift
ready=$(mktemp -u)
# Openbox runs its start-up command once it manages windows; a window mapped before then is
# placed at the pointer, as it would be in a session still starting.
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 100); do
    [ -e "$ready" ] && break
    sleep 0.05
done
[ -e "$ready" ] || {
    echo "FAIL: the window manager did not start" >&2
    exit 1
}
"$scenario" "$@"
