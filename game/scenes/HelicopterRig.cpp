#include "game/scenes/HelicopterRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/flight/HeliRotorController.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/Stickers.h"
#include "game/scenes/Looks.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"

namespace game {

using engine::Vec3;

namespace {

/// Body of the smallest helicopter; each later one of the hangar is a little larger (and turns slower).
constexpr Vec3 kBaseSize{1.6f, 1.4f, 4.2f};
constexpr float kGrowthPerIndex = 0.08f;
/// Rotor speed before the engine first runs.
constexpr float kIdleRotor = 10;

using looks::Look;
using looks::Shape;

/// A rotor hub with two crossed blades of the given span, spinning about `axis`.
HeliRotorController& Rotor(engine::Scene& scene, engine::GameObject& root, const char* name, const Vec3& at,
                           HeliRotorController::Axis axis, float span) {
    engine::GameObject& obj = kit::Place(scene, name, &root, at);
    auto& rotor = obj.AddComponent<HeliRotorController>();
    rotor.RotateAxis = axis;
    rotor._rotarSpeed = kIdleRotor;
    const bool flat = axis == HeliRotorController::Axis::Y;
    const Vec3 blade = flat ? Vec3(span, 0.06f, 0.3f) : Vec3(0.06f, span, 0.25f);
    const Vec3 cross = flat ? Vec3(0.3f, 0.06f, span) : Vec3(0.06f, 0.25f, span);
    looks::Part(scene, obj, "Blade_0", Vec3(0), Look{Shape::Box, blade, palette::Rotor});
    looks::Part(scene, obj, "Blade_1", Vec3(0), Look{Shape::Box, cross, palette::Rotor});
    return rotor;
}

/// Fuselage, cockpit, tail boom and skids in the helicopter's paint.
void Airframe(engine::Scene& scene, engine::GameObject& root, const Vec3& size, const engine::Color& paint) {
    looks::Part(scene, root, "Fuselage", Vec3(0, 0, 0.2f),
                Look{Shape::Capsule, Vec3(size.x, size.z * 0.7f, size.y), paint}, Vec3(90, 0, 0));
    looks::Part(scene, root, "Cockpit", Vec3(0, 0.15f * size.y, size.z * 0.3f),
                Look{Shape::Sphere, Vec3(size.x * 0.8f, size.y * 0.7f, size.x * 0.9f), palette::CarGlass});
    looks::Part(scene, root, "TailBoom", Vec3(0, size.y * 0.2f, -size.z * 0.6f),
                Look{Shape::Box, Vec3(0.35f, 0.35f, size.z * 0.7f), paint});
    looks::Part(scene, root, "Fin", Vec3(0, size.y * 0.45f, -size.z * 0.92f),
                Look{Shape::Box, Vec3(0.12f, 0.9f, 0.6f), paint});
    const Look skid{Shape::Box, Vec3(0.12f, 0.12f, size.z * 0.7f), palette::Rotor};
    looks::Part(scene, root, "Skid_L", Vec3(-size.x * 0.45f, -size.y * 0.45f, 0), skid);
    looks::Part(scene, root, "Skid_R", Vec3(size.x * 0.45f, -size.y * 0.45f, 0), skid);
}

/// Squadron decals on both flanks, in one of three insignia colours (scene wiring picks one).
void Decals(engine::Scene& scene, engine::GameObject& root, const Vec3& size) {
    static const std::vector<engine::MaterialPtr> insignia = {engine::MakeMaterial({0.9f, 0.9f, 0.85f, 1}),
                                                              engine::MakeMaterial({0.85f, 0.2f, 0.15f, 1}),
                                                              engine::MakeMaterial({0.95f, 0.8f, 0.2f, 1})};
    auto& stickers = root.AddComponent<Stickers>();
    stickers.matList = insignia;
    for (const float side : {-1.f, 1.f}) {
        engine::GameObject& decal = looks::Part(scene, root, side < 0 ? "Decal_L" : "Decal_R",
                                                Vec3(side * (size.x / 2 + 0.02f), 0, -size.z * 0.1f),
                                                Look{Shape::Box, Vec3(0.04f, 0.5f, 0.5f), palette::Marking});
        stickers.stickersList.push_back(decal.GetComponent<engine::MeshRenderer>());
    }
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
    flight.MainRotorController = &Rotor(scene, root, "MainRotor", Vec3(0, rig.size.y / 2 + 0.3f, 0),
                                        HeliRotorController::Axis::Y, rig.size.z * 1.6f);
    flight.SubRotorController =
        &Rotor(scene, root, "TailRotor", Vec3(0.3f, rig.size.y * 0.3f, -rig.size.z * 0.95f),
               HeliRotorController::Axis::X, 1.2f);
    rig.flight = &flight;
    Airframe(scene, root, rig.size, data.colours.front());
    Decals(scene, root, rig.size);

    root.SetActive(false);
    return rig;
}

}  // namespace game
