#pragma once
// Keyboard key map. Every fixed step it reports the held keys of its map to KeyPressed, when someone
// listens, and the music key brings the music back to full volume.
#include <array>
#include <functional>
#include <span>

#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {
class AudioSource;
}

namespace game {

enum class PressedKeyCode : int32_t {
    SpeedUpPressed = 0,
    SpeedDownPressed = 1,
    ForwardPressed = 2,
    BackPressed = 3,
    LeftPressed = 4,
    RightPressed = 5,
    TurnLeftPressed = 6,
    TurnRightPressed = 7,
};

class ControlPanel : public engine::Behaviour<ControlPanel> {
    AIRLIFT_CLASS(ControlPanel)
  public:
    engine::AudioSource* MusicSound = nullptr;
    engine::Key SpeedUp = engine::Key::Space;
    engine::Key SpeedDown = engine::Key::C;
    engine::Key Forward = engine::Key::W;
    engine::Key Back = engine::Key::S;
    engine::Key Left = engine::Key::A;
    engine::Key Right = engine::Key::D;
    engine::Key TurnLeft = engine::Key::Q;
    engine::Key TurnRight = engine::Key::E;
    engine::Key MusicOffOn = engine::Key::M;
    /// Indexed by PressedKeyCode.
    std::array<engine::Key, 8> keyCodes{};
    std::function<void(std::span<const PressedKeyCode>)> KeyPressed;

    void Awake() override;
    void FixedUpdate() override;

    static void Describe(engine::ClassBuilder<ControlPanel>& c);
};

}  // namespace game
