#!/usr/bin/env bash
# scripts/install-deps against stand-in dpkg-query, apt-get, id and sudo that
# are alone on PATH: it installs exactly what dpkg reports missing, says
# nothing when nothing is, and without apt-get lists what to install.
#   install_deps_test.sh SOURCE_DIR
set -uo pipefail
script="$1/scripts/install-deps"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Stand-ins. dpkg-query reports every package asked for as installed except
# those in FAKE_MISSING (not known at all) and FAKE_CONFIG_ONLY (removed, its
# configuration files left). apt-get and sudo write what they were asked to
# the log; id -u answers FAKE_UID.
stubs="$work/bin"
mkdir -p "$stubs"
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/bash
status=0
for arg in "$@"; do
    case "$arg" in -*) continue ;; esac
    if [[ " $FAKE_MISSING " == *" $arg "* ]]; then
        echo "dpkg-query: no packages found matching $arg" >&2
        status=1
    elif [[ " $FAKE_CONFIG_ONLY " == *" $arg "* ]]; then
        echo "deinstall ok config-files $arg"
    else
        echo "install ok installed $arg"
    fi
done
exit $status
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} $*" >>"$FAKE_LOG"
[ "$1" != install ] || exit "${FAKE_INSTALL_STATUS:-0}"
STUB
cat >"$stubs/sudo" <<'STUB'
#!/bin/bash
echo "sudo" >>"$FAKE_LOG"
exec -a sudo env -u DEBIAN_FRONTEND "$@"
STUB
# apt-cache policy shows a candidate for the packages in FAKE_CANDIDATES and
# "(none)" for the others.
cat >"$stubs/apt-cache" <<'STUB'
#!/bin/bash
echo "$2:"
echo "  Installed: (none)"
if [[ " $FAKE_CANDIDATES " == *" $2 "* ]]; then echo "  Candidate: 1.0-1"; else echo "  Candidate: (none)"; fi
STUB
cat >"$stubs/id" <<'STUB'
#!/bin/bash
[ "$1" = -u ] && echo "$FAKE_UID"
STUB
ln -s "$(command -v env)" "$stubs/env"
chmod +x "$stubs"/*
# The same without apt-get.
noapt="$work/noapt"
mkdir -p "$noapt"
for tool in dpkg-query sudo id env; do ln -s "$stubs/$tool" "$noapt/$tool"; done

bash_path=$(command -v bash)
# run PATH UID MISSING [CONFIG_ONLY] [INSTALL_STATUS]: sets out, err, status,
# log; TARGET, when set, is the script's argument, CANDIDATES what apt-cache knows.
run() {
    : >"$work/log"
    env -i PATH="$1" FAKE_UID="$2" FAKE_MISSING="$3" FAKE_CONFIG_ONLY="${4:-}" \
        FAKE_INSTALL_STATUS="${5:-0}" FAKE_LOG="$work/log" FAKE_CANDIDATES="${CANDIDATES:-}" \
        "$bash_path" "$script" ${TARGET:+"$TARGET"} >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    log=$(cat "$work/log")
}
expect() {  # expect WHAT ACTUAL EXPECTED
    [ "$2" == "$3" ] || fail "$1: expected [$3], got [$2]"
}

# Nothing missing: silent, status 0, apt-get never called.
run "$stubs" 1000 ""
expect "nothing missing: status" "$status" 0
expect "nothing missing: output" "$out$err" ""
expect "nothing missing: apt-get" "$log" ""

# As root: update, then exactly the missing packages, in the list's order;
# one removed with its configuration left counts as missing.
run "$stubs" 0 "tmux libgtest-dev" "groff"
expect "root: status" "$status" 0
expect "root: apt-get" "$log" "apt-get DEBIAN_FRONTEND=noninteractive update
apt-get DEBIAN_FRONTEND=noninteractive install -y --no-install-recommends tmux libgtest-dev groff"
expect "root: output" "$out" "install-deps: installing tmux libgtest-dev groff"

# Not root: the same through sudo, the non-interactive front end kept.
run "$stubs" 1000 "libcurl4-openssl-dev"
expect "sudo: status" "$status" 0
expect "sudo: apt-get" "$log" "sudo
apt-get DEBIAN_FRONTEND=noninteractive update
sudo
apt-get DEBIAN_FRONTEND=noninteractive install -y --no-install-recommends libcurl4-openssl-dev"

# The browser under the name the system has: Ubuntu knows only chromium-browser,
# Debian chromium; either one installed is enough.
browsers=(
    "Ubuntu|chromium chromium-browser|chromium-browser|apt-get DEBIAN_FRONTEND=noninteractive install -y --no-install-recommends chromium-browser"
    "Debian|chromium chromium-browser|chromium|apt-get DEBIAN_FRONTEND=noninteractive install -y --no-install-recommends chromium"
    "both known|chromium chromium-browser|chromium chromium-browser|apt-get DEBIAN_FRONTEND=noninteractive install -y --no-install-recommends chromium"
    "chromium-browser installed|chromium|chromium|"
)
for entry in "${browsers[@]}"; do
    IFS='|' read -r name missing known wanted <<<"$entry"
    CANDIDATES=$known run "$stubs" 0 "$missing"
    expect "$name: status" "$status" 0
    expect "$name: install" "$(grep ' install ' <<<"$log")" "$wanted"
done

# A failed install is a failure of the script.
run "$stubs" 0 "tmux" "" 100
[ "$status" -ne 0 ] || fail "failed install: status 0"

# Not root and no sudo: nothing run, the command to run as root named.
mkdir -p "$work/nosudo"
for tool in dpkg-query apt-get id env; do ln -s "$stubs/$tool" "$work/nosudo/$tool"; done
run "$work/nosudo" 1000 "tmux"
expect "no sudo: status" "$status" 1
expect "no sudo: apt-get" "$log" ""
[[ "$err" == *"apt-get install tmux"* ]] || fail "no sudo: message [$err]"

# No apt-get: the missing packages listed on stderr, status 1.
run "$noapt" 0 "tmux groff"
expect "no apt: status" "$status" 1
expect "no apt: apt-get" "$log" ""
[[ "$err" == *"no apt-get"* ]] || fail "no apt: message [$err]"
expect "no apt: list" "$(grep '^  ' <<<"$err")" "  tmux
  groff"

# Every package of the groups, each named once.
named=$(sed -n '/^[a-z]*=($/,/^)$/{/=($/d;/^)$/d;s/#.*//;p}' "$script" | tr -s ' ' '\n' | grep .)
[ -n "$named" ] || fail "no package found in the groups"
expect "each package named once" "$(sort <<<"$named" | uniq -d)" ""

# Neither dpkg nor apt-get: every package of the list is named.
mkdir -p "$work/bare"
ln -s "$stubs/id" "$work/bare/id"
run "$work/bare" 0 ""
expect "bare: status" "$status" 1
expect "bare: every package listed" "$(grep '^  ' <<<"$err" | sed 's/^  //' | sort)" \
    "$(sort <<<"$named")"

# Each target takes what it needs, and only that: what the bare system is
# told to install, package by package (+ wanted, - not).
targets=(
    "run|+g++ +libncurses-dev +libcurl4-openssl-dev +tzdata -libgtest-dev -tmux -groff -clang -libbenchmark-dev -dpkg-dev"
    "test|+g++ +libncurses-dev +libgtest-dev +tmux +groff +clang-format +dpkg-dev +lintian -clang -libfuzzer-14-dev -libbenchmark-dev"
    "test-sanitize|+libncurses-dev +libgtest-dev +tmux +clang +libfuzzer-14-dev -libbenchmark-dev"
    "fuzz|+libncurses-dev +libxml2-dev +clang +libfuzzer-14-dev -libgtest-dev -tmux -libbenchmark-dev"
    "bench|+libncurses-dev +libbenchmark-dev +tmux -libgtest-dev -clang"
    "package|+libncurses-dev +dpkg-dev +file +lintian -libgtest-dev -clang"
)
for entry in "${targets[@]}"; do
    IFS='|' read -r target wanted <<<"$entry"
    TARGET=$target run "$work/bare" 0 ""
    expect "$target: status" "$status" 1
    listed=$(grep '^  ' <<<"$err" | sed 's/^  //')
    for want in $wanted; do
        name=${want:1}
        grep -qxF "$name" <<<"$named" || fail "$target: $name is in no group"
        if [ "${want:0:1}" = + ]; then
            grep -qxF "$name" <<<"$listed" || fail "$target lacks $name"
        else
            grep -qxF "$name" <<<"$listed" && fail "$target takes $name"
        fi
    done
done
# A target that is not one: status 2, nothing installed.
TARGET=nosuch run "$stubs" 0 "tmux"
expect "unknown target: status" "$status" 2
expect "unknown target: apt-get" "$log" ""
[[ "$err" == *"unknown target 'nosuch'"* ]] || fail "unknown target: message [$err]"

[ "$failures" -eq 0 ] && echo "install-deps: all cases pass"
exit $((failures > 0))
