/*
 * Turns a Look, a plain description of shape, size and colour, into a mesh renderer on a game
 * object. Part creates a child and passes it to Dress, which builds the mesh and takes a cached
 * material for the colour. Callers that need a texture make their own material with MakeShared and
 * hand it to the other Dress.
 */
#include "game/scenes/Looks.h"

#include <map>
#include <tuple>

#include "engine/render/MeshRenderer.h"

namespace game::looks {

namespace {

engine::MeshKind KindOf(Shape shape) {
    switch (shape) {
        case Shape::Box:
            return engine::MeshKind::Box;
        case Shape::Cylinder:
            return engine::MeshKind::Cylinder;
        case Shape::Cone:
            return engine::MeshKind::Cone;
        case Shape::Sphere:
            return engine::MeshKind::Sphere;
        case Shape::Capsule:
            return engine::MeshKind::Capsule;
        case Shape::Torus:
            return engine::MeshKind::Torus;
        case Shape::Plane:
            return engine::MeshKind::Plane;
    }
    // Reached only when no case matched; a shape without a case is drawn as a box.
    return engine::MeshKind::Box;
}

/// Plain-colour materials are shared by every look of the same colour, so the renderer batches them.
engine::MaterialPtr PlainMaterial(const Look& look) {
    using Key = std::tuple<float, float, float, float, float, bool, float>;
    static std::map<Key, engine::MaterialPtr> made;
    // Each Look field that affects the material must be in this key, or two looks differing only
    // in that field would share whichever was made first. Shape, size and thickness belong to the
    // mesh, so a box and a sphere of one colour share a material.
    const Key key{look.color.r,  look.color.g,     look.color.b, look.color.a,
                  look.emission, look.transparent, look.rim};
    // A new key inserts an empty pointer, and the reference lets the assignment below fill the map
    // entry itself.
    engine::MaterialPtr& material = made[key];
    if (!material) {
        material = engine::MakeMaterial(look.color);
        material->emission = look.emission;
        material->rim = look.rim;
        if (look.transparent) material->blend = engine::BlendMode::Transparent;
    }
    return material;
}

}  // namespace

// Makes a new material on each call; sharing comes from passing one result to several Dress calls.
SharedMaterial MakeShared(const engine::Color& color, std::string texture, float tiling) {
    auto material = engine::MakeMaterial(color, std::move(texture));
    material->tiling = engine::Vec2(tiling);
    return material;
}

void Dress(engine::GameObject& obj, const Look& look) {
    engine::MeshShape shape(KindOf(look.shape), look.size);
    shape.thickness = look.thickness;
    obj.AddComponent<engine::MeshRenderer>(std::move(shape), PlainMaterial(look));
}

// Takes no thickness, so the mesh shape keeps its default.
void Dress(engine::GameObject& obj, Shape shape, const engine::Vec3& size, const SharedMaterial& material) {
    obj.AddComponent<engine::MeshRenderer>(engine::MeshShape(KindOf(shape), size), material);
}

engine::GameObject& Part(engine::Scene& scene, engine::GameObject& parent, std::string name,
                         const engine::Vec3& at, const Look& look, const engine::Vec3& euler) {
    engine::GameObject& obj = scene.CreateObject(std::move(name), &parent);
    obj.transform().SetLocalPosition(at);
    obj.transform().SetLocalEulerAngles(euler);
    Dress(obj, look);
    return obj;
}

}  // namespace game::looks
