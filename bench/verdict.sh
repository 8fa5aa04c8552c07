#!/usr/bin/env bash
# Runs the program's heap sort and std::priority_queue at n = 1000 in one benchmark run,
# on the pool of distinct inputs, and fails when the heap sort's median time is above
# the priority queue's. Prints the ratio of the medians.
#
#   bench/verdict.sh HEAPSORT_BENCH
set -euo pipefail
bench=$1

"$bench" --benchmark_filter='^BM_(heapsort|priority_queue)/1000$' \
    --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '
        $1 == "\"BM_heapsort/1000_median\"" { ours = $3 }
        $1 == "\"BM_priority_queue/1000_median\"" { theirs = $3 }
        END {
            if (ours == "" || theirs == "") { print "no medians in the benchmark output"; exit 1 }
            printf "n = 1000, median ns: heapsort %.0f, priority_queue %.0f, ratio %.3f (at most 1)\n",
                ours, theirs, ours / theirs
            exit !(ours <= theirs)
        }'
