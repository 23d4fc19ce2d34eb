#!/bin/sh
# A session recorded while a scenario drives it plays back to the same end: the recording's own
# expect block (coins, level lock, scene, the player's place) must hold when it is played, and the
# recording must have a line matching each PATTERN.
#   record_replay.sh TRELM SCENARIO WORK_FOLDER PATTERN...
set -u
trelm=$1
scenario=$2
work=$3
shift 3
rm -rf "$work"
mkdir -p "$work"
if ! "$trelm" --scenario "$scenario" --record "$work/session.scenario" >"$work/record.out" 2>&1; then
    echo "the session to record failed:"
    cat "$work/record.out"
    exit 1
fi
for what in "^seed " "^frametime " "^today " "^store clear" "^expect store.int:Coins " "$@"; do
    if ! grep -q "$what" "$work/session.scenario"; then
        echo "the recording has no line matching '$what':"
        cat "$work/session.scenario"
        exit 1
    fi
done
exec "$trelm" --scenario "$work/session.scenario"
