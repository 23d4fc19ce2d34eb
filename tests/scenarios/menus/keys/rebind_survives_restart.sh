#!/bin/sh
# A rebinding survives a restart: one game moves Fire1 to F on the keys page and quits; a second
# game on the same data folder finds F there and fires with it.
#   rebind_survives_restart.sh TRELM SCENARIO_FOLDER WORK_FOLDER
set -eu
trelm=$1
scenarios=$2
work=$3
rm -rf "$work"
mkdir -p "$work/data"
"$trelm" --data-dir "$work/data" --scenario "$scenarios/rebind.scenario"
exec "$trelm" --data-dir "$work/data" --scenario "$scenarios/after_restart.scenario"
