#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/src/app/tessolvane ]; then
    exec build/release/src/app/tessolvane
fi
echo "play: the puzzle rules are built; the game has no windows yet"
