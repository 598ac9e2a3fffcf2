#pragma once
// The hangar's browsing component. What the mission needs of it is the index of the helicopter last
// shown there, from which the mission builds the upgrade keys.
#include "engine/core/Object.h"

namespace game {

class VehicleSelection : public engine::Behaviour<VehicleSelection> {
    AIRLIFT_CLASS(VehicleSelection)

  public:
    /// 0-based index of the helicopter shown in the hangar.
    static int Counter;

    /// Puts the statics back to their values at the start of a run.
    static void ResetRunState();

    static void Describe(engine::ClassBuilder<VehicleSelection>& c);
};

}  // namespace game
