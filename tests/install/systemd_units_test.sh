#!/usr/bin/env bash
# The systemd user units of tav-update as `cmake --install` puts them: the
# service names the installed tav-update, systemd-analyze verifies both
# units without a word, and the service's own command, run where systemd runs
# it, updates the data folder of ~/ZEVIRI.SQF quietly from a server on
# 127.0.0.1, and a second run an hour later does not ask that server again.
#   systemd_units_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
server=
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; echo "FAIL: cmake --install"; exit 1; }
units="$prefix/lib/systemd/user"
service="$units/tav-update.service"
timer="$units/tav-update.timer"
for unit in "$service" "$timer"; do
    [ -f "$unit" ] || { echo "FAIL: cmake --install put no $unit"; exit 1; }
done

# The setting systemd reads: the last line that sets it.
setting() { sed -n "s/^$2=//p" "$1" | tail -n 1; }
execStart=$(setting "$service" ExecStart)
[ "$execStart" = "$prefix/bin/tav-update --quiet" ] ||
    fail "ExecStart=$execStart, not the installed tav-update --quiet"
[ "$(setting "$service" WorkingDirectory)" = "%h" ] || fail "the service does not run in the home folder"
# Daily, spread over an hour, caught up after a day switched off.
for wanted in OnCalendar=daily RandomizedDelaySec=1h Persistent=true; do
    [ "$(setting "$timer" "${wanted%%=*}")" = "${wanted#*=}" ] || fail "the timer lacks $wanted"
done

# A user manager's verification needs a runtime folder; one of its own, and a
# home of its own, so that no unit of this machine's user takes part. --man=no:
# the pages are checked by the man page tests, and man need not be installed.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
if ! command -v systemd-analyze >/dev/null 2>&1; then
    fail "no systemd-analyze (scripts/install-deps test installs systemd)"
else
    verified=$(systemd-analyze verify --user --man=no "$timer" "$service" 2>&1)
    status=$?
    # A misspelt key is only a warning, with status 0: any word counts.
    [ "$status" -eq 0 ] && [ -z "$verified" ] ||
        fail "systemd-analyze verify --user (status $status): $verified"
    # A fault the verification must find, so that a silent pass means something.
    sed 's/^OnCalendar=.*/OnCalendar=dayly/' "$timer" >"$work/tav-update.timer"
    cp "$service" "$work/tav-update.service"
    systemd-analyze verify --user --man=no "$work/tav-update.timer" >/dev/null 2>&1 &&
        fail "systemd-analyze verify passes a timer with a bad calendar"
fi

# The element file the server gives: one set whose epoch is today, so that
# no age rule of tav-update has anything to say about it.
mkdir -p "$work/served"
python3 - "$work/served/FRESH.TXT" <<'PY' || { echo "FAIL: writing the element file"; exit 1; }
import sys, time
t = time.gmtime()
epoch = "%02d%03d.50000000" % (t.tm_year % 100, t.tm_yday)
def sealed(line):
    digits = sum(int(c) for c in line if c.isdigit()) + line.count("-")
    return line + str(digits % 10)
one = sealed("1 07530U 74089B   %s -.00000031  00000-0  83259-4 0  999" % epoch)
two = sealed("2 07530 101.6660 350.5859 0011799 260.7489 115.8236 12.5363076197591")
open(sys.argv[1], "w").write("OSCAR 7 (AO-7)\r\n%s\r\n%s\r\n" % (one, two))
PY
# A port of the system's choosing; each request is one line of its log.
(cd "$work/served" && exec python3 -u -m http.server --bind 127.0.0.1 0 \
    >"$work/server.out" 2>"$work/server.log") &
server=$!
port=
for _ in $(seq 100); do
    port=$(sed -n 's/.* port \([0-9]*\) .*/\1/p' "$work/server.out")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "FAIL: the local server did not start"; exit 1; }
requests() { grep -c '"GET ' "$work/server.log"; }
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY

# ~/ZEVIRI.SQF names the data folder KEPS; the file is in it from an earlier
# run, which also left the time of its fetch.
sed '3s/^[^\r]*/KEPS/' "$source/demo/ZEVIRI.SQF" >"$HOME/ZEVIRI.SQF"
url="http://127.0.0.1:$port/FRESH.TXT"
"$prefix/bin/tav-update" --dir "$HOME/KEPS" --source "$url" >"$work/first.out" 2>&1 ||
    { cat "$work/first.out"; fail "the first fetch"; }
[ "$(requests)" -eq 1 ] || fail "the first fetch made $(requests) requests"

# The service's command as systemd runs it: in WorkingDirectory, with
# ExecStart split at blanks. Its last fetch was an hour ago: the same URL
# within two hours is not asked for again, and --quiet prints nothing.
state="$HOME/KEPS/.tav-update"
[ -f "$state" ] || fail "no state file in the data folder"
# Moves the last fetch, and the file it left, SECONDS into the past.
fetchedAgo() {
    local t=$(($(date +%s) - $1))
    awk -F '\t' -v OFS='\t' -v t="$t" '/^#/ { print; next } { $2 = t; $3 = t; print }' \
        "$state" >"$work/state" && cat "$work/state" >"$state"
    touch -d "@$t" "$HOME/KEPS/FRESH.TXT"
}
fetchedAgo 3600
read -r -a command <<<"$execStart"
(cd "$HOME" && "${command[@]}") >"$work/timer.out" 2>"$work/timer.err"
status=$?
[ "$status" -eq 0 ] || fail "the service's command within two hours: status $status: $(cat "$work/timer.err")"
[ -s "$work/timer.out" ] && fail "--quiet printed: $(cat "$work/timer.out")"
[ "$(requests)" -eq 1 ] || fail "the service asked the server again within two hours"

# Three hours later it fetches again, into the same folder.
fetchedAgo $((3 * 3600))
(cd "$HOME" && "${command[@]}") >"$work/timer.out" 2>"$work/timer.err" ||
    fail "the service's command after three hours: $(cat "$work/timer.err")"
[ "$(requests)" -eq 2 ] || fail "after three hours the service made $(($(requests) - 1)) requests, not 1"
[ -s "$work/timer.out" ] && fail "--quiet printed: $(cat "$work/timer.out")"

[ "$failures" -eq 0 ] && echo "the units verify, and the service updates ~/ZEVIRI.SQF's folder politely"
exit $((failures > 0))
