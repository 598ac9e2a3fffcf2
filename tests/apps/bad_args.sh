#!/bin/sh
# Usage: bad_args.sh <airlift-sim> [<airlift>]. Out-of-range command lines are refused with a short
# message naming the option, before anything is stored; a zero-length run is allowed.
set -u
sim="$1"
game="${2:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# expected exit|text the message must hold|command...
refused() {
    want="$1" text="$2"
    shift 2
    code=0
    "$@" >"$tmp/out" 2>"$tmp/err" || code=$?
    [ "$code" = "$want" ] || fail "$*: exit code $code, not $want"
    grep -qF -- "$text" "$tmp/err" || fail "$*: the message lacks '$text': $(cat "$tmp/err")"
    # A bound is a plain number, not a 309-digit one.
    grep -qE '[0-9]{20}' "$tmp/err" && fail "$*: unreadable bound: $(cat "$tmp/err")"
}

mkdir "$tmp/store"
refused 2 "--helicopter: 99 is not in the hangar" \
    "$sim" mission --mode 1 --level 1 --pilot auto --helicopter 99 --data-dir "$tmp/store"
[ "$(sqlite3 "$tmp/store/prefs.db" "select count(*) from kv")" = 0 ] || fail "--helicopter 99 stored values"
refused 105 "--seconds: nan is outside" "$sim" run --seconds nan
refused 105 "--seconds: -1 is outside" "$sim" run --seconds -1
refused 105 "--fps: 0 is outside" "$sim" run --fps 0
refused 105 "--level: Value 21 not in range" "$sim" mission --mode 1 --level 21 --pilot auto
"$sim" run --seconds 0 >"$tmp/out" || fail "run --seconds 0 is refused"
grep -q '"frames":0' "$tmp/out" || fail "run --seconds 0 ran frames: $(cat "$tmp/out")"

if [ -n "$game" ]; then
    export SDL_VIDEODRIVER=offscreen
    refused 105 "--width: Value 0 not in range" "$game" --width 0
    refused 105 "--height: Value -100 not in range" "$game" --height -100
    refused 105 "--frames: Value 0 not in range" "$game" --frames 0
    refused 2 "--scene: no scene named 'Nowhere'" "$game" --scene Nowhere --log off --data-dir "$tmp/store"
fi
[ "$failures" = 0 ] || exit 1
echo ok
