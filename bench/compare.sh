#!/usr/bin/env bash
# Runs the program and the plain C version on the same numbers, checks that they write
# the same bytes, and counts the instructions of each whole run with callgrind (counts,
# unlike times, do not drift with the machine's load). Fails when the program needs
# more than GOAL times the C version's instructions.
#
#   bench/compare.sh PROGRAM REFERENCE NUMBERS
set -euo pipefail
program=$1 reference=$2 numbers=$3
GOAL=0.40

if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed: not measured"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$program" <"$numbers" >"$work/program.out"
"$reference" <"$numbers" >"$work/reference.out"
if ! cmp -s "$work/program.out" "$work/reference.out"; then
    echo "the outputs differ:"
    diff "$work/program.out" "$work/reference.out" | head -20
    exit 1
fi
echo "output: identical, $(wc -c <"$work/program.out") bytes"

instructions() { # the instructions of one whole run
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" <"$numbers" \
        2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
ours=$(instructions "$program")
theirs=$(instructions "$reference")
awk -v ours="$ours" -v theirs="$theirs" -v goal="$GOAL" 'BEGIN {
    ratio = ours / theirs
    printf "instructions: program %d, C version %d, ratio %.3f (goal at most %.2f)\n",
        ours, theirs, ratio, goal
    exit !(ratio <= goal)
}'
