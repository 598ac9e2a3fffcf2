/*
 * Scales the yaw step by frame time, so the turn rate stays the same at any frame rate.
 */
#include "game/flight/RotateHeli.h"

#include "engine/core/Engine.h"

namespace game {

void RotateHeli::Update() {
    transform().Rotate({0, speed * engine().time().deltaTime, 0});
}

void RotateHeli::Describe(engine::ClassBuilder<RotateHeli>& c) {
    c.Field("speed", &RotateHeli::speed);
}
AIRLIFT_REGISTER(RotateHeli);

}  // namespace game
