#!/usr/bin/env bash
# Installs the Debian packages a task needs when any is missing: as root directly, otherwise
# through sudo when it is there; else prints the one install line and stops.
# Usage: scripts/deps.sh play|test
set -euo pipefail

build=(build-essential cmake ninja-build pkg-config ccache libsdl2-dev libgl-dev libopengl-dev libegl-dev
       libgles-dev libgl1-mesa-dri libegl-mesa0 libbullet-dev libsqlite3-dev libglm-dev libtweeny-dev
       libstb-dev libtomlplusplus-dev fonts-dejavu-core help2man gettext)
test=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth desktop-file-utils appstream mold)

case "${1:-}" in
  play) wanted=("${build[@]}") ;;
  test) wanted=("${build[@]}" "${test[@]}") ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  # Once a second architecture is added (scripts/test-arm64.sh) a package may be listed for each.
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -qx 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -q
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
else
  echo "These packages are missing and this user cannot install them. As root, run:" >&2
  echo "  apt-get install -y ${missing[*]}" >&2
  exit 1
fi
