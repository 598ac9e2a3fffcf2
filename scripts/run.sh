#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"
if [ -x build/dev/apps/airlift ]; then
  exec build/dev/apps/airlift "$@"
fi
exec build/dev/apps/airlift-sim run "$@"
