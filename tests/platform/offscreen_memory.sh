#!/bin/sh
# Usage: offscreen_memory.sh <airlift>. A long offscreen run must not keep what each frame queued:
# the peak memory of 3,000 frames stays within 1.5 times that of 300.
set -eu
game="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
peak() {
    /usr/bin/time -f %M -o "$tmp/peak" "$game" --frames "$1" --log warn >/dev/null 2>&1
    cat "$tmp/peak"
}
short="$(peak 300)"
long="$(peak 3000)"
echo "peak resident memory: 300 frames ${short} KB, 3000 frames ${long} KB"
[ $((long * 2)) -le $((short * 3)) ] || { echo "FAIL: memory grows with the frames"; exit 1; }
echo ok
