/*
 * Builds a complete helicopter in its own engine and physics world, with body, collider, sound,
 * two rotors and the controller wired to them, and then advances time frame by frame. Tests choose
 * the conditions through the options, press controls or set fields on the public pointers, and
 * call Frames or Steps to let the physics act before reading the results. Rotors are made as
 * children of the helicopter, so the helicopter object has to exist first.
 */
#pragma once
// A helicopter in a physics world, flown the way a player flies it: through the pointer operations,
// the engine's input (touches, gyroscope, accelerometer) and frames of a chosen length.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "game/flight/HeliRotorController.h"
#include "game/flight/HelicopterController.h"

namespace flight_test {

struct RigOptions {
    bool ground = true;
    bool gravity = true;
    float drag = 1;
    float angularDrag = 2;
    float mass = 2;
    // Half a metre up, so that the 1 m high body box rests exactly on the ground at the start.
    engine::Vec3 start{0, 0.5f, 0};
    game::ControlMode mode = game::ControlMode::buttons;
};

class FlightRig {
  public:
    explicit FlightRig(const RigOptions& o = {}) : physics(engine) {
        // Set before the components are added, so a flight does not depend on preferences saved on
        // the machine.
        engine.SetPrefs(engine::PreferenceStore::InMemory());
        if (o.ground) {
            engine::GameObject& g = engine.CreateObject("Ground");
            // The ground box is 1 m thick and centred at -0.5, which puts its top at y = 0.
            g.transform().SetLocalPosition({0, -0.5f, 0});
            g.AddComponent<engine::BoxCollider>().size = {2000, 1, 2000};
        }
        heli = &engine.CreateObject("Helicopter");
        heli->transform().SetLocalPosition(o.start);
        heli->AddComponent<engine::BoxCollider>().size = {2, 1, 4};
        body = &heli->AddComponent<engine::Rigidbody>();
        body->mass = o.mass;
        body->drag = o.drag;
        body->angularDrag = o.angularDrag;
        body->useGravity = o.gravity;
        sound = &heli->AddComponent<engine::AudioSource>();
        mainRotor = &Rotor("MainRotor", game::HeliRotorController::Axis::Y);
        subRotor = &Rotor("TailRotor", game::HeliRotorController::Axis::X);
        hc = &heli->AddComponent<game::HelicopterController>();
        hc->controlMode = o.mode;
        hc->HelicopterModel = body;
        hc->HelicopterSound = sound;
        hc->MainRotorController = mainRotor;
        hc->SubRotorController = subRotor;
    }

    /// Runs n frames of dt seconds (each fixed step is 0.02 s).
    void Frames(int n, double dt = 1.0 / 60) {
        // A default frame of 1/60 s is shorter than a fixed step, so 60 frames cover about 50
        // steps and some frames run none.
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
    /// Runs n frames of exactly one fixed step each.
    void Steps(int n) { Frames(n, engine.time().fixedDeltaTime); }

    // Must stay above physics, which is constructed from it: members are built in the order they
    // are declared and destroyed in reverse, so the engine also outlives the physics world.
    engine::Engine engine;
    engine::PhysicsWorld physics;
    // These pointers refer to objects created in the engine and must not be used after the rig is
    // gone.
    engine::GameObject* heli = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::AudioSource* sound = nullptr;
    game::HeliRotorController* mainRotor = nullptr;
    game::HeliRotorController* subRotor = nullptr;
    game::HelicopterController* hc = nullptr;

  private:
    game::HeliRotorController& Rotor(const char* name, game::HeliRotorController::Axis axis) {
        engine::GameObject& r = engine.CreateObject(name, heli);
        auto& rc = r.AddComponent<game::HeliRotorController>();
        rc.RotateAxis = axis;
        return rc;
    }
};

}  // namespace flight_test
