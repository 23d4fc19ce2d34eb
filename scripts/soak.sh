#!/usr/bin/env bash
# The long runs of the attack programs the tests run in a fast form: the game killed 1,000 times
# around a level's win, 500 runs of random player input (3 million frames), 40 cycles of the four
# scenes offscreen with the resident memory printed, the bot playing the game ten times over, and
# 20,000 hostile scenario files. Each
# prints its figures; the script fails if any run does.
#   scripts/soak.sh [BUILD_FOLDER]     (default build/test, built by scripts/test.sh)
# TRELM_JOBS sets the processes run at once (default 4).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
jobs=${TRELM_JOBS:-4}
work=$build/soak
for program in src/trelm tests/kill_matrix tests/random_input tests/scene_cycle_memory tests/scenario_fuzz; do
    if [ ! -x "$build/$program" ]; then
        echo "soak: $build/$program is missing; build $build first (scripts/test.sh)" >&2
        exit 2
    fi
done
mkdir -p "$work"
failed=0
run() {
    echo "== $*"
    local start=$SECONDS
    if ! "$@"; then
        echo "== FAILED: $1"
        failed=1
    fi
    echo "== $((SECONDS - start)) s"
}
run "$build/tests/kill_matrix" --game "$build/src/trelm" --scenario tests/scenarios/folder/win_then_wait.scenario \
    --kills 1000 --jobs "$jobs" --seed "${TRELM_SOAK_SEED:-1}" --work "$work/kill-matrix"
run "$build/tests/random_input" --runs 500 --frames 6000 --jobs "$jobs" --seed "${TRELM_SOAK_SEED:-1}"
run env ASAN_OPTIONS=detect_leaks=0 "$build/tests/scene_cycle_memory" --cycles 40 --max-growth-mib 8
# The bot plays all 20 levels ten times in one process: every scene load must find what the first
# run's did, and the resident memory must stay within 1 MiB of the first run's.
run "$build/src/trelm" --autoplay --headless --repeat 10 --seed "${TRELM_SOAK_SEED:-1}"
run "$build/tests/scenario_fuzz" --files 20000 --jobs "$jobs" --seed "${TRELM_SOAK_SEED:-1}" \
    --corpus tests/scenarios --work "$work/scenario-fuzz"
exit $failed
