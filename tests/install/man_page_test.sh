#!/usr/bin/env bash
# A man page renders without a single groff warning.
#   man_page_test.sh PAGE
set -uo pipefail
page="$1"
[ -r "$page" ] || { echo "FAIL: cannot read $page"; exit 1; }
messages=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$messages" ]; then
    echo "FAIL: groff -man -ww -z $page (status $status):"
    echo "$messages"
    exit 1
fi
echo "$page renders without warnings"
