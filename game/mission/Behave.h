#pragma once
// An empty component kept for scene wiring: it has no fields and no operations.
#include "engine/core/Object.h"

namespace game {

class Behave : public engine::Behaviour<Behave> {
    AIRLIFT_CLASS(Behave)
};

}  // namespace game
