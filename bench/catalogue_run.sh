#!/usr/bin/env bash
# Whole catalogues: makes the 15,000-set file (scripts/make-catalogue) in the
# build folder once, runs bench_catalogue on it and prints the ratios: all
# cores against one thread, the catalogue day against the largest listing, a
# --satellite choice in the catalogue against the set alone, each precise
# format against the listing, and the peak memory of the streamed runs (each
# in a process of its own, and tav-list's own json run of 300 sets x 31 days).
# Usage: bench/catalogue_run.sh BUILD_DIR
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
program="$build/bench/bench_catalogue"
[[ -x $program ]] || { echo "catalogue_run.sh: $program not built" >&2; exit 1; }
catalogue="$build/catalogue_15000.txt"
[[ -s $catalogue ]] || "$here/../scripts/make-catalogue" 15000 "$catalogue" >/dev/null
export TAV_CATALOGUE=$catalogue

# The value of column $3 in the row of CSV benchmark output $1 whose name starts with $2.
value() {
    awk -F, -v name="$2" -v want="$3" '
        NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); if ($i == want) c = i } }
        NR > 1 { n = $1; gsub(/"/, "", n); if (index(n, name "/") == 1) { print $c; exit } }' <<<"$1"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

times=$("$program" --benchmark_filter='Catalogue1Day|Listing|Iss|Format' \
        --benchmark_format=csv 2>/dev/null)
one=$(value "$times" BM_Catalogue1DayCsv/1 real_time)
all=$(value "$times" BM_Catalogue1DayCsv/0 real_time)
cores=$(value "$times" BM_Catalogue1DayCsv/0 jobs)
listing=$(value "$times" BM_Listing31Days real_time)

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "15000 sets x 1 day csv: ${one} ms on 1 thread, ${all} ms on ${cores}:" \
     "speed-up $(ratio "$one" "$all") (target $(ratio "$((cores * 6))" 10))"
echo "15000 sets x 1 day csv on ${cores} threads / 300-set text listing of 31 days:" \
     "$(ratio "$all" "$listing")"
for days in 1 7; do
    iss=$(value "$times" "BM_IssInCatalogue/$days" real_time)
    alone=$(value "$times" "BM_IssAlone/$days" real_time)
    echo "--satellite 'ISS*' over $days days in 15000 sets / the one set alone:" \
         "$(ratio "$iss" "$alone") (target 3)"
done
for format in 0:table 1:csv 2:json 3:ics; do
    ms=$(value "$times" "BM_Format31Days/${format%%:*}" real_time)
    echo "${format#*:} of 300 sets x 31 days on 1 thread / text listing: $(ratio "$ms" "$listing")" \
         "(target 2.0)"
done

for case in BM_Json300Sets31Days BM_Csv5000Sets7Days; do
    rss=$("$program" --benchmark_filter="^$case" --benchmark_format=csv 2>/dev/null)
    echo "$case peak RSS: $(value "$rss" "$case" peak_rss_mb) MB (target 64)"
done
out=$(mktemp /tmp/tav-bench-XXXXXX)
trap 'rm -f "$out" "$out.time" "$out.iss"' EXIT
/usr/bin/time -o "$out.time" -f "tav-list json 300 sets x 31 days: peak RSS %M kB, %e s" \
    "$build/tav-list" --qth 8.9/51.9 --utc --start "20-01-2018 00:00:00" --days 31 --max-age 0 \
    --format json -o "$out" "$here/../tests/data/real_tle.txt"
cat "$out.time"

# tav-list itself on the whole 15,000-set file: every set is read and searched.
window=(--qth 8.9/51.9 --utc --start "20-01-2018 00:00:00" --max-age 0)
run() {  # prints "seconds peak_kB" of one tav-list run
    /usr/bin/time -o "$out.time" -f "%e %M" "$build/tav-list" "${window[@]}" "$@" -o "$out"
    cat "$out.time"
}
read -r wall1 rss1 < <(run --days 1 --format csv --jobs 1 "$catalogue")
read -r wallN rssN < <(run --days 1 --format csv "$catalogue")
echo "tav-list 15000 sets x 1 day csv: ${wall1} s on 1 thread (peak RSS ${rss1} kB)," \
     "${wallN} s on all cores (peak RSS ${rssN} kB): speed-up $(ratio "$wall1" "$wallN")"
grep -A2 '^ISS (ZARYA)' "$here/../tests/data/real_tle.txt" > "$out.iss"
# Milliseconds of one run, the mean of five: a one-set run takes a few.
mean_ms() {
    local start end
    start=$(date +%s%N)
    for _ in 1 2 3 4 5; do "$build/tav-list" "${window[@]}" "$@" -o "$out"; done
    end=$(date +%s%N)
    echo $(((end - start) / 5000000))
}
issAll=$(mean_ms --days 7 --format csv --satellite 'ISS*' "$catalogue")
issOne=$(mean_ms --days 7 --format csv --satellite 'ISS*' "$out.iss")
echo "tav-list --satellite 'ISS*' 7 days: ${issAll} ms in 15000 sets (reading them included)," \
     "${issOne} ms in one: $(ratio "$issAll" "$issOne") (target 3)"
