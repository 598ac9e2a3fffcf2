#include "game/scenes/WorldBuilder.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "game/audio/AmbientSound.h"
#include "game/core/Names.h"
#include "game/data/LevelData.h"
#include "game/scenes/GroundMatch.h"
#include "game/scenes/Models.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneryTextures.h"

namespace game {

using engine::Vec3;
using looks::Look;
using looks::Shape;

namespace {

constexpr float kGroundSize = 1400;
constexpr float kBasePad = 14;
constexpr float kParkedWheelsStop = 2;
// Mountains ring the valley well outside the play area; woods stand between them and it.
constexpr int kMountains = 28;
constexpr float kMountainRing = 470;
constexpr int kTrees = 160;
constexpr float kWoodsInner = 340, kWoodsOuter = 420;
// The same valley on every run.
constexpr uint64_t kScenerySeed = 20240611;
// The valley floor between the base and the targets: rocks, copses and dirt tracks, all for the eye
// only (no colliders, so no flight or contact changes), from their own seed so the ring of mountains
// and woods stays where it was.
constexpr uint64_t kFloorSeed = 7741;
constexpr int kRocks = 70, kCopses = 18;
constexpr float kFloorInner = 45, kFloorOuter = 300;
constexpr engine::Color kRock{0.5f, 0.48f, 0.44f, 1};
/// Tracks are trodden ground: the level's own ground texture, darker and a little warmer, so they
/// read as worn grass, packed sand or trampled snow.
constexpr engine::Color kTrackTint{0.8f, 0.72f, 0.6f, 1};
/// Metres of ground one texture repeat covers, as on the ground itself.
constexpr float kGroundTile = 20;
constexpr engine::Color kRoofRed{0.62f, 0.22f, 0.16f, 1};
constexpr float kFenceRadius = 38;

void Ground(engine::Scene& scene, World& world) {
    engine::GameObject& ground = kit::Place(scene, "Ground", nullptr, Vec3(0));
    kit::Box(ground, Vec3(kGroundSize, 1, kGroundSize), false, Vec3(0, -0.5f, 0));
    looks::Dress(ground, Shape::Plane, Vec3(kGroundSize, 0, kGroundSize), world.ground);
}

void BasePad(engine::Scene& scene) {
    engine::GameObject& pad = kit::Place(scene, "BasePad", nullptr, Vec3(0, 0.05f, 0));
    looks::Dress(pad, Look{Shape::Cylinder, Vec3(kBasePad, 0.1f, kBasePad), palette::Concrete});
    models::FlatRing(scene, pad, "Ring", Vec3(0, 0.08f, 0), kBasePad - 1, palette::Marking);
    const Look bar{Shape::Box, Vec3(0.8f, 0.05f, 5), palette::Marking, 1};
    looks::Part(scene, pad, "H_Left", Vec3(-1.5f, 0.08f, 0), bar);
    looks::Part(scene, pad, "H_Right", Vec3(1.5f, 0.08f, 0), bar);
    looks::Part(scene, pad, "H_Middle", Vec3(0, 0.08f, 0), bar, Vec3(0, 90, 0));
    // A shed and two fuel drums behind the pad, clear of every take-off.
    engine::GameObject& shed = kit::Place(scene, "Hangar", nullptr, Vec3(0, 3, -26));
    looks::Dress(shed, Look{Shape::Box, Vec3(16, 6, 9), palette::Concrete});
    looks::Part(scene, shed, "Roof", Vec3(0, 3.3f, 0), Look{Shape::Box, Vec3(17, 0.6f, 10), palette::Tower});
    // Two cars just parked by the hangar: their wheels stop turning a moment after the mission starts.
    for (int i = 0; i < 2; ++i)
        models::PaintAndSpin(
            models::Car(scene, nullptr, "ParkedCar_" + std::to_string(i),
                        Vec3(-18 + 4.5f * static_cast<float>(i), 0, -18), 0, palette::Concrete,
                        i ? models::Vehicle::Truck : models::Vehicle::Car),
            kParkedWheelsStop);
}

/// Barracks, a second hangar and a fence round the base, open towards the valley; dirt tracks out.
void BaseDressing(engine::Scene& scene, const World& world) {
    engine::GameObject& base = kit::Place(scene, "BaseDressing", nullptr, Vec3(0));
    const struct {
        Vec3 at, size;
        float yaw;
    } houses[] = {{Vec3(-24, 0, -6), Vec3(7, 4, 12), 0},
                  {Vec3(24, 0, -10), Vec3(7, 4, 12), 0},
                  {Vec3(20, 0, -30), Vec3(14, 7, 10), -15}};
    int n = 0;
    for (const auto& h : houses) {
        engine::GameObject& house =
            looks::Part(scene, base, "Building_" + std::to_string(n++), h.at + Vec3(0, h.size.y / 2, 0),
                        Look{Shape::Box, h.size, palette::Concrete}, Vec3(0, h.yaw, 0));
        looks::Part(scene, house, "Roof", Vec3(0, h.size.y / 2 + 0.3f, 0),
                    Look{Shape::Box, h.size + Vec3(0.8f, -h.size.y + 0.6f, 0.8f), kRoofRed});
        looks::Part(scene, house, "Door", Vec3(h.size.x / 2 + 0.02f, -h.size.y / 2 + 1.1f, 0),
                    Look{Shape::Box, Vec3(0.05f, 2.2f, 1.4f), palette::Asphalt});
    }
    // Posts every few metres round the back of the base; the front half stays open.
    const Look post{Shape::Box, Vec3(0.25f, 1.6f, 0.25f), palette::FencePost};
    const Look rail{Shape::Box, Vec3(0.1f, 0.12f, 5.2f), palette::Marking};
    for (int i = 0; i <= 24; ++i) {
        const float a = glm::radians(100.f + 160.f * static_cast<float>(i) / 24);
        const Vec3 at(std::sin(a) * kFenceRadius, 0.8f, std::cos(a) * kFenceRadius);
        looks::Part(scene, base, "FencePost", at, post);
        if (i == 24) break;
        const float b = glm::radians(100.f + 160.f * (static_cast<float>(i) + 0.5f) / 24);
        looks::Part(scene, base, "FenceRail",
                    Vec3(std::sin(b) * kFenceRadius, 1.2f, std::cos(b) * kFenceRadius), rail,
                    Vec3(0, glm::degrees(b) + 90, 0));
    }
    const float length = 220, width = 3.5f;
    auto track = engine::MakeMaterial(kTrackTint);
    track->tiling = engine::Vec2(width / kGroundTile, length / kGroundTile);
    auto& match = base.AddComponent<GroundMatch>();
    match.ground = world.ground;
    match.material = track;
    for (const float yaw : {20.f, 75.f, -40.f}) {
        const float a = glm::radians(yaw);
        const Vec3 mid = Vec3(std::sin(a), 0, std::cos(a)) * (kBasePad + length / 2);
        engine::GameObject& strip =
            kit::Place(scene, "Track", &base, mid + Vec3(0, 0.04f, 0), Vec3(0, yaw, 0));
        looks::Dress(strip, Shape::Box, Vec3(width, 0.02f, length), track);
    }
}

/// Rocks and copses scattered over the valley floor, clear of the base.
void ValleyFloor(engine::Scene& scene, const World& world) {
    engine::Random random(kFloorSeed);
    engine::GameObject& floor = kit::Place(scene, "ValleyFloor", nullptr, Vec3(0));
    const auto somewhere = [&random] {
        const float angle = random.Range(0.f, glm::two_pi<float>());
        const float radius = random.Range(kFloorInner, kFloorOuter);
        return Vec3(std::sin(angle) * radius, 0, std::cos(angle) * radius);
    };
    for (int i = 0; i < kRocks; ++i) {
        const Vec3 size(random.Range(1.f, 3.5f), random.Range(0.6f, 2.f), random.Range(1.f, 3.f));
        looks::Part(scene, floor, "Rock", somewhere() + Vec3(0, size.y * 0.3f, 0),
                    Look{Shape::Sphere, size, kRock},
                    Vec3(random.Range(-15.f, 15.f), random.Range(0.f, 360.f), 0));
    }
    for (int i = 0; i < kCopses; ++i) {
        const Vec3 centre = somewhere();
        const int trees = static_cast<int>(random.Range(2.f, 5.f));
        for (int t = 0; t < trees; ++t)
            models::Tree(scene, floor, centre + Vec3(random.Range(-6.f, 6.f), 0, random.Range(-6.f, 6.f)),
                         random.Range(5.f, 9.f), world.tree);
    }
}

void Mountains(engine::Scene& scene, const World& world, engine::Random& random) {
    engine::GameObject& range = kit::Place(scene, "Mountains", nullptr, Vec3(0));
    for (int i = 0; i < kMountains; ++i) {
        const float angle =
            glm::two_pi<float>() * (static_cast<float>(i) + random.Range(0.f, 0.6f)) / kMountains;
        const float radius = kMountainRing + random.Range(-40.f, 50.f);
        const float width = random.Range(120.f, 200.f), height = random.Range(70.f, 150.f);
        engine::GameObject& peak = kit::Place(
            scene, "Mountain", &range, Vec3(std::sin(angle) * radius, height / 2, std::cos(angle) * radius));
        looks::Dress(peak, Shape::Cone, Vec3(width, height, width), world.mountain);
    }
}

void Woods(engine::Scene& scene, const World& world, engine::Random& random) {
    engine::GameObject& woods = kit::Place(scene, "Woods", nullptr, Vec3(0));
    for (int i = 0; i < kTrees; ++i) {
        const float angle = random.Range(0.f, glm::two_pi<float>());
        const float radius = random.Range(kWoodsInner, kWoodsOuter);
        models::Tree(scene, woods, Vec3(std::sin(angle) * radius, 0, std::cos(angle) * radius),
                     random.Range(6.f, 12.f), world.tree);
    }
}

void Sun(engine::Scene& scene, World& world) {
    world.sun = &kit::Place(scene, "Directional Light", nullptr, Vec3(0, 100, 0), Vec3(50, -30, 0));
    world.sun->AddComponent<engine::Light>();
}

/// The base's hum; the contact handling switches it off after a crash.
void Ambience(engine::Scene& scene) {
    auto& source = kit::Place(scene, std::string(names::objects::Sounds), nullptr, Vec3(0))
                       .AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClipLibrary::Get().Find("wind_loop");
    source.loop = true;
    source.playOnAwake = true;
    source.volume = 0.35f;
    source.gameObject().AddComponent<AmbientSound>();
}

}  // namespace

World BuildWorld(engine::Scene& scene, const SceneryData& scenery) {
    World world;
    const TextureSet& set = scenery.textureSets[0];
    // White: the texture carries the colour.
    const engine::Color white{1, 1, 1, 1};
    world.ground = looks::MakeShared(white, set.ground, kGroundSize / kGroundTile);
    world.mountain = looks::MakeShared(white, set.mountain, 2);
    world.tree = looks::MakeShared(white, set.tree, 1);
    RegisterSceneryTextures(scenery);
    engine::Random random(kScenerySeed);
    Ground(scene, world);
    BasePad(scene);
    Mountains(scene, world, random);
    Woods(scene, world, random);
    BaseDressing(scene, world);
    ValleyFloor(scene, world);
    Sun(scene, world);
    Ambience(scene);
    return world;
}

}  // namespace game
