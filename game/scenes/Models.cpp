#include "game/scenes/Models.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/mission/CarColorChange.h"
#include "game/scenes/Palette.h"

namespace game::models {

using engine::Vec3;
using looks::Look;
using looks::Part;
using looks::Shape;

engine::GameObject& Person(engine::Scene& scene, engine::GameObject& parent, std::string name, const Vec3& at,
                           float yaw, const engine::Color& clothes) {
    engine::GameObject& person = scene.CreateObject(std::move(name), &parent);
    person.transform().SetLocalPosition(at);
    person.transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    Part(scene, person, "Body", Vec3(0, 0.85f, 0), Look{Shape::Capsule, Vec3(0.5f, 1.3f, 0.35f), clothes});
    Part(scene, person, "Head", Vec3(0, 1.68f, 0), Look{Shape::Sphere, Vec3(0.3f), palette::Skin});
    return person;
}

engine::ObjectList Squad(engine::Scene& scene, engine::GameObject& parent, const Vec3& at, float yaw,
                         int count) {
    engine::ObjectList figures;
    const Vec3 side = engine::QuatFromEuler(Vec3(0, yaw, 0)) * Vec3(1, 0, 0);
    for (int i = 0; i < count; ++i) {
        const float offset = (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * 0.9f;
        figures.push_back(&Person(scene, parent, "Soldier_" + std::to_string(i), at + side * offset, yaw,
                                  palette::Uniform));
    }
    return figures;
}

engine::GameObject& Car(engine::Scene& scene, engine::GameObject* parent, std::string name, const Vec3& at,
                        float yaw, const engine::Color& paint) {
    engine::GameObject& car = scene.CreateObject(std::move(name), parent);
    car.transform().SetLocalPosition(at);
    car.transform().SetLocalEulerAngles(Vec3(0, yaw, 0));
    Part(scene, car, "Body", Vec3(0, 0.8f, 0), Look{Shape::Box, Vec3(1.9f, 0.8f, 4.2f), paint});
    Part(scene, car, "Cabin", Vec3(0, 1.45f, -0.3f),
         Look{Shape::Box, Vec3(1.7f, 0.6f, 2.2f), palette::CarGlass});
    for (int i = 0; i < 4; ++i) {
        const Vec3 at(i % 2 ? 0.95f : -0.95f, 0.38f, i < 2 ? 1.35f : -1.35f);
        Part(scene, car, "Wheel_" + std::to_string(i), at,
             Look{Shape::Cylinder, Vec3(0.76f, 0.3f, 0.76f), palette::Tyre}, Vec3(0, 0, 90));
    }
    return car;
}

void PaintAndSpin(engine::GameObject& car, float stopAfter) {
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
        if (part.name.rfind("Wheel_", 0) != 0) continue;
        // About the axle: the wheel's cylinder lies along X once turned 90 degrees about Z.
        auto& spin = part.AddComponent<engine::TweenRotation>();
        spin.from = Vec3(0, 0, 90);
        spin.to = Vec3(360, 0, 90);
        spin.duration = 0.5f;
        spin.style = engine::TweenStyle::Loop;
        paint.tweenRotaionList.push_back(&spin);
    }
}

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
    Look ring{Shape::Torus, Vec3(diameter, diameter, diameter * 0.1f), color, 1};
    ring.thickness = 0.08f;
    return Part(scene, parent, std::move(name), at, ring, Vec3(90, 0, 0));
}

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
