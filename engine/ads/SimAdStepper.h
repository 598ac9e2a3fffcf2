#pragma once
// Moves a stepped SimAdNetwork on at the start of every frame by the frame's real time (game time
// stands still under an ad), so a load answers after its latency in the run's own time and what it
// answers is drained by the ads manager in that same frame.
#include "engine/ads/SimAdNetwork.h"
#include "engine/core/Engine.h"

namespace engine::ads {

class SimAdStepper final : public Subsystem {
  public:
    explicit SimAdStepper(SimAdNetwork& network) : network_(network) {}
    void BeginFrame(Engine& engine) override { network_.Advance(engine.time().unscaledDeltaTime); }

  private:
    SimAdNetwork& network_;
};

}  // namespace engine::ads
