#!/usr/bin/env bash
# scripts/copy-demo, the first step of `make run`: the copy's ZEVIRI.SQF gets
# the machine's UTC offset in the settings file's own form, every other byte
# of the demo stays, and a copy that exists is never touched again.
#   copy_demo_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
script="$source_dir/scripts/copy-demo"
demo="$source_dir/demo"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
before=$(cat "$demo"/* | md5sum)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The zone's offset now, as the calendar of the zone says (summer or winter).
summer() { [ "$(TZ=$1 date +%Z)" = "$2" ]; }
berlin=" 1 "
summer Europe/Berlin CEST && berlin=" 2 "
new_york="-5 "
summer America/New_York EDT && new_york="-4 "

# zone, line 5 expected, message expected ("" none)
cases=(
    "UTC| 0 |"
    "Europe/Berlin|$berlin|"
    "America/New_York|$new_york|"
    "Asia/Kolkata| 6 |copy-demo: the local time is UTC +05:30; the copy's ZEVIRI.SQF takes 6, the nearest whole hour"
    "Pacific/Kiritimati| 12 |copy-demo: the local time is UTC +14:00; the copy's ZEVIRI.SQF takes 12, the farthest offset TAV's settings hold"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r zone line message <<<"$entry"
    copy="$work/$zone"
    mkdir -p "$(dirname "$copy")"
    out=$(TZ=$zone bash "$script" "$demo" "$copy" 2>&1) || fail "$zone: status $?"
    [ "$out" = "$message" ] || fail "$zone: said [$out], expected [$message]"
    [ "$(sed -n 5p "$copy/ZEVIRI.SQF")" = "$line"$'\r' ] ||
        fail "$zone: line 5 [$(sed -n 5p "$copy/ZEVIRI.SQF" | od -c)], expected [$line] CR LF"
    cmp -s <(sed 5d "$demo/ZEVIRI.SQF") <(sed 5d "$copy/ZEVIRI.SQF") ||
        fail "$zone: the other lines of ZEVIRI.SQF changed"
    for file in "$demo"/*; do
        name=$(basename "$file")
        [ "$name" = ZEVIRI.SQF ] || cmp -s "$file" "$copy/$name" || fail "$zone: $name differs"
    done
done
[ -z "$(ls -A "$work" | grep partial)" ] || fail "a partial copy was left"

# A copy made before keeps what the user changed, in any zone.
copy="$work/UTC"
printf 'changed\r\n' >"$copy/ZEVIRI.SQF"
TZ=Asia/Kolkata bash "$script" "$demo" "$copy" >/dev/null 2>&1 || fail "second run: status $?"
[ "$(cat "$copy/ZEVIRI.SQF")" = $'changed\r' ] || fail "second run changed the copy"

# The committed demo is never written.
[ "$(cat "$demo"/* | md5sum)" = "$before" ] || fail "the demo folder changed"

[ "$failures" -eq 0 ] && echo "copy-demo: all cases pass"
exit $((failures > 0))
