#!/usr/bin/env bash
# Fails when an include points up the layers: engine/ may not include game/, platform/ or apps/;
# game/ may not include platform/ or apps/, nor the platform libraries the engine hides.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
check() {  # folder, pattern, what is wrong
    local hits
    hits="$(grep -rnE --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($2)" "$1" || true)"
    if [ -n "$hits" ]; then
        echo "$3:"
        echo "$hits"
        status=1
    fi
}
check engine 'game/|platform/|apps/' "engine/ includes a layer above it"
check game 'platform/|apps/' "game/ includes the platform or an app"
check game 'SDL|GL/|GLES|AL/|al\.h|alc\.h|btBullet|bullet/|BulletCollision|BulletDynamics|LinearMath|sqlite3' \
    "game/ calls a platform library directly"
# The autopilot plays the scenes the game registers; it never builds them itself.
check game/autopilot 'game/scenes/' "game/autopilot/ includes the scene builders"
exit $status
