#!/usr/bin/env bash
# Checks that includes follow the layer table, then builds and runs the whole test suite twice:
# a normal build (build/test), then one with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/sanitize; the tests that only run CMake scripts stay in the first); then the OpenGL ES build (build/gles), of which only the drawing tests run (the
# rest of the game does not change with the GL); then the audio tests alone under ThreadSanitizer
# (build/tsan), since the mixer is the one piece that runs on a second thread (SDL's audio thread). Installs what it needs first. TRELM_JOBS sets the
# parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
# ccache hashes paths relative to the checkout, so a fresh clone in another folder (CI's) reuses
# what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
jobs=${TRELM_JOBS:-$(nproc)}

cmake -P scripts/check-layers.cmake

# Tests need no debugger's tables, and full debug information costs a third of the compile time;
# the sanitizer build keeps line tables so its reports name files and lines.
fast_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG")
# Every tree compiles its files in unity batches (TRELM_UNITY), which halves a cold build. build/test
# is also the inner loop's tree: it is given unity only when first configured (a fresh clone, CI), so
# a tree set to -DTRELM_UNITY=OFF for one-file rebuilds keeps that. TRELM_UNITY=ON|OFF sets all four.
unity() {
  if [ -n "${TRELM_UNITY:-}" ]; then
    echo "-DTRELM_UNITY=$TRELM_UNITY"
  elif [ "$1" != build/test ] || [ ! -f "$1/CMakeCache.txt" ]; then
    echo "-DTRELM_UNITY=ON"
  fi
}

cmake -S . -B build/test -G Ninja "${fast_flags[@]}" $(unity build/test) >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs")

cmake -S . -B build/sanitize -G Ninja $(unity build/sanitize) -DCMAKE_BUILD_TYPE=Debug -DTRELM_SANITIZE=ON -DTRELM_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --output-on-failure -j "$jobs" -LE scripts)

cmake -S . -B build/gles -G Ninja "${fast_flags[@]}" $(unity build/gles) -DTRELM_GLES=ON -DTRELM_BENCH=OFF >/dev/null
cmake --build build/gles -j "$jobs" --target gl_tests
(cd build/gles && ctest --output-on-failure -j "$jobs" -L gl)

cmake -S . -B build/tsan -G Ninja $(unity build/tsan) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELM_TSAN=ON -DTRELM_BENCH=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target audio_tests
(cd build/tsan && \
  TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:${TSAN_OPTIONS:-}" \
  tests/audio_tests)
