#pragma once
// Dresses a shared material in the ground's texture under its own tint: the valley's dirt tracks are
// trodden ground of whatever the level lays down (darker grass, packed sand, trampled snow) rather
// than one brown that looks wrong on snow. It follows the ground material whenever the level
// dressing swaps its texture; a steady frame compares one number.
#include "engine/core/Engine.h"
#include "engine/render/Material.h"

namespace game {

class GroundMatch : public engine::Behaviour<GroundMatch> {
    AIRLIFT_CLASS(GroundMatch)
  public:
    /// The ground's shared material, read.
    engine::MaterialPtr ground;
    /// The material dressed in the ground's texture (its colour is the tint).
    engine::MaterialPtr material;

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

    static void Describe(engine::ClassBuilder<GroundMatch>&) {}

  private:
    void Follow();
    uint32_t seen_ = 0;
};

}  // namespace game
