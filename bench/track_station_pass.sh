#!/usr/bin/env bash
# One rehearsed pass of the demo's ISS (rising about 23:05 UTC, 83 degrees high)
# at --speed 10, steering hamlib's dummy rotator and rig through rotctld and
# rigctld, compared with tav-list --track --frequency at the same seconds:
# the largest differences of what was commanded (the log) and of what the
# devices reported (the screen's status lines, read every 0.2 s).
# A measurement, not a test.
#   bench/track_station_pass.sh [BUILD_DIR]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
for program in tav-track tav-list; do
    [ -x "$build/$program" ] || { echo "no $program in $build (build it first)" >&2; exit 1; }
done

work="$(mktemp -d)"
server="tav-track-pass-$$"
pids=()
cleanup() {
    tmux -L "$server" kill-server 2>/dev/null || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
cp "$root/demo/ZEVIRI.SQF" "$root/demo/NASA50.TXT" "$work/"
cd "$work"

free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
rotator_port="$(free_port)"
rotctld -m 1 -T 127.0.0.1 -t "$rotator_port" >/dev/null 2>&1 & pids+=($!)
radio_port="$(free_port)"
rigctld -m 1 -T 127.0.0.1 -t "$radio_port" >/dev/null 2>&1 & pids+=($!)
sleep 1

"$build/tav-list" --start '20-01-2018 23:00:00' --track 'ISS*' --step 1 --frequency 145.8 \
    NASA50.TXT >track.txt
cat >run.sh <<SCRIPT
exec '$build/tav-track' --satellite 'ISS*' --downlink 145.8 --at '20-01-2018 23:04:00' \
    --speed 10 --rotator 127.0.0.1:$rotator_port --radio 127.0.0.1:$radio_port --log log.csv NASA50.TXT
SCRIPT
export LANG=C.UTF-8 TERM=xterm-256color
unset TMUX
tmux -L "$server" -f /dev/null start-server \; set-option -g status off \; \
    new-session -d -s pass -x 100 -y 25 -c "$work" "/bin/sh $work/run.sh"
# Until the screen's clock is past LOS (23:15:50).
while :; do
    screen="$(tmux -L "$server" capture-pane -p -t pass)"
    printf '%s\n' "$screen" | sed -n '1p;23p;24p' | tr '\n' '|' >>screen.txt
    echo >>screen.txt
    printf '%s\n' "$screen" | grep -q "UTC 20-01-2018 23:16:0" && break
    sleep 0.2
done
tmux -L "$server" send-keys -t pass q

python3 - <<'PY'
import re
track = {}
for line in open("track.txt", encoding="utf-8", errors="replace"):
    m = re.match(r"(\d\d:\d\d:\d\d) {5,}([\d.]+) +(-?[\d.]+) +[\d.]+ +-?[\d.]+ +([\d.]+)\s*$", line)
    if m:
        track[m[1]] = (float(m[2]), float(m[3]), round(float(m[4]) * 1e6))

def earlier(t):
    h, m, s = map(int, t.split(":"))
    s = h * 3600 + m * 60 + s - 1
    return "%02d:%02d:%02d" % (s // 3600, s // 60 % 60, s % 60)

def angle(a, b):
    d = abs(a - b) % 360
    return min(d, 360 - d)

def nearest(t, distance):
    return min((distance(track[k]) for k in (t, earlier(t)) if k in track), default=None)

worst_p = worst_f = (0, "")
sent_p = sent_f = 0
for line in list(open("log.csv"))[1:]:
    time, device, command, reply = line.strip().split(",")
    t = time[11:19]
    words = command.split()
    if words[0] == "P" and t in track:
        az, el = float(words[1]), float(words[2])
        d = nearest(t, lambda r: max(angle(r[0], az), abs(r[1] - el)))
        sent_p += 1
        worst_p = max(worst_p, (d, t))
    elif words[0] == "F" and t in track:
        d = nearest(t, lambda r: abs(r[2] - int(words[1])))
        sent_f += 1
        worst_f = max(worst_f, (d, t))
print(f"commanded: {sent_p} rotator commands in the pass, largest difference {worst_p[0]:.2f} deg at {worst_p[1]}")
print(f"commanded: {sent_f} radio commands in the pass, largest difference {worst_f[0]} Hz at {worst_f[1]}")

worst_r = worst_q = (0, "")
lag = []
for row in open("screen.txt", encoding="utf-8"):
    top, rot, rad = (row.split("|") + ["", "", ""])[:3]
    m = re.search(r"UTC 20-01-2018 (\d\d:\d\d:\d\d)", top)
    r = re.search(r"at +([\d.]+)/ *([\d.]+)", rot)
    f = re.search(r"at RX ([\d.]+)", rad)
    if not m or m[1] not in track:
        continue
    t = m[1]
    if r:
        az, el = float(r[1]), float(r[2])
        d = nearest(t, lambda x: max(angle(x[0], az), abs(x[1] - el)))
        worst_r = max(worst_r, (d, t))
        lag.append(d)
    if f:
        hz = round(float(f[1]) * 1e6)
        d = nearest(t, lambda x: abs(x[2] - hz))
        worst_q = max(worst_q, (d, t))
print(f"reported: rotator, largest difference {worst_r[0]:.1f} deg at {worst_r[1]} "
      f"(median {sorted(lag)[len(lag) // 2]:.1f} deg over {len(lag)} readings; the dummy slews in real time)")
print(f"reported: radio, largest difference {worst_q[0]} Hz at {worst_q[1]}")
PY
