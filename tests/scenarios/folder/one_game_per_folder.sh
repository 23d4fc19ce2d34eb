#!/bin/sh
# One game per data folder: while a game holds the folder, a second one (played or a scenario)
# says the game is already running, naming the folder, and exits with status 1, touching nothing;
# a run with its store in memory still plays; once the first game is killed, the folder is free.
#   one_game_per_folder.sh TRELM SCENARIO_FOLDER WORK_FOLDER
set -u
trelm=$1
scenarios=$2
work=$3
rm -rf "$work"
mkdir -p "$work/data"
data="$work/data"
fail() {
    echo "$1"
    [ -n "${2:-}" ] && cat "$2"
    kill -9 "$first" 2>/dev/null
    exit 1
}
"$trelm" --data-dir "$data" --scenario "$scenarios/hold.scenario" >"$work/first.out" 2>&1 &
first=$!
i=0
while ! grep -qx holding "$work/first.out" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 600 ] || ! kill -0 "$first" 2>/dev/null; then fail "the first game never started:" "$work/first.out"; fi
    sleep 0.05
done

"$trelm" --headless --frames 30 --data-dir "$data" >"$work/second.out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a second game on the folder ended with status $status, not 1:" "$work/second.out"
grep -q "trelm: the game is already running with the data folder $data" "$work/second.out" ||
    fail "the second game did not say the game is already running with $data:" "$work/second.out"

"$trelm" --data-dir "$data" --scenario "$scenarios/coins_kept.scenario" >"$work/scenario.out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a scenario on the held folder ended with status $status, not 1:" "$work/scenario.out"
grep -q "already running with the data folder $data" "$work/scenario.out" ||
    fail "the scenario did not say the game is already running:" "$work/scenario.out"

"$trelm" --scenario "$scenarios/in_memory.scenario" >"$work/memory.out" 2>&1 ||
    fail "a run with the store in memory did not play beside the first game:" "$work/memory.out"

kill -9 "$first"
wait "$first" 2>/dev/null
"$trelm" --data-dir "$data" --scenario "$scenarios/coins_kept.scenario" >"$work/after.out" 2>&1 ||
    fail "once the first game was gone, a game on its folder did not find its coins:" "$work/after.out"
echo "one game per folder: held, refused with status 1, free again after the holder died"
