#!/usr/bin/env bash
# Runs the program's heap sort, without and with the record a page needs, and
# std::priority_queue at n = 1000 in one benchmark run, on the pool of distinct inputs,
# and fails when either heap sort's median time is above the priority queue's: a ratio
# within one run, which a busy machine moves far less than a time. Prints the ratios.
#
#   bench/verdict.sh HEAPSORT_BENCH
set -euo pipefail
bench=$1

"$bench" --benchmark_filter='^BM_(heapsort|heapsort_page|priority_queue)/1000$' \
    --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '
        $1 == "\"BM_heapsort/1000_median\"" { ours = $3 }
        $1 == "\"BM_heapsort_page/1000_median\"" { page = $3 }
        $1 == "\"BM_priority_queue/1000_median\"" { theirs = $3 }
        END {
            if (ours == "" || page == "" || theirs == "") {
                print "no medians in the benchmark output"
                exit 1
            }
            printf "n = 1000, median ns: heapsort %.0f, with a page %.0f, priority_queue %.0f\n",
                ours, page, theirs
            printf "ratios to priority_queue (at most 1): %.3f, with a page %.3f\n",
                ours / theirs, page / theirs
            exit !(ours <= theirs && page <= theirs)
        }'
