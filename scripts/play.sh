#!/usr/bin/env bash
# Builds the game (installing what it needs) and runs it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
# ccache hashes paths relative to the checkout, so a fresh clone in another folder (CI's) reuses
# what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELM_TESTS=OFF -DTRELM_BENCH=OFF >/dev/null
cmake --build build/release --target trelm
exec build/release/src/trelm "$@"
