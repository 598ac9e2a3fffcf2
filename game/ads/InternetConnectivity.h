#pragma once
// Measures whether a public address answers a ping quickly enough. One measurement at a time through
// CheckInternetConnection; the time-out counts accumulated frame time once per 0.05 s wait, so the real
// time before it gives up depends on the frame rate (about three times timeOut at 60 frames/s).
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/Ping.h"

namespace game {

class InternetConnectivity : public engine::Behaviour<InternetConnectivity> {
    AIRLIFT_CLASS(InternetConnectivity)

  public:
    using Callback = std::function<void(bool connected, const engine::Ping& ping)>;

    ~InternetConnectivity() override;

    /// The first connectivity component created; null when none (cleared when it is destroyed).
    static InternetConnectivity* _instance;

    // Scene data.
    float timeOut = 1;
    /// Threshold in milliseconds: a reply faster than this counts as connected.
    int ping = 130;
    /// The public IPv4 address measured (configuration).
    std::string address;

    // Run-time state.
    float tempTime = 0;
    bool busy = false;

    /// Starts one measurement unless one is running; a dropped call never calls back.
    void CheckInternetConnection(Callback callback);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::ClassBuilder<InternetConnectivity>& c);

  private:
    void CheckPing(std::string ip, Callback callback);
    engine::Routine Measure(std::string ip, Callback callback);
};

}  // namespace game
