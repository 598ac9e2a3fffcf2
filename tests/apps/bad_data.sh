#!/bin/sh
# Usage: bad_data.sh <data folder> <airlift-sim> [<airlift>]. A designer file that is missing or fails
# its checks stops start-up with exit code 2 and a message naming the file, before any scene loads.
set -u
data="$1"
sim="$2"
game="${3:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# file|how it is spoiled (missing, or empty object)
for case in rewards.json:missing rewards.json:empty menus.json:missing levels.json:empty; do
    file="${case%%:*}" how="${case#*:}"
    rm -rf "$tmp/data" && cp -r "$data" "$tmp/data"
    if [ "$how" = missing ]; then rm "$tmp/data/$file"; else echo '{}' >"$tmp/data/$file"; fi
    for cmd in "$sim campaign --pilot auto --missions 1" ${game:+"$game --frames 1 --log off --data-dir $tmp/store"}; do
        code=0
        AIRLIFT_DATA="$tmp/data" SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null $cmd >"$tmp/out" 2>"$tmp/err" ||
            code=$?
        [ "$code" = 2 ] || fail "$file $how: $cmd: exit code $code, not 2"
        grep -qF "$file" "$tmp/err" || fail "$file $how: $cmd: the message does not name it: $(cat "$tmp/err")"
    done
done
[ "$failures" = 0 ] || exit 1
echo ok
