/*
 * Passes a clicked button's scheme to the VehicleSettings found through its parents.
 */
#include "game/scenes/ChoiceButton.h"

#include "engine/core/Log.h"
#include "game/flight/VehicleSettings.h"

namespace game {

void ChoiceButton::OnPointerClick(const engine::PointerEvent&) {
    if (auto* chooser = gameObject().GetComponentInParent<VehicleSettings>()) {
        chooser->ControlSelection(scheme);
        return;
    }
    // Reached only when no chooser was found; the click then changes nothing.
    engine::Log().error("choice '{}' is not inside a control chooser", gameObject().name);
}

void ChoiceButton::Describe(engine::ClassBuilder<ChoiceButton>& c) {
    c.Field("scheme", &ChoiceButton::scheme);
}

AIRLIFT_REGISTER(ChoiceButton);

}  // namespace game
