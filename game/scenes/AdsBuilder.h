#pragma once
// The run's ads: the waterfall manager with its banner slots, the facade, the connectivity check and
// the consent flow on one object that survives scene loads, and the overlay that draws what the
// simulated network shows. Scene builders call BuildAds; a later call finds the run's ads already
// there and builds nothing. With no AdSdk installed (tests, the headless runner) there are no ads and
// every caller skips its ad calls.
#include <memory>
#include <optional>

#include "engine/ads/SimAdNetwork.h"
#include "engine/ads/SimAdStepper.h"
#include "engine/core/Scene.h"
#include "engine/services/Ping.h"
#include "game/ads/AdsConfig.h"

namespace game {

class AdmobAdsManager;
class AdsManager;
class InternetConnectivity;
class GDPRScript;
class TestAdOverlay;
class DialogBox;

struct AdsRig {
    engine::GameObject* root = nullptr;
    AdmobAdsManager* manager = nullptr;
    AdsManager* facade = nullptr;
    InternetConnectivity* connectivity = nullptr;
    GDPRScript* consent = nullptr;
    TestAdOverlay* overlay = nullptr;
};

/// Builds the run's ads from `config` (once per run); returns an empty rig without an AdSdk.
AdsRig BuildAds(engine::Scene& scene, const AdsConfig& config);
/// The same with data/ads.json; a fault in the file is logged and leaves the game without ads.
AdsRig BuildAds(engine::Scene& scene);

/// A popup of the DialogBox kind under `canvas` (switched off; copy it or switch it on).
DialogBox& BuildDialogBox(engine::Scene& scene, engine::GameObject& canvas, const AdsConfig& config);

/// The desktop build's local ad network, consent service and ping, installed for the run; removed
/// again when it goes. It must outlive the engine that uses it. `network` replaces the file's
/// network settings; a stepped network moves on with the engine's frames.
class SimulatedAds {
  public:
    SimulatedAds(engine::Engine& engine, const AdsConfig& config,
                 const std::optional<engine::ads::SimSettings>& network = std::nullopt);
    ~SimulatedAds();
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    engine::ads::SimAdNetwork& network() { return *network_; }
    engine::SimulatedPingService& ping() { return *ping_; }

  private:
    std::unique_ptr<engine::ads::SimAdNetwork> network_;
    std::unique_ptr<engine::ads::SimAdStepper> stepper_;
    std::unique_ptr<engine::SimulatedPingService> ping_;
};

/// Loads data/remote_settings.json into the run's remote settings; a fault is logged and leaves them empty.
void LoadRemoteSettings();

}  // namespace game
