#!/bin/sh
# --record writes only a regular .scenario file: a link, a FIFO, a folder, another kind of file or
# the scenario being played are refused with a message and left as they were.
#   record_refusals.sh TRELM SCENARIO WORK_FOLDER
set -u
trelm=$1
scenario=$2
work=$3
rm -rf "$work"
mkdir -p "$work/folder.scenario"
echo "keep me" >"$work/target.txt"
ln -s "$work/target.txt" "$work/link.scenario"
mkfifo "$work/fifo.scenario"
cp "$scenario" "$work/played.scenario"
failed=0
refused() {
    # $1: the file to record into, $2: what the message must say
    out=$("$trelm" --frames 3 --headless --data-dir "$work/data" --record "$1" 2>&1)
    status=$?
    if [ "$status" -ne 2 ] || ! printf '%s' "$out" | grep -q "$2"; then
        echo "--record $1: expected status 2 and '$2', got status $status: $out"
        failed=1
    fi
}
refused "$work/link.scenario" "symbolic link"
refused "$work/fifo.scenario" "not a regular file"
refused "$work/folder.scenario" "cannot record"
refused "$work/notes.txt" "writes a .scenario file"
if [ "$(cat "$work/target.txt")" != "keep me" ]; then
    echo "the file behind the link was changed"
    failed=1
fi
out=$("$trelm" --scenario "$work/played.scenario" --record "$work/played.scenario" 2>&1)
if [ $? -ne 2 ] || ! printf '%s' "$out" | grep -q "write over the scenario being played"; then
    echo "recording over the played scenario: $out"
    failed=1
fi
if ! cmp -s "$scenario" "$work/played.scenario"; then
    echo "the played scenario was changed"
    failed=1
fi
# A plain headless session records, and its recording plays back.
if ! "$trelm" --frames 120 --headless --data-dir "$work/data" --record "$work/plain.scenario" >/dev/null 2>&1 ||
    ! "$trelm" --scenario "$work/plain.scenario" >"$work/plain.out" 2>&1; then
    echo "a plain session's recording did not play back:"
    cat "$work/plain.scenario" "$work/plain.out"
    failed=1
fi
exit $failed
