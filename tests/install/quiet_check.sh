#!/bin/sh
# Runs a checker and passes only when it succeeds and says nothing at all, so that its warnings
# fail the test as its errors do; with --status-only, for a checker that reports success in
# words and fails on warnings by itself, its exit status alone counts. Skips (77) when the
# checker is not installed.
#   quiet_check.sh [--status-only] CHECKER [ARGUMENTS...]
status_only=false
if [ "$1" = --status-only ]; then
    status_only=true
    shift
fi
checker=$1
if ! command -v "$checker" > /dev/null; then
    echo "$checker is needed for this check"
    exit 77
fi
output=$("$@" 2>&1)
status=$?
if [ "$status" -ne 0 ] || { [ "$status_only" = false ] && [ -n "$output" ]; }; then
    printf '%s\n' "$output"
    echo "$* failed with status $status"
    exit 1
fi
