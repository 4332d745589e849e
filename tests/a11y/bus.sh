#!/usr/bin/env bash
# Switches accessibility on in the private session bus it runs in (dbus-run-session), the way a
# screen reader switches it on, then runs the command given: the accessibility bus is started
# and org.a11y.Status IsEnabled and ScreenReaderEnabled are set true.
set -euo pipefail
# The game and the screen reader meet on this bus's accessibility bus alone, whatever desktop the
# caller runs in (the driver that runs this has made the X session its own already).
unset AT_SPI_BUS_ADDRESS
launcher_program=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher_program" ] || {
    echo "FAIL: $launcher_program is missing (Debian package at-spi2-core)" >&2
    exit 1
}
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || {
    echo "FAIL: no session bus; run this inside dbus-run-session" >&2
    exit 1
}

"$launcher_program" --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true; wait "$launcher" 2>/dev/null || true' EXIT

bus_call() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "$@" >/dev/null 2>&1
}
for _ in $(seq 100); do
    bus_call org.a11y.Bus.GetAddress && break
    sleep 0.1
done
bus_call org.a11y.Bus.GetAddress || {
    echo "FAIL: the accessibility bus did not start" >&2
    exit 1
}
for property in IsEnabled ScreenReaderEnabled; do
    bus_call org.freedesktop.DBus.Properties.Set string:org.a11y.Status "string:$property" \
        variant:boolean:true || {
        echo "FAIL: could not set org.a11y.Status $property" >&2
        exit 1
    }
done

"$@"
