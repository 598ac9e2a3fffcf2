/*
 * Start paints the body with one random entry of CarColorList and schedules FinishedPoint, which
 * switches the rotation tweens off for good as far as this class is concerned.
 */
#include "game/mission/CarColorChange.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

AIRLIFT_REGISTER(CarColorChange);

void CarColorChange::Start() {
    // An empty list has no valid index to draw. With 3 paints the call is Range(0, 3), whose
    // excluded upper bound gives 0 to 2.
    if (CarColorList.empty() || !bodyMesh)
        engine::Log().warn("CarColorChange on '{}' has no paints or no body to paint", gameObject().name);
    else
        bodyMesh->material = CarColorList[static_cast<size_t>(
            engine::GameRandom().Range(0, static_cast<int>(CarColorList.size())))];
    // Scheduled by name, so the string must match the operation in Describe.
    Invoke("FinishedPoint", DisableTime);
}

void CarColorChange::FinishedPoint() {
    for (engine::TweenRotation* t : tweenRotaionList)
        if (t) t->SetEnabled(false);
}

void CarColorChange::Describe(engine::ClassBuilder<CarColorChange>& c) {
    // The paints are shared material objects without names, so they are set in code, not by name.
    c.Field("bodyMesh", &CarColorChange::bodyMesh)
        .Field("tweenRotaionList", &CarColorChange::tweenRotaionList)
        .Field("DisableTime", &CarColorChange::DisableTime)
        .Op("FinishedPoint", &CarColorChange::FinishedPoint);
}

}  // namespace game
