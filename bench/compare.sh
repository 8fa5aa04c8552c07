#!/usr/bin/env bash
# Whole runs of the program against the plain C version (bench/reference.c: scanf,
# qsort, printf) on three inputs: 10 numbers, the 1000 in NUMBERS, and 10 MB of blanks
# followed by "5 0". For each it checks that both write the same bytes, counts the
# instructions of a run with callgrind (counts, unlike times, do not drift with the
# machine's load), and takes the median minor page faults and wall time of PAIRS runs
# of each, interleaved (program, C, program, C...) by the helper bench/pairs.c.
#
# It fails when the outputs differ or an instruction goal below is missed; faults and
# times are reported only. It skips where valgrind is not installed.
#
#   bench/compare.sh PROGRAM REFERENCE NUMBERS PAIRS_HELPER
set -euo pipefail

# The goals: the program's instructions for a whole run.
GOAL_TEN=0.90      # 10 numbers: at most this times the C version's
GOAL_THOUSAND=0.30 # 1000 numbers: at most this times the C version's
GOAL_BLANKS=15     # 10 MB of blanks, then "5 0": at most this many a byte of input

PAIRS=${HEAPSORT_PAIRS:-101} # interleaved pairs timed for each input

program=$1 reference=$2 numbers=$3 pairs=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The inputs: the first 10 of the numbers, all 1000, and the blanks (10,000,000 bytes:
# lines of 78 spaces and a tab).
{
    head -n 10 "$numbers"
    echo 0
} >"$work/ten"
cp "$numbers" "$work/thousand"
{
    yes "$(printf '%78s\t' '')" | head -n 125000 || true
    echo '5 0'
} >"$work/blanks"
inputs=(ten thousand blanks)
declare -A name=([ten]="10 numbers" [thousand]="1000 numbers" [blanks]="10 MB of blanks")

for input in "${inputs[@]}"; do
    for side in program reference; do
        status=0
        "${!side}" <"$work/$input" >"$work/$input.$side" || status=$?
        if [ $status -ne 0 ]; then
            echo "${name[$input]}: the $side exited with $status"
            exit 1
        fi
    done
    if ! cmp -s "$work/$input.program" "$work/$input.reference"; then
        # A listing is one long line: show the bytes around the first difference.
        at=$(cmp "$work/$input.program" "$work/$input.reference" 2>&1 |
            sed -n 's/.* byte \([0-9]*\).*/\1/p' || true)
        echo "${name[$input]}: the outputs differ at byte ${at:-?}; the bytes around it:"
        for side in program reference; do
            printf '  %-9s %s\n' "$side" "$(tail -c +$((${at:-1} > 40 ? ${at:-1} - 40 : 1)) \
                "$work/$input.$side" | head -c 80 | sed -z 's/\n/\\n/g')"
        done
        exit 1
    fi
    echo "${name[$input]}: output identical, $(wc -c <"$work/$input.program") bytes"
done

if ! command -v valgrind >/dev/null; then
    echo "valgrind is not installed: not measured"
    exit 77
fi

# The instructions of one whole run of $1 on input $2, into $work/$2.$3.instructions.
count() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --log-file="$work/$2.$3.log" \
        "$1" <"$work/$2" >/dev/null 2>&1 || true
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/$2.$3.log" >"$work/$2.$3.instructions"
}
# Counts do not depend on the load: the two of an input run side by side.
for input in "${inputs[@]}"; do
    count "$program" "$input" program &
    count "$reference" "$input" reference &
    wait
    for side in program reference; do
        if [ ! -s "$work/$input.$side.instructions" ]; then
            echo "${name[$input]}: callgrind counted nothing for the $side:"
            cat "$work/$input.$side.log"
            exit 1
        fi
    done
done
# Times do: one run at a time.
for input in "${inputs[@]}"; do
    "$pairs" "$PAIRS" "$work/$input" "$program" "$reference" >"$work/$input.pairs"
done

# One row for each input, tab-separated: key, name, bytes, instructions of the program
# and of C, then the helper's figures: time of each, time ratio, faults of each.
for input in "${inputs[@]}"; do
    printf '%s\t' "$input" "${name[$input]}" "$(wc -c <"$work/$input")" \
        "$(cat "$work/$input.program.instructions")" "$(cat "$work/$input.reference.instructions")"
    awk '{ printf "%s%s", $2, NR < 5 ? "\t" : "\n" }' "$work/$input.pairs"
done | awk -F'\t' -v ten="$GOAL_TEN" -v thousand="$GOAL_THOUSAND" -v blanks="$GOAL_BLANKS" \
    -v pairs="$PAIRS" '
    function grouped(n,    s) { # 1234567 -> 1,234,567
        s = sprintf("%d", n)
        while (s ~ /[0-9][0-9][0-9][0-9]/)
            sub(/[0-9][0-9][0-9]($|,)/, ",&", s)
        return s
    }
    function verdict(met) {
        missed += !met
        return met ? "met" : "MISSED"
    }
    BEGIN {
        printf "\nWhole runs, program against C. Instructions: callgrind, one run each. Minor\n"
        printf "faults and wall time: medians of %d interleaved pairs; the time ratio is the\n", pairs
        printf "median of the pairs%s ratios.\n\n", "\047"
        print "| input | instructions: program | C | ratio | goal | minor faults: program | C | wall time: program | C | ratio |"
        print "| --- | ---: | ---: | ---: | --- | ---: | ---: | ---: | ---: | ---: |"
    }
    {
        ratio = $4 / $5
        if ($1 == "blanks") {
            goal = sprintf("%.1f a byte (C %.1f), at most %g: %s", $4 / $3, $5 / $3, blanks,
                           verdict($4 / $3 <= blanks))
        } else {
            limit = $1 == "ten" ? ten : thousand
            goal = sprintf("at most %.2f: %s", limit, verdict(ratio <= limit))
        }
        printf "| %s | %s | %s | %.3f | %s | %d | %d | %.2f ms | %.2f ms | %.2f |\n",
            $2, grouped($4), grouped($5), ratio, goal, $9, $10, $6 / 1e6, $7 / 1e6, $8
    }
    END {
        print ""
        if (missed) print missed " instruction goal(s) missed"
        else print "every instruction goal met"
        exit missed != 0
    }'
