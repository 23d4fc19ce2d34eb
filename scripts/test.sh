#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a normal build, then one with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the OpenGL ES build, of which only the drawing tests run (the
# rest of the game does not change with the GL). Installs what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs")

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELM_SANITIZE=ON -DTRELM_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" >/dev/null
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --output-on-failure -j "$jobs")

cmake -S . -B build/gles -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELM_GLES=ON -DTRELM_BENCH=OFF >/dev/null
cmake --build build/gles -j "$jobs" --target gl_tests
(cd build/gles && ctest --output-on-failure -j "$jobs" -L gl)
