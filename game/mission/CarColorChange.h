#pragma once
// A parked or driving car: a random paint when it starts, and its spinning parts (wheels) stop
// turning DisableTime seconds later.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
class TweenRotation;
}  // namespace engine

namespace game {

class CarColorChange : public engine::Behaviour<CarColorChange> {
    AIRLIFT_CLASS(CarColorChange)
  public:
    // Scene data.
    /// Paints to choose from.
    std::vector<engine::MaterialPtr> CarColorList;
    engine::MeshRenderer* bodyMesh = nullptr;
    /// Spinning parts, stopped by FinishedPoint.
    std::vector<engine::TweenRotation*> tweenRotaionList;
    float DisableTime = 0;

    /// Scheduled DisableTime seconds after the start: switches off every tween of the list.
    void FinishedPoint();

    void Start() override;

    static void Describe(engine::ClassBuilder<CarColorChange>& c);
};

}  // namespace game
