#pragma once
// The hangar of the menu scene: the helicopters' display models in front of the menu camera, and
// the hangar screen with paging, thumbnails, locks, prices, stats and upgrade tracks, colours, and
// the purchase, video-cash, one-visit and upgrade panels.
#include <vector>

#include "engine/core/Scene.h"
#include "game/data/GameData.h"
#include "game/menus/MenuData.h"

namespace engine {
class Text;
}

namespace game {

struct HangarLinks {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* mainScreen = nullptr;
    /// Where Continue leads: the mission-mode choice.
    engine::GameObject* menuScreen = nullptr;
    engine::GameObject* mainCam = nullptr;
    engine::GameObject* moreGames = nullptr;
    /// The top bar's spendable-cash text, kept by the hangar.
    engine::Text* topBarCash = nullptr;
};

struct HangarObjects {
    /// The hangar screen, hidden.
    engine::GameObject* screen = nullptr;
    /// The object holding VehicleSelection and VehicleStatsManager, active from the start.
    engine::GameObject* controller = nullptr;
};

HangarObjects BuildHangar(engine::Scene& scene, const std::vector<HelicopterData>& helicopters,
                          const MenuData& data, const HangarLinks& links);

}  // namespace game
