#!/usr/bin/env bash
# Cross-builds the game and its tests for 64-bit ARM (the phones' processor) with Debian's
# aarch64-linux-gnu toolchain and arm64 multiarch libraries, then runs the headless tests and
# three level scenarios under qemu-user. The drawing tests stay out: Mesa's software rasteriser
# under an emulator takes minutes a frame. Installs what it needs first (adding the arm64
# architecture to dpkg). Not part of the test command: it takes a long time (see the README).
# TRELM_JOBS sets the parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${TRELM_JOBS:-$(nproc)}
start=$(date +%s)

host=(crossbuild-essential-arm64 qemu-user cmake ninja-build pkg-config libglm-dev libtweeny-dev fonts-dejavu-core)
target=(libsdl2-dev libgl-dev libopengl-dev libegl-dev libgles-dev libbullet-dev libsqlite3-dev libstb-dev
        libgtest-dev libgmock-dev libgl1-mesa-dri libegl-mesa0)
missing=()
# With a second architecture a package may be listed once for each; one installed is enough.
installed() { dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -qx 'install ok installed'; }
for p in "${host[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${target[@]}"; do installed "$p:arm64" || missing+=("$p:arm64"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing Debian packages: ${missing[*]}"
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "These packages are missing and this user cannot install them. As root, run:" >&2
    echo "  dpkg --add-architecture arm64 && apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  dpkg --print-foreign-architectures | grep -qx arm64 || "${sudo[@]}" dpkg --add-architecture arm64
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi

cmake -S . -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DTRELM_BENCH=OFF >/dev/null
cmake --build build/arm64 -j "$jobs"
file build/arm64/src/trelm | grep -q 'ARM aarch64' || { echo "build/arm64/src/trelm is not an ARM64 program" >&2; exit 1; }
built=$(date +%s)

# The test suites without the drawing ones; CTest runs each through qemu-aarch64 (the toolchain's
# emulator). The shell-wrapped command-line checks would start the ARM program without it.
(cd build/arm64 && SDL_AUDIODRIVER=dummy ctest --output-on-failure -j "$jobs" -LE gl -E '^(window|cli|scenario|layers)\.')

# Three levels played through to their end, as on the desktop.
for s in kills_win real_shots_win idle_dies_level20; do
  echo "== scenario level/$s under qemu-aarch64"
  qemu-aarch64 build/arm64/src/trelm --scenario "tests/scenarios/level/$s.scenario"
done
done_at=$(date +%s)
echo "arm64: built in $((built - start)) s, tested in $((done_at - built)) s, $((done_at - start)) s in all"
