#!/usr/bin/env bash
# Installs what is missing, then builds and tests the game: the optimised build, the Windows game
# cross-built and played under Wine, the web page played in headless Chromium, the same Linux
# build and suite inside a minimal Debian 13,
# the build under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for a
# bounded time. The long runs (ten real minutes of the animation, two hundred endings in a row on
# X11 and on sway) mostly wait, so they go on in the background beside the other builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test windows web
start=$(date +%s)

# The Windows game and the web page as players get them; the optimised Linux build checks them and
# plays them, under Wine and in headless Chromium, with the real-window tests.
cmake --preset windows
cmake --build --preset windows
cmake --preset web
cmake --build --preset web
cmake --preset release -DTESSOLVANE_WINDOWS_EXE="$PWD/build/windows/src/app/tessolvane.exe" \
    -DTESSOLVANE_WEB_SITE="$PWD/build/web/site"
cmake --build --preset release

# In a process group of its own, so that a failure further on ends it with all it started.
long_log=build/release/long-tests.log
set -m
ctest --preset release -L '^(long|endings-long)$' -j3 --verbose >"$long_log" 2>&1 &
long=$!
set +m
trap 'kill -- -"$long" 2>/dev/null || true' EXIT

ctest --preset release -LE '^(long|endings-long)$' -j2

# What only the page has: its modal dialogs and keyboard for the browser, a renamed page, what a
# screen reader is told, axe-core's rules, a hidden page's timers.
ctest --preset web -j2

# The rules' and the window layer's unit tests, cross-built and run under Wine.
cmake --preset windows-tests
cmake --build --preset windows-tests
ctest --preset windows-tests

# Debian 13 runs in a debootstrapped root, which takes root.
if [ "$(id -u)" -eq 0 ]; then
    scripts/test-debian13.sh build/release
else
    echo "test.sh: the Debian 13 run needs root; left out" >&2
fi

cmake --preset dev
cmake --build --preset dev
ctest --preset dev -j2

cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz -j2

echo "Waiting for the long runs in the background..."
status=0
wait "$long" || status=$?
trap - EXIT
cat "$long_log"
echo "scripts/test.sh took $(($(date +%s) - start)) s"
exit "$status"
