#pragma once
// Desk play: keys hold the mission's on-screen flight buttons down exactly as a finger would, so the
// keyboard steers through the same handlers as touch (W/S/A/D or the arrows steer, Space climbs,
// C or Shift descends). The I/J/K/L keys stay with the simulated tilt.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace app {

class KeyboardButtons final : public engine::Subsystem {
  public:
    KeyboardButtons();
    void InputReady(engine::Engine& engine) override;

  private:
    struct Mapping {
        engine::Key key;
        const char* button;  // object name of the on-screen button
    };
    std::vector<Mapping> map_;
};

}  // namespace app
