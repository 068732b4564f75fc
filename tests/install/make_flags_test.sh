#!/usr/bin/env bash
# The Makefile's configure step against a stand-in cmake and ctest that only
# log their arguments: CMAKE_FLAGS reach a first configuration and an existing
# build folder alike, and without them an existing folder is not configured
# again.
#   make_flags_test.sh SOURCE_DIR
set -uo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

stubs="$work/bin"
mkdir -p "$stubs"
for tool in cmake ctest; do
    printf '#!/bin/bash\necho "%s $*" >>"$FAKE_LOG"\n' "$tool" >"$stubs/$tool"
done
# Every package counts as installed, so install-deps never reaches apt-get.
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/bash
for arg in "$@"; do
    case "$arg" in -*) ;; *) echo "install ok installed $arg" ;; esac
done
STUB
chmod +x "$stubs"/*

# case: name|existing folder (yes/no)|CMAKE_FLAGS|configure line wanted ("" for none)
cases=(
    "first configuration|no|-DTAV_WERROR=ON|cmake -S . -B BUILD -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAV_WERROR=ON"
    "existing folder|yes|-DTAV_WERROR=ON|cmake -S . -B BUILD -DTAV_WERROR=ON"
    "existing folder, two flags|yes|-DTAV_WERROR=ON -DTAV_BUILD_BENCH=OFF|cmake -S . -B BUILD -DTAV_WERROR=ON -DTAV_BUILD_BENCH=OFF"
    "existing folder, no flags|yes||"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name existing flags wanted <<<"$entry"
    build="$work/build-${name// /-}"
    build=${build//,/}
    mkdir -p "$build"
    if [ "$existing" = yes ]; then
        printf 'TAV_BUILD_TESTS:BOOL=ON\nTAV_BUILD_BENCH:BOOL=ON\n' >"$build/CMakeCache.txt"
    fi
    log="$build.log"
    : >"$log"
    PATH="$stubs:$PATH" FAKE_LOG="$log" make --no-print-directory -C "$source" test \
        BUILD="$build" CMAKE_FLAGS="$flags" JOBS=1 >"$build.out" 2>&1 ||
        { fail "$name: make failed: $(cat "$build.out")"; continue; }
    # The first cmake -S is the configuration (the stand-in writes no cache).
    configured=$(grep '^cmake -S' "$log" | head -1 | sed "s|$build|BUILD|g")
    [ "$configured" == "$wanted" ] || fail "$name: configured [$configured], wanted [$wanted]"
    grep -q "^cmake --build $build" "$log" || fail "$name: no build"
    grep -q "^ctest --test-dir $build" "$log" || fail "$name: no test run"
done

[ "$failures" -eq 0 ] && echo "make: every case passes"
exit $((failures > 0))
