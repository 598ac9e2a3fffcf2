/*
 * Polls a set of keys each physics step and passes the held ones on as codes. Awake copies the
 * movement key fields into keyCodes, so changing such a field later does not affect the polling.
 */
#include "game/flight/ControlPanel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace game {

void ControlPanel::Awake() {
    // The order must match PressedKeyCode, because FixedUpdate casts the index to that enum.
    keyCodes = {SpeedUp, SpeedDown, Forward, Back, Left, Right, TurnLeft, TurnRight};
}

void ControlPanel::FixedUpdate() {
    const engine::Input& input = engine().input();
    std::array<PressedKeyCode, 8> pressed{};
    size_t count = 0;
    for (size_t i = 0; i < keyCodes.size(); ++i)
        if (input.GetKey(keyCodes[i])) pressed[count++] = static_cast<PressedKeyCode>(i);
    // Called even with no key held, with an empty span. The span points into a local array, so a
    // listener must copy codes it wants to keep.
    if (KeyPressed) KeyPressed(std::span<const PressedKeyCode>(pressed.data(), count));
    // The volume test keeps a held key from restarting the music on every step.
    if (input.GetKey(MusicOffOn) && MusicSound && MusicSound->volume != 1) {
        MusicSound->SetVolume(1);
        MusicSound->Play();
    }
}

void ControlPanel::Describe(engine::ClassBuilder<ControlPanel>& c) {
    c.Field("MusicSound", &ControlPanel::MusicSound)
        .Field("SpeedUp", &ControlPanel::SpeedUp)
        .Field("SpeedDown", &ControlPanel::SpeedDown)
        .Field("Forward", &ControlPanel::Forward)
        .Field("Back", &ControlPanel::Back)
        .Field("Left", &ControlPanel::Left)
        .Field("Right", &ControlPanel::Right)
        .Field("TurnLeft", &ControlPanel::TurnLeft)
        .Field("TurnRight", &ControlPanel::TurnRight)
        .Field("MusicOffOn", &ControlPanel::MusicOffOn);
}

AIRLIFT_REGISTER(ControlPanel);

}  // namespace game
