#pragma once
// The upgrade screen of the hangar: one step up a track (speed, rotate speed, height) of the shown
// helicopter, checked for cash, then rank, then the top level, and charged at the price shown.
#include "engine/core/Engine.h"

namespace engine {
class Text;
}

namespace game {

class VehicleSelection;
class XPs;
struct UpgradeTrack;

class VehicleStatsManager : public engine::Behaviour<VehicleStatsManager> {
    AIRLIFT_CLASS(VehicleStatsManager)

  public:
    // Scene data.
    engine::ObjectList gameHelicopters;
    engine::GameObject* noCashPanel = nullptr;
    engine::GameObject* noLevelPanel = nullptr;
    engine::Text* noLevelText = nullptr;
    engine::GameObject* upgradeSuccessPanel = nullptr;

    void UpgradeSpeed();
    void UpgradeRotateSpeed();
    void UpgradeHeight();
    void ShowUpgradeSuccessPanel();
    void HideUpgradePanel();
    void HideLevelPanel();

    void Start() override;

    static void Describe(engine::ClassBuilder<VehicleStatsManager>& c);

  private:
    void Upgrade(int track);
    void ShowModel(bool on) const;

    XPs* levelRank = nullptr;
    VehicleSelection* vehicleSelection = nullptr;
};

}  // namespace game
