#!/bin/sh
# Usage: sim_data_dir.sh <airlift-sim>. Runs the runner with each way of naming the data folder.
set -eu
sim="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() { env -u AIRLIFT_DATA_DIR HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" "$@" >/dev/null; }
fail() { echo "FAIL: $*"; find "$tmp"; exit 1; }

run "$sim" run --seconds 0.05
[ -z "$(find "$tmp" -name prefs.db)" ] || fail "a store was written without being asked for"

run "$sim" run --seconds 0.05 --data-dir "$tmp/given"
[ -f "$tmp/given/prefs.db" ] || fail "--data-dir DIR"

run "$sim" run --data-dir --seconds 0.05
[ -f "$tmp/xdg/airlift/prefs.db" ] || fail "bare --data-dir should use XDG_DATA_HOME/airlift"

run env AIRLIFT_DATA_DIR="$tmp/env" "$sim" run --seconds 0.05
[ -f "$tmp/env/prefs.db" ] || fail "AIRLIFT_DATA_DIR"
echo ok
