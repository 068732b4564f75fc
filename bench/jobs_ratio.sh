#!/usr/bin/env bash
# Every core busy: tav-list's whole runs on one thread and on all cores, for 15,000 sets x 1 day
# and the 300 real sets x 31 days (csv, SGP4, visibility), each the median of five runs; and
# the time to read and parse the 15,000-set file (--stats' read stage) on one thread and on all.
# Usage: bench/jobs_ratio.sh BUILD_DIR [JOBS]
set -euo pipefail

build=${1:-build}
jobs=${2:-$(nproc)}
here=$(cd "$(dirname "$0")" && pwd)
catalogue="$build/catalogue_15000.txt"
[[ -s $catalogue ]] || "$here/../scripts/make-catalogue" 15000 "$catalogue" >/dev/null
out=$(mktemp /tmp/tav-bench-XXXXXX)
trap 'rm -f "$out"' EXIT
window=(--qth 8.9/51.9 --utc --start "20-01-2018 00:00:00" --max-age 0 --format csv)

# The median wall seconds of five runs of tav-list with these arguments, to the millisecond: a
# run on all cores takes a tenth of a second or two, where a hundredth would move the ratio by
# a tenth.
median() {
    local runs=() from to
    for _ in 1 2 3 4 5; do
        from=$EPOCHREALTIME
        "$build/tav-list" "${window[@]}" "$@" -o "$out"
        to=$EPOCHREALTIME
        runs+=("$(awk -v a="$from" -v b="$to" 'BEGIN { printf "%.3f", b - a }')")
    done
    printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
# The median of five --stats read stages, in milliseconds.
read_ms() {
    local runs=()
    for _ in 1 2 3 4 5; do
        runs+=("$("$build/tav-list" "${window[@]}" --days 0 --hours 1 --stats --jobs "$1" -o "$out" \
            "$catalogue" 2>&1 | sed -n 's/.*read \([0-9.]*\),.*/\1/p')")
    done
    printf '%s\n' "${runs[@]}" | sort -n | sed -n 3p | awk '{ printf "%.1f", $1 * 1000 }'
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
one=$(median --days 1 --jobs 1 "$catalogue")
all=$(median --days 1 --jobs "$jobs" "$catalogue")
echo "15000 sets x 1 day: ${one} s on 1 thread, ${all} s on ${jobs}: $(ratio "$one" "$all")x" \
     "(target $(awk -v j="$jobs" 'BEGIN { printf "%.1f", 0.8 * j }')x)"
one=$(median --days 31 --jobs 1 "$here/../tests/data/real_tle.txt")
all=$(median --days 31 --jobs "$jobs" "$here/../tests/data/real_tle.txt")
echo "300 sets x 31 days: ${one} s on 1 thread, ${all} s on ${jobs}: $(ratio "$one" "$all")x"
echo "reading 15000 sets: $(read_ms 1) ms on 1 thread, $(read_ms "$jobs") ms on ${jobs}"
