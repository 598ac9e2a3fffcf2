#pragma once
// One look in every camera: a scripted shot (the cut-scene's, the boarding and destination views)
// takes the play camera's fog and its level's sky whenever it comes on, and puts its caption, when it
// has one, on the cut-scene's caption line.
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

class ShotLook : public engine::Behaviour<ShotLook> {
    AIRLIFT_CLASS(ShotLook)
  public:
    /// Scene data: what the shot tells, and where it shows.
    std::string caption;
    engine::Text* captionText = nullptr;

    void OnEnable() override;

    static void Describe(engine::ClassBuilder<ShotLook>& c);
};

}  // namespace game
