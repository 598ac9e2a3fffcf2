/*
 * Assembles people, cars, trees, rings and gate frames out of simple shapes such as boxes, spheres
 * and cylinders. People, cars and trees each get a root object that carries their place, and their
 * parts sit in its local space with y = 0 at the ground. Person hands its head and limb joints to
 * a FigurePose, which Squad then looks up to replace the phase Person chose. PaintAndSpin must run
 * after Car, because it finds the body and the wheels by the object names Car gave them; those
 * names have to change in both places together.
 */
#include "game/scenes/Models.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/mission/CarColorChange.h"
#include "game/scenes/FigurePose.h"
#include "game/scenes/Palette.h"

namespace game::models {

using engine::Vec3;
using looks::Look;
using looks::Part;
using looks::Shape;

namespace {

// Colours used by the models here alone; those shared with other scene objects come from the
// palette.
constexpr engine::Color kTrousers{0.22f, 0.24f, 0.28f, 1};
constexpr engine::Color kCombatTrousers{0.27f, 0.31f, 0.17f, 1};
constexpr engine::Color kHelmet{0.24f, 0.28f, 0.14f, 1};
constexpr engine::Color kHair{0.2f, 0.13f, 0.08f, 1};
constexpr engine::Color kPack{0.4f, 0.36f, 0.22f, 1};
constexpr engine::Color kBumper{0.22f, 0.22f, 0.23f, 1};
constexpr engine::Color kHeadlight{1, 0.95f, 0.75f, 1};
constexpr engine::Color kTailLight{0.9f, 0.1f, 0.08f, 1};
constexpr engine::Color kTruckBed{0.3f, 0.3f, 0.32f, 1};
constexpr engine::Color kHub{0.6f, 0.6f, 0.62f, 1};

// A person is 1.8 m: legs of 0.9 m from the hips, a 0.6 m torso, arms of 0.65 m from the shoulders.
constexpr float kHip = 0.9f, kShoulder = 1.45f, kLeg = 0.9f, kArm = 0.65f;

/// A joint of the figure with a limb hanging from it along -Y.
engine::GameObject& Limb(engine::Scene& scene, engine::GameObject& figure, const char* joint, const Vec3& at,
                         const Vec3& size, const engine::Color& color) {
    // The pivot sits at the joint and the box hangs half its length below it, so turning the pivot
    // swings the limb about its upper end instead of its middle.
    engine::GameObject& pivot = scene.CreateObject(joint, &figure);
    pivot.transform().SetLocalPosition(at);
    Part(scene, pivot, "Limb", Vec3(0, -size.y / 2, 0), Look{Shape::Box, size, color});
    return pivot;
}

}  // namespace

// The root object takes the place and yaw, and the body hangs from a separate "Figure" child, so a
// pose can move the figure without touching where the person stands.
engine::GameObject& Person(engine::Scene& scene, engine::GameObject& parent, std::string name, const Vec3& at,
                           float yaw, const engine::Color& clothes, Outfit outfit) {
    engine::GameObject& person = scene.CreateObject(std::move(name), &parent);
    person.transform().SetLocalPosition(at);
    person.transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    const bool soldier = outfit == Outfit::Soldier;
    engine::GameObject& figure = scene.CreateObject("Figure", &person);
    // The torso spans from the hips to 0.1 m above the shoulder joints: 0.9 to 1.55, so it is 0.65
    // m tall and centred at 1.225.
    Part(scene, figure, "Body", Vec3(0, (kHip + kShoulder + 0.1f) / 2, 0),
         Look{Shape::Box, Vec3(0.46f, kShoulder + 0.1f - kHip, 0.26f), clothes});
    engine::GameObject& head =
        Part(scene, figure, "Head", Vec3(0, 1.7f, 0), Look{Shape::Sphere, Vec3(0.28f), palette::Skin});
    // Headgear is a child of the head, so it follows when the pose turns the head; the pack hangs
    // from the figure and stays with the torso.
    if (soldier) {
        Part(scene, head, "Helmet", Vec3(0, 0.08f, -0.01f),
             Look{Shape::Sphere, Vec3(0.34f, 0.2f, 0.36f), kHelmet});
        Part(scene, figure, "Pack", Vec3(0, 1.22f, -0.2f),
             Look{Shape::Box, Vec3(0.34f, 0.42f, 0.16f), kPack});
    } else {
        Part(scene, head, "Hair", Vec3(0, 0.07f, -0.03f),
             Look{Shape::Sphere, Vec3(0.3f, 0.18f, 0.3f), kHair});
    }
    const engine::Color legs = soldier ? kCombatTrousers : kTrousers;
    auto& pose = person.AddComponent<FigurePose>();
    pose.figure = &figure;
    pose.head = &head;
    // A leg is as long as the hips are high (0.9 m), so a straight leg ends exactly at y = 0,
    // where the person's origin is.
    pose.hipL = &Limb(scene, figure, "Hip_L", Vec3(-0.12f, kHip, 0), Vec3(0.18f, kLeg, 0.2f), legs);
    pose.hipR = &Limb(scene, figure, "Hip_R", Vec3(0.12f, kHip, 0), Vec3(0.18f, kLeg, 0.2f), legs);
    pose.shoulderL =
        &Limb(scene, figure, "Shoulder_L", Vec3(-0.3f, kShoulder, 0), Vec3(0.13f, kArm, 0.14f), clothes);
    pose.shoulderR =
        &Limb(scene, figure, "Shoulder_R", Vec3(0.3f, kShoulder, 0), Vec3(0.13f, kArm, 0.14f), clothes);
    // Out of step with the neighbours: the phase follows where the person stands.
    pose.phase = std::fmod(std::fabs(at.x * 0.37f + at.z * 0.61f), 1.f) * 2;
    return person;
}

// The row is laid along the local X axis turned by yaw, so the soldiers stand shoulder to shoulder
// across the way they face. A count of zero or less gives an empty list.
engine::ObjectList Squad(engine::Scene& scene, engine::GameObject& parent, const Vec3& at, float yaw,
                         int count) {
    engine::ObjectList figures;
    const Vec3 side = engine::QuatFromEuler(Vec3(0, yaw, 0)) * Vec3(1, 0, 0);
    for (int i = 0; i < count; ++i) {
        // Centres the row on `at` with 0.9 m between neighbours: three soldiers stand at -0.9, 0
        // and 0.9, four at -1.35, -0.45, 0.45 and 1.35.
        const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 0.9f;
        engine::GameObject& soldier = Person(scene, parent, "Soldier_" + std::to_string(i),
                                             at + side * offset, yaw, palette::Uniform, Outfit::Soldier);
        // Replaces the phase Person took from the position with an even step along the row, so
        // neighbours always differ by 0.23 wherever the squad stands.
        soldier.GetComponent<FigurePose>()->phase = 0.23f * static_cast<float>(i);
        figures.push_back(&soldier);
    }
    return figures;
}

// The body is built first in both branches, which keeps the paint's renderer on the first child.
// Bumpers, lamps and wheels are shared by both kinds, so both bodies have to fit the same length
// and wheel positions.
engine::GameObject& Car(engine::Scene& scene, engine::GameObject* parent, std::string name, const Vec3& at,
                        float yaw, const engine::Color& paint, Vehicle kind) {
    engine::GameObject& car = scene.CreateObject(std::move(name), parent);
    car.transform().SetLocalPosition(at);
    car.transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    if (kind == Vehicle::Truck) {
        // A pickup: a tall cab in front, an open bed behind (its sides and tailgate in grey).
        Part(scene, car, "Body", Vec3(0, 1.02f, 1.15f), Look{Shape::Box, Vec3(1.9f, 1.3f, 1.8f), paint});
        Part(scene, car, "Windscreen", Vec3(0, 1.35f, 2.06f),
             Look{Shape::Box, Vec3(1.6f, 0.5f, 0.04f), palette::CarGlass});
        // Slightly wider than the cab (1.94 against 1.9), so one box shows as glass 0.02 m proud
        // on both sides.
        Part(scene, car, "SideWindows", Vec3(0, 1.35f, 1.3f),
             Look{Shape::Box, Vec3(1.94f, 0.45f, 1.1f), palette::CarGlass});
        Part(scene, car, "Bed", Vec3(0, 0.72f, -0.95f), Look{Shape::Box, Vec3(1.9f, 0.36f, 2.3f), kTruckBed});
        for (const float side : {-1.f, 1.f})
            Part(scene, car, side < 0 ? "BedSide_L" : "BedSide_R", Vec3(side * 0.9f, 1.1f, -0.95f),
                 Look{Shape::Box, Vec3(0.1f, 0.45f, 2.3f), kTruckBed});
        Part(scene, car, "Tailgate", Vec3(0, 1.1f, -2.05f),
             Look{Shape::Box, Vec3(1.9f, 0.45f, 0.1f), kTruckBed});
    } else {
        // A saloon: low body, a glass cabin set back, bumpers and lamps at both ends.
        Part(scene, car, "Body", Vec3(0, 0.75f, 0), Look{Shape::Box, Vec3(1.9f, 0.7f, 4.2f), paint});
        Part(scene, car, "Cabin", Vec3(0, 1.38f, -0.25f),
             Look{Shape::Box, Vec3(1.7f, 0.56f, 2.1f), palette::CarGlass});
    }
    const float front = 2.12f, back = -2.12f;
    Part(scene, car, "Bumper_F", Vec3(0, 0.5f, front), Look{Shape::Box, Vec3(1.96f, 0.22f, 0.14f), kBumper});
    Part(scene, car, "Bumper_R", Vec3(0, 0.5f, back), Look{Shape::Box, Vec3(1.96f, 0.22f, 0.14f), kBumper});
    for (const float side : {-1.f, 1.f}) {
        Part(scene, car, side < 0 ? "Headlight_L" : "Headlight_R", Vec3(side * 0.65f, 0.85f, front),
             Look{Shape::Box, Vec3(0.36f, 0.16f, 0.06f), kHeadlight, 1});
        Part(scene, car, side < 0 ? "TailLight_L" : "TailLight_R", Vec3(side * 0.7f, 0.85f, back),
             Look{Shape::Box, Vec3(0.3f, 0.14f, 0.06f), kTailLight, 1});
    }
    for (int i = 0; i < 4; ++i) {
        // Odd wheels are on the right and the first two in front: 0 is front left, 1 front right,
        // 2 rear left, 3 rear right. The centre height of 0.38 is half the 0.76 diameter, so the
        // tyres touch the ground.
        const Vec3 wheelAt(i % 2 ? 0.95f : -0.95f, 0.38f, i < 2 ? 1.35f : -1.35f);
        engine::GameObject& wheel =
            Part(scene, car, "Wheel_" + std::to_string(i), wheelAt,
                 Look{Shape::Cylinder, Vec3(0.76f, 0.3f, 0.76f), palette::Tyre}, Vec3(0, 0, 90));
        // A hub off centre, so a turning wheel shows that it turns.
        Part(scene, wheel, "Hub", Vec3(0.12f, i % 2 ? -0.16f : 0.16f, 0),
             Look{Shape::Box, Vec3(0.2f, 0.02f, 0.2f), kHub});
    }
    return car;
}

// Expects wheels that are direct children of the car, as Car makes them; the loop does not go
// deeper, so the hubs are left alone and turn with their wheels.
void PaintAndSpin(engine::GameObject& car, float stopAfter) {
    // Made once, on the first call, and shared by the cars painted afterwards, so changing one of
    // these materials would recolour all cars that use it.
    static const std::vector<engine::MaterialPtr> paints = {
        engine::MakeMaterial({0.75f, 0.1f, 0.1f, 1}), engine::MakeMaterial({0.1f, 0.3f, 0.7f, 1}),
        engine::MakeMaterial({0.9f, 0.8f, 0.2f, 1}), engine::MakeMaterial({0.85f, 0.85f, 0.85f, 1}),
        engine::MakeMaterial({0.2f, 0.45f, 0.25f, 1})};
    auto& paint = car.AddComponent<CarColorChange>();
    paint.CarColorList = paints;
    paint.DisableTime = stopAfter;
    for (size_t i = 0; i < car.transform().childCount(); ++i) {
        engine::GameObject& part = car.transform().GetChild(i).gameObject();
        if (part.name == "Body") paint.bodyMesh = part.GetComponent<engine::MeshRenderer>();
        // A prefix test: rfind with position 0 can match only at the start of the name.
        if (part.name.rfind("Wheel_", 0) != 0) continue;
        // About the axle: the wheel's cylinder lies along X once turned 90 degrees about Z.
        auto& spin = part.AddComponent<engine::TweenRotation>();
        // Both ends are the same pose, one full turn apart, so the loop restarts without a jump,
        // at two turns a second. Z stays at 90 in both, or the wheel would tip off its axle.
        spin.from = Vec3(0, 0, 90);
        spin.to = Vec3(360, 0, 90);
        spin.duration = 0.5f;
        spin.style = engine::TweenStyle::Loop;
        paint.tweenRotaionList.push_back(&spin);
    }
}

// Proportions follow the height. At 10 m the trunk reaches from 0 to 3 m and the crown from 2.4 to
// 10 m, so the overlap hides the trunk's end.
void Tree(engine::Scene& scene, engine::GameObject& parent, const Vec3& at, float height,
          const looks::SharedMaterial& crown) {
    engine::GameObject& tree = scene.CreateObject("Tree", &parent);
    tree.transform().SetLocalPosition(at);
    Part(scene, tree, "Trunk", Vec3(0, height * 0.15f, 0),
         Look{Shape::Cylinder, Vec3(height * 0.08f, height * 0.3f, height * 0.08f), palette::Trunk});
    engine::GameObject& top = scene.CreateObject("Crown", &tree);
    top.transform().SetLocalPosition(Vec3(0, height * 0.62f, 0));
    looks::Dress(top, Shape::Cone, Vec3(height * 0.45f, height * 0.76f, height * 0.45f), crown);
}

engine::GameObject& FlatRing(engine::Scene& scene, engine::GameObject& parent, std::string name,
                             const Vec3& at, float diameter, const engine::Color& color) {
    // The ring is thin along its local Z axis, a tenth of the diameter; the turn of 90 degrees
    // about X makes that axis vertical and lays the ring flat.
    Look ring{Shape::Torus, Vec3(diameter, diameter, diameter * 0.1f), color, 1};
    ring.thickness = 0.08f;
    return Part(scene, parent, std::move(name), at, ring, Vec3(90, 0, 0));
}

// The frame is centred on the parent's origin, and size is measured between the centre lines of
// the bars: a size of 10 leaves an opening of 9.5 between the posts.
void GateFrame(engine::Scene& scene, engine::GameObject& parent, float size, const engine::Color& color) {
    const float bar = 0.5f, half = size / 2;
    const Look post{Shape::Box, Vec3(bar, size, bar), color, 1};
    const Look beam{Shape::Box, Vec3(size, bar, bar), color, 1};
    Part(scene, parent, "Left", Vec3(-half, 0, 0), post);
    Part(scene, parent, "Right", Vec3(half, 0, 0), post);
    Part(scene, parent, "Top", Vec3(0, half, 0), beam);
    Part(scene, parent, "Bottom", Vec3(0, -half, 0), beam);
}

}  // namespace game::models
