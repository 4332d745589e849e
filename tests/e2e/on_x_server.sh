#!/usr/bin/env bash
# Runs a command on an X server of its own, as every real-window test, the long runs and the
# benchmark do, and takes the server down after it. The server picks its own free display number,
# never resets, and admits only clients that hold its cookie.
#
# Usage: on_x_server.sh [--screen WIDTHxHEIGHT] COMMAND [ARGUMENT...]
# Exits with the command's exit code, or 1 with a line on stderr when the server does not start.
set -euo pipefail
. "$(dirname "$0")/environment.sh"

screen=1024x768
if [ "${1:-}" = --screen ]; then
    screen=$2
    shift 2
fi
[ $# -gt 0 ] || {
    echo "usage: on_x_server.sh [--screen WIDTHxHEIGHT] COMMAND [ARGUMENT...]" >&2
    exit 2
}

work=$(mktemp -d)
x_server=
trap 'stop_x_server; rm -rf "$work"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
start_x_server "$work" "$screen" || exit 1
status=0
DISPLAY=$x_display XAUTHORITY=$x_auth "$@" || status=$?
exit "$status"
