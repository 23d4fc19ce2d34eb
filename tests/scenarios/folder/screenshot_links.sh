#!/bin/sh
# A screenshot never follows a symbolic link: not one in the file's own place (it would overwrite
# what the link points at), nor one on the way to it (it would land outside the run's folder).
# A plain name still gets its picture.
#   screenshot_links.sh TRELM WORK_FOLDER
set -u
trelm=$1
work=$2
rm -rf "$work"
mkdir -p "$work/run" "$work/elsewhere"
cd "$work/run" || exit 1
fail() {
    echo "$1"
    [ -n "${2:-}" ] && cat "$2"
    exit 1
}
echo "a text file to keep" >notes.txt
ln -s notes.txt evil.png
ln -s ../elsewhere out
for shot in evil.png out/picture.png; do
    printf 'load 5\nframes 3\nscreenshot %s\n' "$shot" >shot.scenario
    "$trelm" --offscreen --scenario shot.scenario >shot.out 2>&1
    status=$?
    [ "$status" -eq 1 ] || fail "screenshot $shot ended with status $status, not 1:" shot.out
    grep -q "is a symbolic link" shot.out || fail "screenshot $shot gave no reason:" shot.out
done
[ "$(cat notes.txt)" = "a text file to keep" ] || fail "the file behind the link was overwritten"
[ -z "$(ls ../elsewhere)" ] || fail "a picture landed outside the run's folder"
printf 'load 5\nframes 3\nscreenshot plain.png\n' >shot.scenario
"$trelm" --offscreen --scenario shot.scenario >shot.out 2>&1 || fail "a plain screenshot failed:" shot.out
[ -s plain.png ] || fail "no plain.png written"
echo "screenshots: links refused, a plain file written"
