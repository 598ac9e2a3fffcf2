#include "game/scenes/HelicopterRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/Names.h"
#include "game/flight/HeliRotorController.h"
#include "game/flight/HelicopterController.h"
#include "game/mission/Stickers.h"
#include "game/scenes/GroundShadow.h"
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
/// The rotor's noise covers the whole band the music plays in: at this level it sits at about 0.4 of
/// the in-game music's loudness, under the tune but still telling the engine's power.
constexpr float kRotorVolume = 0.25f;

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
    // Painted tips draw a light circle as the blades turn.
    if (flat) {
        const Vec3 tip(0.32f, 0.07f, 0.32f);
        for (int i = 0; i < 4; ++i) {
            const float d = span * 0.47f * (i < 2 ? 1.f : -1.f);
            const Vec3 at = i % 2 ? Vec3(0, 0, d) : Vec3(d, 0, 0);
            looks::Part(scene, obj, "Tip_" + std::to_string(i), at,
                        Look{Shape::Box, tip, palette::ZoneYellow, 0.6f});
        }
    }
    return rotor;
}

/// The hangar colours are field greens and greys that melt into grass and dusk: the paint keeps a
/// little of its own light, and the tail boom, fin and stabiliser wear a trim that stands out
/// against the paint (white on dark paint, warning orange on light).
constexpr float kPaintGlow = 0.28f;
constexpr engine::Color kTrimLight{0.95f, 0.95f, 0.92f, 1};
constexpr engine::Color kTrimOrange{1, 0.45f, 0.08f, 1};

/// A pale rim along the airframe's silhouette: the player's helicopter must read at a glance against
/// grass at noon and against dark ground at night, at the size the chase camera keeps it.
constexpr float kAirframeRim = 0.55f;

Look Rimmed(Look look) {
    look.rim = kAirframeRim;
    return look;
}

engine::Color TrimFor(const engine::Color& paint) {
    const float luma = 0.3f * paint.r + 0.59f * paint.g + 0.11f * paint.b;
    return luma < 0.45f ? kTrimLight : kTrimOrange;
}

/// Fuselage, cockpit, tail boom and skids in the helicopter's paint, with its trim and lights.
void Airframe(engine::Scene& scene, engine::GameObject& root, const Vec3& size, const engine::Color& paint) {
    const engine::Color trim = TrimFor(paint);
    looks::Part(scene, root, "Fuselage", Vec3(0, 0, 0.2f),
                Rimmed(Look{Shape::Capsule, Vec3(size.x, size.z * 0.7f, size.y), paint, kPaintGlow}),
                Vec3(90, 0, 0));
    looks::Part(scene, root, "Cockpit", Vec3(0, 0.15f * size.y, size.z * 0.3f),
                Rimmed(Look{Shape::Sphere, Vec3(size.x * 0.8f, size.y * 0.7f, size.x * 0.9f),
                            palette::CarGlass, 0.15f}));
    looks::Part(scene, root, "TailBoom", Vec3(0, size.y * 0.2f, -size.z * 0.6f),
                Rimmed(Look{Shape::Box, Vec3(0.35f, 0.35f, size.z * 0.7f), trim, kPaintGlow}));
    looks::Part(scene, root, "Fin", Vec3(0, size.y * 0.45f, -size.z * 0.92f),
                Rimmed(Look{Shape::Box, Vec3(0.12f, 0.9f, 0.6f), kTrimOrange, 0.5f}));
    looks::Part(scene, root, "Stabiliser", Vec3(0, size.y * 0.2f, -size.z * 0.85f),
                Rimmed(Look{Shape::Box, Vec3(1.3f, 0.08f, 0.4f), trim, kPaintGlow}));
    // Navigation lights: red on the left, green on the right, white on the tail; unlit, so they show
    // at night.
    const Vec3 light(0.22f);
    looks::Part(scene, root, "Light_L", Vec3(-size.x * 0.52f, size.y * 0.1f, size.z * 0.05f),
                Look{Shape::Sphere, light, palette::Danger, 1});
    looks::Part(scene, root, "Light_R", Vec3(size.x * 0.52f, size.y * 0.1f, size.z * 0.05f),
                Look{Shape::Sphere, light, palette::Destination, 1});
    looks::Part(scene, root, "Light_Tail", Vec3(0, size.y * 0.95f, -size.z * 0.95f),
                Look{Shape::Sphere, light, palette::TextLight, 1});
    const Look skid = Rimmed(Look{Shape::Box, Vec3(0.12f, 0.12f, size.z * 0.7f), palette::Rotor});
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

/// The shadow disc; its own material, because its darkness changes with height.
void GroundShadowOf(engine::Scene& scene, engine::GameObject& root, float diameter) {
    // Not a child: the helicopter tilts and its colliders move it, the shadow only follows.
    engine::GameObject& shadow = kit::Place(scene, root.name + "_Shadow", nullptr, Vec3(0));
    Look disc{Shape::Cylinder, Vec3(1, 0.02f, 1), engine::Color{0, 0, 0, 0.45f}, 1};
    disc.transparent = true;
    looks::Dress(shadow, disc);
    if (auto* r = shadow.GetComponent<engine::MeshRenderer>())
        r->material = std::make_shared<engine::Material>(*r->material);
    auto& follow = shadow.AddComponent<GroundShadow>();
    follow.target = &root;
    follow.diameter = diameter;
    // Rotor wash: dust rolling out low along the ground.
    engine::GameObject& wash = kit::Place(scene, "RotorDust", &shadow, Vec3(0, 0.2f, 0));
    auto& dust = wash.AddComponent<engine::ParticleEmitter>();
    engine::ParticleSettings& s = dust.settings;
    s.maxParticles = 40;
    s.burstCount = 0;
    s.rate = 28;
    s.lifetime = 1.1f;
    s.speed = 5;
    s.spreadDegrees = 82;
    s.gravity = Vec3(0, -0.5f, 0);
    s.drag = 1.2f;
    s.startSize = 0.5f;
    s.endSize = 1.6f;
    s.startColor = engine::Color{0.72f, 0.64f, 0.5f, 0.45f};
    s.endColor = engine::Color{0.72f, 0.64f, 0.5f, 0};
    s.blend = engine::BlendMode::Transparent;
    dust.SetEnabled(false);
    follow.dust = &dust;
}

}  // namespace

HelicopterRig BuildHelicopter(engine::Scene& scene, const HelicopterData& data, int index,
                              const Vec3& spawn) {
    HelicopterRig rig;
    rig.size = kBaseSize * (1 + kGrowthPerIndex * static_cast<float>(index));
    engine::GameObject& root = kit::Place(scene, data.name, nullptr, spawn + Vec3(0, rig.size.y / 2, 0));
    root.tag = names::tags::Player;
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
    sound.volume = kRotorVolume;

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
    GroundShadowOf(scene, root, rig.size.z * 1.4f);

    root.SetActive(false);
    return rig;
}

}  // namespace game
