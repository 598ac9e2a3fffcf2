#pragma once
// A tiny world for physics tests: an engine with a physics world, stepped one fixed step per frame.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

class PhysicsFixture {
  public:
    PhysicsFixture() : physics(engine) {}

    /// Runs n frames of exactly one fixed step each.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.RunFrame(engine.time().fixedDeltaTime);
    }

    engine::GameObject& Box(const char* name, engine::Vec3 pos, engine::Vec3 size, bool trigger = false) {
        engine::GameObject& o = engine.CreateObject(name);
        o.transform().SetLocalPosition(pos);
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return o;
    }

    engine::GameObject& Ground() { return Box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    engine::Rigidbody& Body(engine::GameObject& o, float mass = 1) {
        auto& rb = o.AddComponent<engine::Rigidbody>();
        rb.mass = mass;
        return rb;
    }

    engine::Engine engine;
    engine::PhysicsWorld physics;
};

}  // namespace physics_test
