#!/usr/bin/env bash
# The long runs of the attack programs the tests run in a fast form: the game killed 1,000 times
# around a level's win, 500 runs of random player input (3 million frames), 40 cycles of the four
# scenes offscreen with the resident memory printed, the bot playing the game ten times over, and
# 20,000 hostile scenario files; then 2,000 kills spread over a level's play and win, a purchase,
# a daily claim and the garage's save, the full disk and the read-only folder under a running
# level, 50 recorded runs of random input played back, and a million frames of random input in
# each of the five scenes under AddressSanitizer and UndefinedBehaviorSanitizer. Each prints its
# figures; the script fails if any run does.
#   scripts/soak.sh [BUILD_FOLDER]     (default build/test, built by scripts/test.sh)
# TRELM_JOBS sets the processes run at once (default 4). The sanitizer runs use the build in
# TRELM_SANITIZE_BUILD (default build/sanitize, built by scripts/test.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
jobs=${TRELM_JOBS:-4}
work=$build/soak
sanitize=${TRELM_SANITIZE_BUILD:-build/sanitize}
for program in src/trelm tests/kill_matrix tests/random_input tests/scene_cycle_memory tests/scenario_fuzz tests/disk_faults; do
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
run "$build/tests/kill_matrix" --game "$build/src/trelm" --case all --scenarios tests/scenarios/folder \
    --kills 2000 --jobs "$jobs" --seed "${TRELM_SOAK_SEED:-1}" --work "$work/kill-matrix-cases"
run "$build/tests/disk_faults" --work "$work/disk-faults"
run "$build/tests/random_input" --runs 50 --frames 20000 --jobs "$jobs" --scene all --replay --seed "${TRELM_SOAK_SEED:-1}"
# 100 runs of 10,000 frames a scene.
if [ -x "$sanitize/tests/random_input" ]; then
    run env ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}" \
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
        "$sanitize/tests/random_input" --runs 500 --frames 10000 --jobs "$jobs" --scene all --seed "${TRELM_SOAK_SEED:-1}"
else
    echo "soak: $sanitize/tests/random_input is missing; build $sanitize as scripts/test.sh does" >&2
    failed=1
fi
exit $failed
