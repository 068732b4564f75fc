#!/usr/bin/env bash
# The largest listing: 300 real element sets over 31 days to a file. Prints
# the wall time, the PropagateSatellite calls and the time per call that
# bench_propagator measures, and how the whole run compares with the calls
# alone (the scan, the rows and the output should add almost nothing).
# Usage: bench/listing_run.sh BUILD_DIR
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
data="$here/../tests/data/real_tle.txt"
for program in "$build/bench/bench_listing" "$build/bench/bench_propagator" "$build/tav-list"; do
    [[ -x $program ]] || { echo "listing_run.sh: $program not built" >&2; exit 1; }
done

# The value of column $2 in the median row of CSV benchmark output $1.
column() {
    awk -F, -v want="$2" '
        NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); if ($i == want) c = i } }
        NR > 1 && $1 ~ /_median"?$/ { print $c; exit }' <<<"$1"
}

# Medians of five, so that a busy machine does not decide the figures.
repeat=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv)
listing=$("$build/bench/bench_listing" "${repeat[@]}" 2>/dev/null)
per_call=$("$build/bench/bench_propagator" --benchmark_filter='^BM_RealSets$' "${repeat[@]}" \
           2>/dev/null)
run_ms=$(column "$listing" real_time)
calls=$(column "$listing" propagations)
call_ns=$(column "$per_call" real_time)

# The same listing through the batch program, as a user would run it.
out=$(mktemp /tmp/tav-bench-XXXXXX)
trap 'rm -f "$out"' EXIT
start=$(date +%s%N)
"$build/tav-list" --start "20-01-2018 00:00:00" --days 31 --qth 8.9/51.9 --utc -o "$out" "$data"
end=$(date +%s%N)
cli_ms=$(( (end - start) / 1000000 ))

bytes=$(wc -c <"$out")
awk -v run="$run_ms" -v calls="$calls" -v ns="$call_ns" -v cli="$cli_ms" -v bytes="$bytes" 'BEGIN {
    alone = calls * ns / 1e6
    printf "31-day file listing of 300 satellites\n"
    printf "  wall time (in process)      %10.1f ms\n", run
    printf "  wall time (tav-list)        %10.1f ms  (%d bytes written)\n", cli, bytes
    printf "  PropagateSatellite calls    %10d\n", calls
    printf "  time per call               %10.1f ns  (bench_propagator BM_RealSets)\n", ns
    printf "  calls alone                 %10.1f ms\n", alone
    printf "  run / calls alone           %10.2f     (target at most 1.30)\n", run / alone
}'
