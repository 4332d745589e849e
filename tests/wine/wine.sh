#!/usr/bin/env bash
# Runs a Windows program under Wine in the tests' own Wine prefix, made here the first time, and
# gives its exit code. Programs that make windows need an X display (DISPLAY); the real-window
# driver gives them one of their own (tests/e2e/play.py --desktop x11 --run tests/wine/wine.sh ...).
#
# Usage: wine.sh PROGRAM.exe [ARGUMENT...]
#        wine.sh --make-prefix       makes the prefix, if it is not there yet, and no more
# With TESSOLVANE_WINE_UNMANAGED=1 a prefix is made whose windows Wine keeps from any window
# manager, activating and focusing them itself, as Windows does: the unit tests' own prefix, so
# that what they check of activation does not wait on a window manager's timing.
# The prefix is TESSOLVANE_WINEPREFIX, by default build/wine-prefix in the source tree. It is made
# once and counts only once its marker of completeness is written: a prefix left half made by an
# interrupted run is made anew. One program runs in the prefix at a time, under a lock, and Wine's
# server is stopped when it has ended: a server serves one display, and the next program may be
# given another; nothing of Wine outlives the run.
set -euo pipefail

[ $# -gt 0 ] || {
    echo "usage: wine.sh PROGRAM.exe [ARGUMENT...] | --make-prefix" >&2
    exit 2
}
for tool in wine wineboot wineserver; do
    command -v "$tool" >/dev/null || {
        echo "wine.sh: $tool is missing (scripts/install-deps.sh test installs it)" >&2
        exit 2
    }
done

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
export WINEPREFIX=${TESSOLVANE_WINEPREFIX:-$source_dir/build/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine's .NET and HTML engines are neither installed nor wanted; without this, making the prefix
# asks for them in a window.
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9

make_prefix() {
    if [ ! -e "$WINEPREFIX/.tessolvane-complete" ]; then
        rm -rf "$WINEPREFIX"
        # The prefix is made without a display, so no window of Wine's own can wait for a click.
        if ! DISPLAY= wineboot --init >"$WINEPREFIX.log" 2>&1 9>&- || ! wineserver --wait; then
            echo "wine.sh: making the Wine prefix $WINEPREFIX failed:" >&2
            tail -20 "$WINEPREFIX.log" >&2
            exit 1
        fi
        # A program that crashes ends with its code instead of waiting in Wine's crash dialog.
        DISPLAY= wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD \
            /d 0 /f >>"$WINEPREFIX.log" 2>&1 9>&-
        if [ "${TESSOLVANE_WINE_UNMANAGED:-}" = 1 ]; then
            DISPLAY= wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N \
                /f >>"$WINEPREFIX.log" 2>&1 9>&-
        fi
        wineserver --wait
        touch "$WINEPREFIX/.tessolvane-complete"
    fi
}
make_prefix
[ "$1" != --make-prefix ] || exit 0

status=0
# The lock is not handed on to the program and what it starts.
wine "$@" 9>&- || status=$?
wineserver --kill 2>/dev/null || true
wineserver --wait 2>/dev/null || true
exit "$status"
