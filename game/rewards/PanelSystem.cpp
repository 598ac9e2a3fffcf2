/*
 * Shows or hides one panel and types its title in a routine that waits before each character, with
 * run_ telling the current run from an outdated one.
 */
#include "game/rewards/PanelSystem.h"

#include "engine/core/Object.h"

namespace game {

void PanelSystem::Enable() {
    if (panel) panel->SetActive(true);
}

void PanelSystem::Disable() {
    if (panel) panel->SetActive(false);
}

engine::Routine PanelSystem::typeMessage(std::string message) {
    const int run = ++run_;
    if (TitleMsg) TitleMsg->text.clear();
    for (const char ch : message) {
        co_await engine::Seconds(msgSpeed);
        // If a second call raises run_ from 1 to 2 during the wait, the first run ends here before
        // it can append.
        if (run != run_) co_return;
        if (TitleMsg) TitleMsg->text.push_back(ch);
    }
}

void Retarget(PanelSystem& p, const engine::CopyMap& copies) {
    p.panel = copies(p.panel);
    p.TitleMsg = static_cast<engine::Text*>(copies(static_cast<engine::Component*>(p.TitleMsg)));
}

}  // namespace game
