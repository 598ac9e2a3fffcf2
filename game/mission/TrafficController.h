#pragma once
// On the trigger in front of a traffic vehicle (a child of the vehicle): the vehicle stops while the
// player or another vehicle is inside and drives on 2 s after it has left.
#include "engine/core/Object.h"

namespace engine {
class PathFollower;
}

namespace game {

class SoundController;

class TrafficController : public engine::Behaviour<TrafficController> {
    AIRLIFT_CLASS(TrafficController)
  public:
    /// The path mover of the parent vehicle, looked up when the component starts.
    engine::PathFollower* ho_move = nullptr;

    /// Scheduled 2 s after a contact ends: the vehicle drives on.
    void Delay();

    void Start() override;
    void OnTriggerEnter(const engine::Contact& c) override;
    void OnTriggerExit(const engine::Contact& c) override;

    static void Describe(engine::ClassBuilder<TrafficController>& c);

  private:
    SoundController* soundController = nullptr;
};

}  // namespace game
