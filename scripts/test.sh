#!/usr/bin/env bash
# Installs what is missing, builds the developer preset and runs the whole test suite.
# Usage: scripts/test.sh [preset]   (dev by default; CI uses ci and ci-asan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
./scripts/setup.sh
jobs="$(nproc)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
# Tests run without a sound card or a display; keep Mesa's shader cache out of the home folder.
export ALSOFT_DRIVERS=null MESA_SHADER_CACHE_DISABLE=true
ctest --preset "$preset" -j "$jobs"
