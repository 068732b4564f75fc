#!/usr/bin/env bash
# Runs every benchmark program and script of a build folder; `make bench` calls it.
# Usage: bench/run_all.sh BUILD_DIR
set -uo pipefail

build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for program in "$build"/bench/bench_*; do
    [[ -f $program && -x $program ]] || continue
    echo "== $(basename "$program")"
    "$program" || status=1
done
for script in "$here"/*.sh; do
    [[ $(basename "$script") == run_all.sh ]] && continue
    echo "== $(basename "$script")"
    bash "$script" "$build" || status=1
done
exit $status
