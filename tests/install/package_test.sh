#!/usr/bin/env bash
# The Debian package as a user gets it: built by CPack from the build tree,
# unpacked with dpkg-deb into a root of its own, its tav-list must write the
# examples' listing byte for byte as the build tree's does, it must hold
# every program (each tells the package's version), every man page, the examples, its copyright and changelog,
# and tav-update's systemd user units (the service starting the packaged
# tav-update), and lintian must find no error in it.
#   package_test.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Built into a directory of its own, so a `make package` running at the same
# time in the build tree does not share CPack's staging folder with it.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack"
    exit 1
fi
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in ${debs[*]}"; exit 1; }
deb="${debs[0]}"
version=$(sed -n 's/^project(tav VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tav ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), project $version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[[ "$(field Depends)" == *libc6* ]] || fail "Depends from the linked libraries: [$(field Depends)]"
[[ "$(field Depends)" == *libncursesw6* || "$(field Depends)" == *libtinfo6* ]] ||
    fail "Depends lacks the curses library: [$(field Depends)]"
description=$(field Description)
[ "$(wc -l <<<"$description")" -gt 2 ] || fail "no long description: [$description]"
# The four formats read, the programs, the pictures.
programs=($(sed -n 's/^set(TAV_PROGRAMS \(.*\))$/\1/p' "$source/CMakeLists.txt"))
[ ${#programs[@]} -ge 4 ] || fail "the programs of CMakeLists.txt: [${programs[*]}]"
for named in two-line AMSAT OMM CSV JSON SVG HTML "${programs[@]:1}"; do
    [[ "$description" == *"$named"* ]] || fail "the description does not name $named"
done

# Debian's own check of the package finds no error (its warnings are shown).
lint=$(lintian --fail-on error "$deb" 2>&1) || fail "lintian: $lint"
grep '^[EW]:' <<<"$lint"

# What the package holds.
contents=$(dpkg-deb -c "$deb" | while read -r _ _ _ _ _ path _; do echo "$path"; done)
expected=()
for program in "${programs[@]}"; do expected+=("./usr/bin/$program"); done
for page in "$source"/man/*.1; do
    expected+=("./usr/share/man/man1/$(basename "$page").gz")
done
for file in "$source"/demo/*; do
    expected+=("./usr/share/doc/tav/examples/$(basename "$file")")
done
expected+=(./usr/share/doc/tav/copyright ./usr/share/doc/tav/changelog.gz)
expected+=(./usr/share/tav/coastlines.txt)
expected+=(./usr/lib/systemd/user/tav-update.service ./usr/lib/systemd/user/tav-update.timer)
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done

# Unpacked, it runs from its own root.
dpkg-deb -x "$deb" "$work/root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
for page in "$source"/man/*.1; do
    zcat "$work/root/usr/share/man/man1/$(basename "$page").gz" | cmp -s - "$page" ||
        fail "the packaged $(basename "$page") differs from man/"
done
for program in "${programs[@]}"; do
    # Each program starts from the unpacked root and knows the package's version.
    shown=$("$work/root/usr/bin/$program" --version 2>&1)
    [ "$shown" = "$program $version" ] || fail "$program --version: [$shown]"
done
# The packaged service starts the packaged tav-update, where it will be.
execStart=$(sed -n 's/^ExecStart=//p' "$work/root/usr/lib/systemd/user/tav-update.service")
[ "$execStart" = "/usr/bin/tav-update --quiet" ] || fail "the packaged service's ExecStart=$execStart"
# The changelog's newest entry is the package's version.
newest=$(zcat "$work/root/usr/share/doc/tav/changelog.gz" | sed -n '1s/^tav (\([^)]*\)).*/\1/p')
[ "$newest" = "$version" ] || fail "changelog's newest entry [$newest], version $version"

# The same listing from the packaged examples and the packaged tav-list as
# from the source demo and the build tree's tav-list.
cp -r "$work/root/usr/share/doc/tav/examples" "$work/packaged"
cp -r "$source/demo" "$work/built"
start=(--start "20-01-2018 00:00:00")
(cd "$work/packaged" && "$work/root/usr/bin/tav-list" "${start[@]}" NASA50.TXT >listing) ||
    fail "the packaged tav-list failed"
(cd "$work/built" && "$build/tav-list" "${start[@]}" NASA50.TXT >listing) ||
    fail "the build tree's tav-list failed"
[ -s "$work/built/listing" ] || fail "empty listing"
cmp "$work/packaged/listing" "$work/built/listing" || fail "the listings differ"

# The packaged tav-list draws its map from the packaged coastlines.
(cd "$work/packaged" && "$work/root/usr/bin/tav-list" "${start[@]}" --format svg --map NASA50.TXT \
    >map.svg) || fail "the packaged tav-list --map failed"
grep -q 'class="land"' "$work/packaged/map.svg" || fail "the packaged map has no land"

[ "$failures" -eq 0 ] && echo "package $(basename "$deb"): all checks pass"
exit $((failures > 0))
