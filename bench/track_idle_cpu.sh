#!/usr/bin/env bash
# Idle cost of tav-track: its live screen at --speed 1 with no chosen
# satellite up (the demo's ISS an hour before its pass), in tmux, measured
# as the CPU seconds (user + system) the process used over SECONDS.
# A measurement, not a test: the aim is well below 1 % of one core.
# OPTIONS are added to tav-track's, e.g. a rotator and a radio to steer.
#   bench/track_idle_cpu.sh [BUILD_DIR] [SECONDS] [OPTIONS]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
seconds="${2:-60}"
options="${3:-}"
track="$(cd "$build" && pwd)/tav-track"
[ -x "$track" ] || { echo "no tav-track in $build (build it first)" >&2; exit 1; }

work="$(mktemp -d)"
server="tav-track-idle-$$"
cleanup() {
    tmux -L "$server" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
cp "$root/demo/ZEVIRI.SQF" "$root/demo/NASA50.TXT" "$work/"
cat >"$work/run.sh" <<SCRIPT
exec '$track' --satellite 'ISS*' --at '20-01-2018 20:30:00' $options NASA50.TXT
SCRIPT

export LANG=C.UTF-8 TERM=xterm-256color
unset TMUX
tmux -L "$server" -f /dev/null start-server \; set-option -g status off \; \
    new-session -d -s idle -x 80 -y 25 -c "$work" "/bin/sh $work/run.sh"

for _ in $(seq 1 200); do
    tmux -L "$server" capture-pane -p -t idle | grep -q "Following" && break
    sleep 0.05
done
pid="$(tmux -L "$server" display-message -p -t idle '#{pane_pid}')"
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
sleep "$seconds"
after="$(ticks)"
tmux -L "$server" send-keys -t idle q

awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" \
    -v with="${options:+ ($options)}" 'BEGIN { printf "tav-track idle, no satellite up%s: %.2f CPU seconds in %d s (%.3f %%)\n", with, t / hz, s, 100 * t / hz / s }'
