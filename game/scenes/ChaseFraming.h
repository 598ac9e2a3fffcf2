#pragma once
// Keeps the flown helicopter large in the chase view at any speed. The rig trails its target by a lag
// that grows with speed (it closes a fixed share of the gap per step), and at speed the helicopter
// pitches nose down, which shortens it as seen from behind and above; with the camera fixed inside
// the rig it would shrink to a speck. This component sits between the rig and its camera and arrow:
// it shifts them forward by the part of the lag beyond `maxLag`, and draws the camera in along its
// offset as the lag grows, by `closeIn` of the distance at `fullLag` metres of lag. When the target
// the arrow points at lies steeply below (a zone the helicopter is about to hover over), the camera
// looks further down, by up to `lookDown` degrees, so the zone stays in view instead of slipping under
// the bottom edge. It moves only its own object and the camera; the rig, the helicopter and everything
// the flight and the missions read stay as they are.
#include "engine/core/Engine.h"

namespace game {

class FollowTargetCamera_;

class ChaseFraming : public engine::Behaviour<ChaseFraming> {
    AIRLIFT_CLASS(ChaseFraming)
  public:
    /// Metres of lag the view lets the helicopter run ahead before it follows it up.
    float maxLag = 0.5f;
    /// The camera (a child) and its place at rest.
    engine::GameObject* camera = nullptr;
    engine::Vec3 restOffset{0};
    /// Share of the camera's distance given up at `fullLag` metres of lag and beyond.
    float closeIn = 0.15f;
    float fullLag = 2;
    /// The camera's pitch at rest (degrees down), the arrow that points at the target (a child), and
    /// the most the camera tilts further down for a target below.
    float restPitch = 0;
    engine::GameObject* arrow = nullptr;
    float lookDown = 16;

    void Start() override;
    void LateUpdate() override;

    static void Describe(engine::ClassBuilder<ChaseFraming>& c);

  private:
    /// Extra pitch wanted for the arrow's direction: none down to 30 degrees below the horizon, all of
    /// `lookDown` from 60 degrees.
    float WantedLookDown() const;

    const FollowTargetCamera_* follow_ = nullptr;
    float lookDown_ = 0;
};

}  // namespace game
