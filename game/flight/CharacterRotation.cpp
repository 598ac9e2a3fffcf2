/*
 * Turns its object about the y axis each frame, by swipe distance while the first finger moves and
 * at a steady idle rate otherwise.
 */
#include "game/flight/CharacterRotation.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace game {

void CharacterRotation::Update() {
    const engine::Input& in = engine().input();
    const float dt = engine().time().deltaTime;
    // At speed 2 this is -0.2 degrees per second; a resting finger leaves it in force.
    float degrees = speed * -0.1f * dt;  // idle spin
    if (in.touchCount() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Moved)
        degrees = in.GetTouch(0).deltaPosition.x * speed * -0.8f * dt;
    transform().Rotate({0, degrees, 0});
}

void CharacterRotation::Describe(engine::ClassBuilder<CharacterRotation>& c) {
    c.Field("speed", &CharacterRotation::speed);
}
AIRLIFT_REGISTER(CharacterRotation);

}  // namespace game
