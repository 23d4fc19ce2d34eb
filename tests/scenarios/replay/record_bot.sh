#!/bin/sh
# The bot's level 1, recorded, plays back to the same end: the recording's expect block (coins,
# level lock, scene, the player's place) must hold when it is played, and it must show the win.
#   record_bot.sh TRELM WORK_FOLDER
set -u
trelm=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
if ! "$trelm" --autoplay --levels 1 --record "$work/bot.scenario" >"$work/record.out" 2>&1; then
    echo "the bot's level 1 was not won, or not recorded:"
    cat "$work/record.out"
    exit 1
fi
for what in "^seed " "^feed ui " "^feed axis " "^expect store.int:LevelLock == 2$" "^expect scene == 4$"; do
    if ! grep -q "$what" "$work/bot.scenario"; then
        echo "the recording has no line matching '$what':"
        tail -40 "$work/bot.scenario"
        exit 1
    fi
done
exec "$trelm" --scenario "$work/bot.scenario"
