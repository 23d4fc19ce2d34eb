#!/usr/bin/env bash
# Merges the texts a build extracted (BUILD/po/trelm.pot) into every po/LANG.po: new texts come
# in untranslated, texts the code dropped go obsolete. Translate the new ones, then rebuild.
# Usage: scripts/update-catalogues.sh [BUILD_DIR]   (default build/test)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pot="${1:-$root/build/test}/po/trelm.pot"
[ -f "$pot" ] || { echo "no $pot: build first" >&2; exit 1; }
for po in "$root"/po/*.po; do
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap "$po" "$pot"
  echo "updated ${po#$root/}"
done
