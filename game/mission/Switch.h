#pragma once
// Switching a scene reference on or off when the scene supplied one: a missing panel or marker is
// scene data left out, not a reason to stop the mission.
#include "engine/core/Object.h"

namespace game {

inline void SetActive(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace game
