#!/usr/bin/env bash
# Installs what is missing, builds the developer preset and runs the whole test suite.
# Usage: scripts/test.sh [preset]   (dev by default; CI uses ci and ci-asan)
# AIRLIFT_JOBS=N builds and tests with N jobs (default: every core); a failing test prints its output.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
jobs="${AIRLIFT_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "AIRLIFT_JOBS must be a whole number of jobs, 1 or more (got '$jobs')" >&2
    exit 2
fi
./scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
# Tests run without a sound card or a display; keep Mesa's shader cache out of the home folder.
export ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
ctest --preset "$preset" -j "$jobs" --output-on-failure
