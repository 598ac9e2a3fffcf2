#!/bin/sh
# Usage: bad_data.sh <data-folder> <airlift-sim> [<airlift>]. Breaks one designer file at a time and
# checks that each program stops with exit code 2, one message naming the file and the field, and a
# saved store left as it was.
set -eu
data="$1"
sim="$2"
game="${3:-}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A store with a won mission in it, and what it holds.
mkdir "$tmp/seed"
AIRLIFT_DATA="$data" AIRLIFT_DATA_DIR="$tmp/seed" "$sim" mission --mode 1 --level 1 --pilot auto >/dev/null
sqlite3 "$tmp/seed/prefs.db" .dump >"$tmp/before.sql"
grep -q TotalScore "$tmp/before.sql" || { echo "FAIL: the seeding mission stored nothing"; exit 1; }

# name|file|how it is broken (a sed edit of its first match, or folder/missing/device/truncated)|expected text
while IFS='|' read -r name file edit expected; do
    [ -n "$name" ] || continue
    rm -rf "$tmp/data" && cp -r "$data" "$tmp/data"
    target="$tmp/data/$file"
    case "$edit" in
        folder) rm "$target" && mkdir "$target" ;;
        missing) rm "$target" ;;
        device) rm "$target" && ln -s /dev/zero "$target" ;;
        truncated) head -c 200 "$data/$file" >"$target" ;;
        *) from="$(echo "$edit" | sed 's/=>.*//')" to="$(echo "$edit" | sed 's/.*=>//')"
           grep -qF -- "$from" "$target" || { fail "$name: '$from' is not in $file"; continue; }
           sed -i "0,/$from/s//$to/" "$target" ;;
    esac
    for program in "$sim" "$game"; do
        [ -n "$program" ] || continue
        if [ "$program" = "$sim" ]; then
            set -- "$sim" mission --mode 1 --level 1 --pilot auto
        else
            set -- "$game" --frames 1 --log off
        fi
        rm -rf "$tmp/store" && cp -r "$tmp/seed" "$tmp/store"
        code=0
        AIRLIFT_DATA="$tmp/data" AIRLIFT_DATA_DIR="$tmp/store" SDL_VIDEODRIVER=offscreen "$@" \
            >"$tmp/out" 2>"$tmp/err" || code=$?
        label="$name ($(basename "$program"))"
        [ "$code" = 2 ] || fail "$label: exit code $code, not 2"
        grep -qF "$file: " "$tmp/err" || fail "$label: the message does not name $file: $(cat "$tmp/err")"
        grep -qF -- "$expected" "$tmp/err" || fail "$label: the message lacks '$expected': $(cat "$tmp/err")"
        [ "$(grep -c . "$tmp/err")" = 1 ] || fail "$label: not one line: $(cat "$tmp/err")"
        sqlite3 "$tmp/store/prefs.db" .dump >"$tmp/after.sql"
        cmp -s "$tmp/before.sql" "$tmp/after.sql" || fail "$label: the store changed"
    done
done <<'CASES'
folder|levels.json|folder|levels.json: is a folder
missing|scenery.json|missing|scenery.json: cannot open
endless device|levels.json|device|levels.json: is not a regular file
truncated|animations.json|truncated|animations.json: not valid JSON
number beyond double range|helicopters.json|"price": 0,=>"price": 1e400,|helicopters[0].price
number beyond double range in a level|levels.json|"time": 190,=>"time": -1e400,|levels[0].time
repeated key|levels.json|"time": 190,=>"time": 190, "time": 20,|levels[0].time: the key "time" appears twice
misspelt optional key|levels.json|"yaw": 57.1=>"yaww": 57.1|levels[0].pointers[0].yaww: unknown field
note length with a tail|sounds.json|C7:2"=>C7:1x"|tracks[0]: notes: "C7:1x"
note name with a tail|sounds.json|C7:2"=>C7x:2"|tracks[0]: notes: "C7x:2" is not a note
infinite note|sounds.json|C7:2"=>C7:inf"|tracks[0]: notes: "C7:inf"
not-a-number note|sounds.json|C7:2"=>C7:nan"|tracks[0]: notes: "C7:nan"
huge note|sounds.json|C7:2"=>C7:1e30"|tracks[0]: notes: "C7:1e30"
note of 100000 beats|sounds.json|C7:2"=>C7:100000"|tracks[0]: notes: "C7:100000"
clip too long|sounds.json|C7:2"=>C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64 C7:64"|tracks[0]: notes: 1027 beats at tempo 480 last over 120 seconds
repeated sound name|sounds.json|"name": "wind_loop"=>"name": "rotor_loop"|sounds[1].name: "rotor_loop" is already the name of sounds[0]
repeated texture name|scenery.json|"name": "tree_green"=>"name": "ground_grass"|is already the name of textures[
repeated helicopter name|helicopters.json|"name": "Kestrel"=>"name": "Sparrow"|helicopters[1].name: "Sparrow" is already the name of helicopters[0]
clip of 1e30 seconds|animations.json|"name": "Stand", "length": 2=>"name": "Stand", "length": 1e30|controllers[0].states[0].length: must be between
clip speed of -1e30|animations.json|"name": "Stand", "length": 2=>"name": "Stand", "speed": -1e30|controllers[0].states[0].speed: must be between
integer default of 1e30|animations.json|{ "name": "CanStand", "type": "bool" }=>{ "name": "CanStand", "type": "int", "default": 1e30 }|controllers[0].parameters[0].default: must be a whole number
zero-length loop|animations.json|"name": "Stand", "length": 2=>"name": "Stand", "length": 0|controllers[0].states[0]: length: a looping clip needs a length above 0
repeated state name|animations.json|"name": "Walk"=>"name": "Stand"|controllers[0].states[1].name: "Stand" is already
repeated controller name|animations.json|"name": "SoldierLanding"=>"name": "People"|controllers[1].name: "People" is already
misspelt animation key|animations.json|"loop": true=>"lop": true|controllers[0].states[0].lop: unknown field
missing rewards|rewards.json|missing|rewards.json: cannot open
misspelt reward type|rewards.json|"rewardType": "Cash"=>"rewardType": "Cashh"|freeCash: rewardType must be Cash or Gold
CASES
[ "$failures" = 0 ] || exit 1
echo ok
