#!/bin/sh
# Usage: empty_data_dir.sh <airlift-sim> [airlift]. An empty --data-dir is refused by every command
# line and writes no store anywhere, in particular not in the player's own data folder.
set -eu
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; find "$tmp"; exit 1; }
refused() {
    if env -u AIRLIFT_DATA_DIR HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" SDL_VIDEODRIVER=offscreen \
        ALSOFT_DRIVERS=null "$@" >/dev/null 2>"$tmp/err"; then
        fail "accepted: $*"
    fi
    grep -q -- "--data-dir needs a folder" "$tmp/err" || fail "no reason given: $*"
    [ -z "$(find "$tmp" -name prefs.db)" ] || fail "a store was written: $*"
}
refused "$1" run --seconds 0.05 --data-dir ""
refused "$1" run --seconds 0.05 --data-dir=
refused "$1" mission --mode 1 --level 1 --pilot auto --data-dir ""
if [ $# -ge 2 ]; then
    refused "$2" --frames 1 --data-dir ""
    refused "$2" --frames 1 --data-dir=
fi
echo ok
