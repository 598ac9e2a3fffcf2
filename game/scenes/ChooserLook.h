#pragma once
// The control chooser's look: whenever it shows, the scheme in use is highlighted, and its close
// button puts it away without changing anything (choosing is VehicleSettings' job).
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

class ChooserLook : public engine::Behaviour<ChooserLook> {
    AIRLIFT_CLASS(ChooserLook)
  public:
    // Scene data: the choice buttons' faces.
    engine::Image* tilt = nullptr;
    engine::Image* buttons = nullptr;
    engine::Image* joystick = nullptr;

    void OnEnable() override;
    /// Hides the chooser; the scheme stays as it was.
    void Close();

    static void Describe(engine::ClassBuilder<ChooserLook>& c);
};

}  // namespace game
