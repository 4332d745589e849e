#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
cmake --preset release
cmake --build --preset release
ctest --preset release
