#!/bin/sh
# Usage: test_script.sh <scripts/test.sh>. Runs the suite script against stand-in build tools that
# record their arguments: the jobs setting reaches the build and the tests, and failures show output.
set -eu
script="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/tree/scripts" "$tmp/bin"
cp "$script" "$tmp/tree/scripts/test.sh"
printf '#!/bin/sh\n' >"$tmp/tree/scripts/setup.sh"
for tool in cmake ctest; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$tool" "$tmp" >"$tmp/bin/$tool"
done
printf '#!/bin/sh\necho 16\n' >"$tmp/bin/nproc"
chmod +x "$tmp/tree/scripts/"*.sh "$tmp/bin/"*
fail() { echo "FAIL: $*"; cat "$tmp/calls" 2>/dev/null; exit 1; }
run() { rm -f "$tmp/calls"; env PATH="$tmp/bin:$PATH" "$@" "$tmp/tree/scripts/test.sh" ci >/dev/null 2>"$tmp/err"; }

run env AIRLIFT_JOBS=3
grep -qx "cmake --build --preset ci -j 3" "$tmp/calls" || fail "AIRLIFT_JOBS=3 should build with 3 jobs"
grep -qx "ctest --preset ci -j 3 --output-on-failure" "$tmp/calls" || fail "AIRLIFT_JOBS=3 should test with 3 jobs, showing failures"

run env -u AIRLIFT_JOBS
grep -qx "ctest --preset ci -j 16 --output-on-failure" "$tmp/calls" || fail "without AIRLIFT_JOBS every core is used"

if run env AIRLIFT_JOBS=lots; then fail "a jobs setting that is not a number is refused"; fi
grep -q "AIRLIFT_JOBS" "$tmp/err" || fail "the refusal names AIRLIFT_JOBS"
[ ! -f "$tmp/calls" ] || fail "nothing is built after the refusal"
echo ok
