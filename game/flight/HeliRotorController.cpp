/*
 * Accumulates a rotor angle frame by frame and writes it over one component of the local Euler
 * angles. The other two components come from the attitude captured in Start, so Start must run
 * before the first Update.
 */
#include "game/flight/HeliRotorController.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace game {

void HeliRotorController::Start() {
    OriginalRotate = transform().localEulerAngles();
}

void HeliRotorController::Update() {
    // The remainder carries over a full turn: 350 plus a step of 20 gives 10, not 0.
    rotateDegree = std::fmod(rotateDegree + RotarSpeed() * engine().time().deltaTime, 360.f);
    engine::Vec3 e = OriginalRotate;
    e[static_cast<int>(RotateAxis)] = rotateDegree;
    transform().SetLocalEulerAngles(e);
}

void HeliRotorController::Describe(engine::ClassBuilder<HeliRotorController>& c) {
    c.Field("RotateAxis", &HeliRotorController::RotateAxis)
        .Field("_rotarSpeed", &HeliRotorController::_rotarSpeed)
        .Field("rotateDegree", &HeliRotorController::rotateDegree, engine::FieldKind::State)
        .Field("OriginalRotate", &HeliRotorController::OriginalRotate, engine::FieldKind::State)
        .Op("RotarSpeed", &HeliRotorController::RotarSpeed)
        .Op("SetRotarSpeed", &HeliRotorController::SetRotarSpeed);
}

AIRLIFT_REGISTER(HeliRotorController);

}  // namespace game
