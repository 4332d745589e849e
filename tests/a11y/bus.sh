#!/usr/bin/env bash
# Switches accessibility on in the private session bus it runs in (dbus-run-session), the way a
# screen reader switches it on, then runs the command given: the accessibility bus is started
# and org.a11y.Status IsEnabled and ScreenReaderEnabled are set true.
set -euo pipefail
# shellcheck source=scripts/common.sh
. "$(dirname "$0")/../../scripts/common.sh"
# The game and the screen reader meet on this bus's accessibility bus alone, whatever desktop the
# caller runs in (the driver that runs this has made the X session its own already).
unset AT_SPI_BUS_ADDRESS
launcher_program=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher_program" ] || fail "$launcher_program is missing (Debian package at-spi2-core)"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus; run this inside dbus-run-session"

"$launcher_program" --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true; wait "$launcher" 2>/dev/null || true' EXIT

bus_call() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" >/dev/null 2>&1
}
wait_until 10 "the accessibility bus to start" bus_call org.a11y.Bus.GetAddress
for property in IsEnabled ScreenReaderEnabled; do
    bus_call org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$property" \
        variant:boolean:true || fail "could not set org.a11y.Status $property"
done

"$@"
