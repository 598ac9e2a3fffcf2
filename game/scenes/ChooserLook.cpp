/*
 * Recolours the three choice faces from the stored control scheme each time the chooser is
 * enabled, so a scheme changed while it was hidden shows correctly on the next opening.
 */
#include "game/scenes/ChooserLook.h"

#include "game/core/Constants.h"
#include "game/core/PrefKeys.h"
#include "game/scenes/Palette.h"

namespace game {

void ChooserLook::OnEnable() {
    const std::string current = Constants::GetVehicleControl();
    const std::pair<engine::Image*, std::string_view> faces[] = {
        {tilt, keys::ControlTilt}, {buttons, keys::ControlButtons}, {joystick, keys::ControlJoystick}};
    // An unset face is skipped, and a stored scheme that matches none leaves them all in the
    // secondary colour.
    for (const auto& [face, scheme] : faces)
        if (face) face->color = current == scheme ? palette::ButtonPrimary : palette::ButtonSecondary;
}

void ChooserLook::Close() {
    gameObject().SetActive(false);
}

void ChooserLook::Describe(engine::ClassBuilder<ChooserLook>& c) {
    c.Field("tilt", &ChooserLook::tilt)
        .Field("buttons", &ChooserLook::buttons)
        .Field("joystick", &ChooserLook::joystick)
        .Op("Close", &ChooserLook::Close);
}

AIRLIFT_REGISTER(ChooserLook);

}  // namespace game
