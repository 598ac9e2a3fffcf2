#pragma once
// A choice of the control chooser: clicking it hands its scheme to the chooser it sits in. It finds
// the chooser through its parents, not by a binding, because the HUD shows a copy of the chooser and
// a copied binding would still call the original.
#include <string>

#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ChoiceButton : public engine::Behaviour<ChoiceButton>, public engine::PointerHandler {
    AIRLIFT_CLASS(ChoiceButton)
  public:
    /// "tilt", "buttons" or "joystick".
    std::string scheme;

    void OnPointerClick(const engine::PointerEvent&) override;

    static void Describe(engine::ClassBuilder<ChoiceButton>& c);
};

}  // namespace game
