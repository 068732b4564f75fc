#!/usr/bin/env bash
# Many stations in one run: 20 stations of a stations file (spread over Europe, every fourth
# behind a horizon mask) x 300 sets x 7 days, SGP4 csv with --station '*', against one station
# alone and against each station's own run. The bound is 20 one-station runs: the many-station
# run over the mean of the stations' own runs at most 20. Stations see unlike numbers of passes
# (more further north) and a mask costs its windows' search, so the one station alone is the
# rougher figure. Medians of three for the two timed runs, one run of each station's own.
# Usage: bench/many_stations_run.sh BUILD_DIR
set -euo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
program="$build/tav-list"
[[ -x $program ]] || { echo "many_stations_run.sh: $program not built" >&2; exit 1; }
work=$(mktemp -d /tmp/tav-bench-stations-XXXXXX)
trap 'rm -rf "$work"' EXIT
catalogue="$work/catalogue_300.txt"
"$here/../scripts/make-catalogue" 300 "$catalogue" >/dev/null

# The stations file the runs find in their own XDG_CONFIG_HOME.
mkdir -p "$work/config/tav"
for i in $(seq 0 19); do
    lat=$(awk -v i="$i" 'BEGIN { printf "%.1f", 40 + (i % 5) * 4.5 }')
    lon=$(awk -v i="$i" 'BEGIN { printf "%.1f", -5 + int(i / 5) * 8.5 }')
    mask=""
    ((i % 4 == 0)) && mask=" mask=0:5,90:12,180:3,270:8"
    printf 'st%02d lat=%s lon=%s alt=%d%s\n' "$i" "$lat" "$lon" $((i * 50)) "$mask"
done >"$work/config/tav/stations"
export XDG_CONFIG_HOME="$work/config"

window=(--utc --start "20-01-2018 00:00:00" --days 7 --max-age 0 --model sgp4 --format csv)
# Milliseconds of one run; the median of three.
median_ms() {
    local times=()
    for _ in 1 2 3; do
        local start end
        start=$(date +%s%N)
        "$program" "${window[@]}" "$@" "$catalogue" -o "$work/out.csv"
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n 2p
}
one=$(median_ms --station st01)
rows_one=$(($(wc -l <"$work/out.csv") - 1))
all=$(median_ms --station '*')
rows_all=$(($(wc -l <"$work/out.csv") - 1))
own=0
for i in $(seq -w 0 19); do
    start=$(date +%s%N)
    "$program" "${window[@]}" --station "st$i" "$catalogue" -o "$work/out.csv"
    end=$(date +%s%N)
    own=$((own + (end - start) / 1000000))
done
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "300 sets x 7 days SGP4 csv: 20 stations in one run ${all} ms (${rows_all} passes)," \
     "st01 alone ${one} ms (${rows_one} passes): $(ratio "$all" "$one") x"
echo "the 20 stations' own runs: ${own} ms in all; one run of them all is" \
     "$(ratio "$((all * 20))" "$own") x the mean one-station run (bound 20)"
