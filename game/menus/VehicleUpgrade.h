#pragma once
// The upgrade record of one hangar helicopter: the price of each step of its three tracks, the rank
// an upgrade needs, and the widgets the hangar and the upgrade screen refresh.
#include <array>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

/// The three plus buttons of a helicopter's upgrade tracks.
struct GameCarData {
    engine::Button* vehicleSpeedPlusButton = nullptr;
    engine::Button* vehicleRotateSpeedPlusButton = nullptr;
    engine::Button* vehicleHeightPlusButton = nullptr;
};

class VehicleUpgrade : public engine::Behaviour<VehicleUpgrade> {
    AIRLIFT_CLASS(VehicleUpgrade)

  public:
    /// Levels 0 to 4 of a track; the price tables hold one entry per level.
    static constexpr int kMaxLevel = 4;
    using PriceTable = std::array<int, kMaxLevel + 1>;

    // Scene data.
    PriceTable requireSpeedUpgradeCash{};
    PriceTable requireRotateSpeedUpgradeCash{};
    PriceTable requireHeightUpgradeCash{};
    int requireLevelToUpgrade = 1;
    GameCarData gameCarData;
    /// Step indicators of each track: indicator k stands for step k + 1.
    std::vector<engine::Button*> vehicleSpeedButtons;
    std::vector<engine::Button*> vehicleRotateSpeedButtons;
    std::vector<engine::Button*> vehicleHeightButtons;
    engine::Text* vehicleSpeedPrice = nullptr;
    engine::Text* vehicleRotateSpeedPrice = nullptr;
    engine::Text* vehicleHeightPrice = nullptr;

    static void Describe(engine::ClassBuilder<VehicleUpgrade>& c);
};

/// One upgrade track of a helicopter, as both the hangar and the upgrade screen see it.
struct UpgradeTrack {
    const std::string& prefix;
    const VehicleUpgrade::PriceTable& prices;
    const std::vector<engine::Button*>& indicators;
    engine::Text* price;
    engine::Button* plus;
};

/// The speed, rotate speed and height tracks of a record.
std::array<UpgradeTrack, 3> TracksOf(const VehicleUpgrade& record);

/// The stored level under an upgrade key, held to 0..4 (an edited or old store is logged).
int StoredUpgradeLevel(const std::string& key);
/// The stored level of a track of helicopter n, held to 0..4.
int StoredUpgradeLevel(const std::string& prefix, int helicopter);

/// Indicators 0 to count - 1 become interactable and green.
void LightIndicators(const std::vector<engine::Button*>& indicators, int count);

}  // namespace game
