#pragma once
// One sub-panel of the free-cash popup: its object (whose name identifies it), its title text and the
// typewriter that types the title one character at a time.
#include <string>

#include "engine/core/CopyMap.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"

namespace game {

struct PanelSystem {
    engine::GameObject* panel = nullptr;
    engine::Text* TitleMsg = nullptr;
    /// Game seconds per typed character.
    float msgSpeed = 0.2f;

    void Enable();
    void Disable();
    /// Empties the title, then waits msgSpeed before each character and appends it. Starting it again
    /// ends the earlier run, so two runs never type into one title.
    engine::Routine typeMessage(std::string message);

    /// A copied popup's entries name its copied objects.
    friend void Retarget(PanelSystem& p, const engine::CopyMap& copies);

  private:
    int run_ = 0;
};

}  // namespace game
