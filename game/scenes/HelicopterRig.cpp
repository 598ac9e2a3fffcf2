#include "game/scenes/HelicopterRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "game/flight/HeliRotorController.h"
#include "game/flight/HelicopterController.h"
#include "game/scenes/SceneKit.h"

namespace game {

using engine::Vec3;

namespace {

/// Body of the smallest helicopter; each later one of the hangar is a little larger (and turns slower).
constexpr Vec3 kBaseSize{1.6f, 1.4f, 4.2f};
constexpr float kGrowthPerIndex = 0.08f;
/// Rotor speed before the engine first runs.
constexpr float kIdleRotor = 10;

HeliRotorController& Rotor(engine::Scene& scene, engine::GameObject& root, const char* name, const Vec3& at,
                           HeliRotorController::Axis axis) {
    engine::GameObject& obj = kit::Place(scene, name, &root, at);
    auto& rotor = obj.AddComponent<HeliRotorController>();
    rotor.RotateAxis = axis;
    rotor._rotarSpeed = kIdleRotor;
    return rotor;
}

}  // namespace

HelicopterRig BuildHelicopter(engine::Scene& scene, const HelicopterData& data, int index,
                              const Vec3& spawn) {
    HelicopterRig rig;
    rig.size = kBaseSize * (1 + kGrowthPerIndex * static_cast<float>(index));
    engine::GameObject& root = kit::Place(scene, data.name, nullptr, spawn + Vec3(0, rig.size.y / 2, 0));
    root.tag = kPlayerTag;
    rig.root = &root;

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.mass = data.flight.mass;
    body.drag = data.flight.drag;
    body.angularDrag = data.flight.angularDrag;
    rig.body = &body;
    kit::Box(root, rig.size, false);

    auto& sound = root.AddComponent<engine::AudioSource>();
    sound.clip = engine::AudioClipLibrary::Get().Find("rotor_loop");
    sound.loop = true;
    sound.playOnAwake = true;
    sound.volume = 0.6f;

    auto& flight = root.AddComponent<HelicopterController>();
    const FlightValues& v = data.flight;
    flight.HelicopterModel = &body;
    flight.HelicopterSound = &sound;
    flight.ForwardForce = v.ForwardForce;
    flight.TurnForce = v.TurnForce;
    flight.ForwardTiltForce = v.ForwardTiltForce;
    flight.TurnTiltForce = v.TurnTiltForce;
    flight.EffectiveHeight = v.EffectiveHeight;
    flight.turnTiltForcePercent = v.turnTiltForcePercent;
    flight.gyroX = v.gyroX;
    flight.idleAngleMin = v.idleAngleMin;
    flight.idleAngleMax = v.idleAngleMax;
    flight.MainRotorController =
        &Rotor(scene, root, "MainRotor", Vec3(0, rig.size.y / 2 + 0.3f, 0), HeliRotorController::Axis::Y);
    flight.SubRotorController =
        &Rotor(scene, root, "TailRotor", Vec3(0.3f, rig.size.y * 0.3f, -rig.size.z * 0.95f),
               HeliRotorController::Axis::X);
    rig.flight = &flight;

    root.SetActive(false);
    return rig;
}

}  // namespace game
