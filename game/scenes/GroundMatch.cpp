/*
 * Copies the ground's texture to a second material whenever the ground's version number changes.
 */
#include "game/scenes/GroundMatch.h"

namespace game {

void GroundMatch::Follow() {
    if (!ground || !material || ground->version() == seen_) return;
    seen_ = ground->version();
    material->SetTexture(ground->texture());
}

AIRLIFT_REGISTER(GroundMatch);

}  // namespace game
