#include "game/menus/VehicleSelection.h"

#include "engine/core/RunState.h"

namespace game {

int VehicleSelection::Counter = 0;

void VehicleSelection::ResetRunState() {
    Counter = 0;
}

void VehicleSelection::Describe(engine::ClassBuilder<VehicleSelection>& c) {
    c.StaticField("Counter", &Counter).StaticOp("ResetRunState", &ResetRunState);
}

AIRLIFT_REGISTER(VehicleSelection);
AIRLIFT_RUN_STATE_RESET(VehicleSelection, &VehicleSelection::ResetRunState);

}  // namespace game
