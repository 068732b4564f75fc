#!/usr/bin/env bash
# Idle cost of tav: ten seconds at the main menu with its running clock, in
# tmux, measured as the CPU seconds (user + system) the process used.
# A measurement, not a test: the aim is below 0.05 s per 10 s.
#   bench/idle_cpu.sh [BUILD_DIR]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
tav="$(cd "$build" && pwd)/tav"
[ -x "$tav" ] || { echo "no tav in $build (build it first)" >&2; exit 1; }

work="$(mktemp -d)"
# The server's socket in a folder of its own, gone with it.
sockets="$(mktemp -d)"
socket="$sockets/socket"
cleanup() {
    tmux -S "$socket" kill-server 2>/dev/null || true
    rm -rf "$work" "$sockets"
}
trap cleanup EXIT
cp "$root/demo/ZEVIRI.SQF" "$work/"

export LANG=C.UTF-8 TERM=xterm-256color
unset TMUX
tmux -S "$socket" -f /dev/null start-server \; set-option -g status off \; \
    new-session -d -s idle -x 80 -y 25 -c "$work" "$tav"

wait_for() {
    for _ in $(seq 1 200); do
        tmux -S "$socket" capture-pane -p -t idle | grep -q "$1" && return 0
        sleep 0.05
    done
    echo "tav did not show '$1'" >&2
    exit 1
}
wait_for "Continue: <SPACE>"
tmux -S "$socket" send-keys -t idle Space
wait_for "MAIN MENUE"

pid="$(tmux -S "$socket" display-message -p -t idle '#{pane_pid}')"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
sleep 10
after="$(ticks)"
tmux -S "$socket" send-keys -t idle 3

awk -v t="$((after - before))" -v hz="$hz" \
    'BEGIN { printf "tav idle at the main menu: %.3f CPU seconds in 10 s (aim: below 0.05)\n", t / hz }'
