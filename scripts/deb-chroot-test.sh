#!/usr/bin/env bash
# Installs the Debian package in a fresh Debian 12 system and plays a level there with the
# installed game, so a dependency the package forgot shows up as a failure here rather than on a
# player's machine. The system is made with debootstrap (minbase) in a folder and entered with
# chroot; the package comes in through apt, which fetches what its Depends name.
#
# Usage, as root: scripts/deb-chroot-test.sh [PACKAGE.deb] [FOLDER]
#   PACKAGE.deb  default: the newest build/release/trelm_*_amd64.deb (cpack -G DEB in build/release)
#   FOLDER       the chroot, kept between runs so only the first one downloads a base system
#                (default: build/deb-chroot; delete it for a clean start)
# MIRROR sets the Debian mirror (default https://deb.debian.org/debian).
set -euo pipefail
cd "$(dirname "$0")/.."

deb=${1:-$(ls -t build/release/trelm_*_amd64.deb 2>/dev/null | head -n 1)}
root=${2:-build/deb-chroot}
mirror=${MIRROR:-http://deb.debian.org/debian}
scenario=tests/scenarios/level/kills_win.scenario
drawn=tests/scenarios/offscreen/look.scenario

if [ "$(id -u)" -ne 0 ]; then
  echo "$0: debootstrap and chroot need root" >&2
  exit 1
fi
if [ -z "$deb" ] || [ ! -f "$deb" ]; then
  echo "$0: no package found; build one with: cmake --build build/release && (cd build/release && cpack -G DEB)" >&2
  exit 1
fi
command -v debootstrap >/dev/null || { echo "$0: needs debootstrap (apt-get install -y debootstrap)" >&2; exit 1; }

if [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "== making a Debian 12 base system in $root"
  rm -rf "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi

# Only what apt inside needs; taken down again however the run ends.
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
for fs in proc sys dev; do
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"

inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }

# A fresh start each run: the game removed, its dependencies left to apt.
inside apt-get remove -y -q trelm >/dev/null 2>&1 || true
mkdir -p "$root/tmp/trelm-test"
cp "$deb" "$root/tmp/trelm-test/trelm.deb"
cp "$scenario" "$root/tmp/trelm-test/level.scenario"
cp "$drawn" "$root/tmp/trelm-test/look.scenario"

echo "== installing $(basename "$deb")"
inside apt-get update -q
inside apt-get install -y -q --no-install-recommends /tmp/trelm-test/trelm.deb

echo "== the installed game"
inside dpkg -L trelm
inside /usr/bin/trelm --version
rm -rf "$root/tmp/trelm-test/home" && mkdir -p "$root/tmp/trelm-test/home" "$root/tmp/trelm-test/cwd"
echo "== playing $(basename "$scenario") with the installed game"
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/tmp/trelm-test/home \
  sh -c 'cd /tmp/trelm-test/cwd && /usr/bin/trelm --scenario /tmp/trelm-test/level.scenario'
# Drawn too, offscreen, so the GL and EGL drivers the package pulls in are shown to work.
echo "== drawing $(basename "$drawn") offscreen with the installed game"
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/tmp/trelm-test/home \
  sh -c 'cd /tmp/trelm-test/cwd && /usr/bin/trelm --offscreen --scenario /tmp/trelm-test/look.scenario'
echo "== the package installs and plays on a fresh Debian 12"
