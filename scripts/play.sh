#!/usr/bin/env bash
# Builds the game (installing what it needs) and runs it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELM_TESTS=OFF -DTRELM_BENCH=OFF >/dev/null
cmake --build build/release --target trelm
exec build/release/src/trelm "$@"
