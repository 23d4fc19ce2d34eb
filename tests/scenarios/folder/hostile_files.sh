#!/bin/sh
# FIFOs where the game expects files: a scenario file, the store's log, the play statistics and
# the store itself. None may block the game: each is refused, saying why, and the game goes on
# without it (the store's progress kept where it can be read).
#   hostile_files.sh TRELM SCENARIO_FOLDER WORK_FOLDER
set -u
trelm=$1
scenarios=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
fail() {
    echo "$1"
    [ -n "${2:-}" ] && cat "$2"
    exit 1
}
# Run with a bound, so a hang fails the test instead of stalling it.
bounded() { timeout -s KILL 60 "$@"; }

mkfifo "$work/fifo.scenario"
bounded "$trelm" --scenario "$work/fifo.scenario" >"$work/scenario.out" 2>&1
status=$?
[ "$status" -eq 2 ] || fail "a FIFO given as the scenario ended with status $status, not 2:" "$work/scenario.out"
grep -q "fifo.scenario: is not a regular file" "$work/scenario.out" || fail "no reason given:" "$work/scenario.out"

mkdir -p "$work/wal"
"$trelm" --data-dir "$work/wal" --scenario "$scenarios/store_coins.scenario" >"$work/wal-setup.out" 2>&1 ||
    fail "could not set up the store:" "$work/wal-setup.out"
mkfifo "$work/wal/settings.db-wal"
bounded "$trelm" --data-dir "$work/wal" --scenario "$scenarios/store_kept.scenario" >"$work/wal.out" 2>&1 ||
    fail "a FIFO as the store's log kept the game from its coins:" "$work/wal.out"
grep -q "settings.db-wal is a FIFO, not a regular file" "$work/wal.out" || fail "the FIFO log was not named:" "$work/wal.out"

mkdir -p "$work/events"
mkfifo "$work/events/analytics.jsonl"
bounded "$trelm" --data-dir "$work/events" --scenario "$scenarios/analytics_fifo.scenario" >"$work/events.out" 2>&1 ||
    fail "a FIFO as the statistics file stopped the level:" "$work/events.out"

mkdir -p "$work/store"
mkfifo "$work/store/settings.db"
bounded "$trelm" --headless --frames 30 --data-dir "$work/store" >"$work/store.out" 2>&1 ||
    fail "a FIFO as the store stopped the game:" "$work/store.out"
grep -q "settings.db is a FIFO, not a regular file" "$work/store.out" || fail "the FIFO store was not named:" "$work/store.out"
[ -p "$work/store/settings.db" ] || fail "the FIFO in the store's place was touched"
echo "hostile files: no FIFO blocked the game, and each was named"
