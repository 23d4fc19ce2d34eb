#!/bin/sh
# A purchase survives the process being killed with SIGKILL right after it: one game buys a
# vehicle and is killed while it waits; a second game on the same data folder checks it is owned.
#   purchase_survives_kill.sh TRELM SCENARIO_FOLDER WORK_FOLDER
set -u
trelm=$1
scenarios=$2
work=$3
rm -rf "$work"
mkdir -p "$work/data"
out="$work/buy.out"
"$trelm" --data-dir "$work/data" --scenario "$scenarios/buy.scenario" >"$out" 2>&1 &
pid=$!
i=0
while ! grep -qx bought "$out" 2>/dev/null; do
    i=$((i + 1))
    if [ "$i" -gt 600 ] || ! kill -0 "$pid" 2>/dev/null; then
        echo "the purchase never happened:"
        cat "$out"
        kill -9 "$pid" 2>/dev/null
        exit 1
    fi
    sleep 0.05
done
kill -9 "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 137 ]; then
    echo "the buying game ended by itself (status $status) instead of being killed:"
    cat "$out"
    exit 1
fi
exec "$trelm" --data-dir "$work/data" --scenario "$scenarios/owned.scenario"
