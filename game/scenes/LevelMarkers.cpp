// Rings, stars, hurdles and checkpoint gates: what a level puts along the way between its zones.
#include <string>

#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/mission/Checkpoint.h"
#include "game/mission/CheckpointController.h"
#include "game/scenes/LevelParts.h"
#include "game/scenes/Looks.h"
#include "game/scenes/Models.h"
#include "game/scenes/Palette.h"
#include "game/scenes/SceneKit.h"

namespace game::level_parts {

using engine::Vec3;
using looks::Look;
using looks::Shape;

namespace {

constexpr float kPointerSize = 6;
// Thin along local z, like the ring itself, so a placement's yaw turns both together. At 5 across
// against the ring's 6, the zone stays within the outer edge.
constexpr Vec3 kPointerZone{5, 5, 2};
constexpr float kStarZone = 2.5f;
constexpr float kGateSize = 9;
// Narrower than the 9 unit frame, which leaves half a unit on each side between the zone and the
// frame's full size.
constexpr Vec3 kGateZone{8, 8, 2};

// The index is zero-based and not padded: the first hurdle is "Hurdle_0", unlike the level names,
// which start at 01.
std::string Numbered(const char* prefix, size_t i) {
    return prefix + std::to_string(i);
}

void Pointers(engine::Scene& scene, engine::GameObject& root, const LevelData& level) {
    engine::GameObject& group = kit::Place(scene, "Pointers", &root, Vec3(0));
    for (size_t i = 0; i < level.pointers.size(); ++i) {
        const Placement& p = level.pointers[i];
        engine::GameObject& ring =
            kit::Place(scene, Numbered("GreenPointer_", i), &group, p.at, Vec3(0, p.yaw, 0));
        ring.tag = names::tags::GreenPointer;
        // The trigger sits on the tagged object itself, so whatever touches the collider finds the
        // tag without searching parents or children.
        kit::Box(ring, kPointerZone, true);
        Look look{Shape::Torus, Vec3(kPointerSize, kPointerSize, 0.6f), palette::PointerGreen, 1};
        look.thickness = 0.12f;
        looks::Dress(ring, look);
    }
}

/// A star spins in place; collecting it removes its holder.
void Stars(engine::Scene& scene, engine::GameObject& root, const LevelData& level) {
    engine::GameObject& group = kit::Place(scene, "Stars", &root, Vec3(0));
    for (size_t i = 0; i < level.stars.size(); ++i) {
        // The holder carries the world placement while the star sits at its local zero, so the
        // spin turns the star on the spot and leaves the holder's transform alone.
        engine::GameObject& holder = kit::Place(scene, Numbered("StarHolder_", i), &group, level.stars[i].at);
        engine::GameObject& star = kit::Place(scene, std::string(names::tags::Star), &holder, Vec3(0));
        star.tag = names::tags::Star;
        // Larger than the 1.4 ball and the 2.2 bar, so a near touch already counts.
        kit::Box(star, Vec3(kStarZone), true);
        looks::Dress(star, Look{Shape::Sphere, Vec3(1.4f), palette::StarGold, 1});
        // A ball looks the same from every side; this bar makes the spin visible.
        looks::Part(scene, star, "Points", Vec3(0),
                    Look{Shape::Box, Vec3(2.2f, 0.3f, 0.3f), palette::StarGold, 1});
        auto& spin = star.AddComponent<engine::TweenRotation>();
        // A full turn ends in the same pose as zero degrees, so the loop can restart without a
        // visible jump.
        spin.to = Vec3(0, 360, 0);
        spin.duration = 2;
        spin.style = engine::TweenStyle::Loop;
    }
}

void HurdleLook(engine::Scene& scene, engine::GameObject& hurdle, const HurdleData& h) {
    // A hurdle's origin is at its foot, so its body is lifted by half its height: a size.y of 10
    // puts the centre at 5 and the body from 0 to 10.
    const Vec3 centre(0, h.size.y / 2, 0);
    if (h.trigger) {
        // An electric fence: see-through, between two posts.
        Look field{Shape::Box, h.size, palette::Fence, 0.6f};
        field.transparent = true;
        looks::Part(scene, hurdle, "Field", centre, field);
        const Look post{Shape::Box, Vec3(0.5f, h.size.y, 0.5f), palette::FencePost};
        // Each post is centred on an end of the field, so half its 0.5 width, 0.25, stands outside
        // the collider.
        looks::Part(scene, hurdle, "Post_0", Vec3(-h.size.x / 2, h.size.y / 2, 0), post);
        looks::Part(scene, hurdle, "Post_1", Vec3(h.size.x / 2, h.size.y / 2, 0), post);
        return;
    }
    // Only height against width along x decides; depth is ignored and a tie counts as a wall. A
    // block 6 wide and 20 high is a tower, one 20 wide and 6 high a wall.
    const bool tower = h.size.y > h.size.x;
    looks::Part(scene, hurdle, "Block", centre,
                Look{Shape::Box, h.size, tower ? palette::Tower : palette::Wall});
    // The 0.8 ball is raised by half its size so that it rests on the roof: on a 20 high tower its
    // centre is at 20.4. It is decoration outside the hurdle's collider.
    if (tower)
        looks::Part(scene, hurdle, "Beacon", Vec3(0, h.size.y + 0.4f, 0),
                    Look{Shape::Sphere, Vec3(0.8f), palette::Danger, 1});
}

void Hurdles(engine::Scene& scene, engine::GameObject& root, const LevelData& level) {
    engine::GameObject& group = kit::Place(scene, "Hurdles", &root, Vec3(0));
    for (size_t i = 0; i < level.hurdles.size(); ++i) {
        const HurdleData& h = level.hurdles[i];
        engine::GameObject& hurdle =
            kit::Place(scene, Numbered("Hurdle_", i), &group, h.at, Vec3(0, h.yaw, 0));
        hurdle.tag = names::tags::Hurdles;
        // Uses the same size and lift as the look, so what is seen matches what is hit. The flag
        // makes a fence a trigger that can be entered and leaves other hurdles solid; keep it in
        // step with the choice in HurdleLook.
        kit::Box(hurdle, h.size, h.trigger, Vec3(0, h.size.y / 2, 0));
        HurdleLook(scene, hurdle, h);
    }
}

/// The gates and the chain that leads the arrow of the flown helicopter from one to the next.
void Checkpoints(engine::Scene& scene, engine::GameObject& root, const LevelData& level,
                 const engine::ObjectList& arrows) {
    engine::GameObject& group = kit::Place(scene, "Checkpoints", &root, Vec3(0));
    // Added even when the level has no checkpoints; its list is then empty.
    auto& chain = group.AddComponent<CheckpointController>();
    chain.arrows = arrows;
    for (size_t i = 0; i < level.checkpoints.size(); ++i) {
        const Placement& p = level.checkpoints[i];
        engine::GameObject& gate =
            kit::Place(scene, Numbered("Checkpoint_", i), &group, p.at, Vec3(0, p.yaw, 0));
        kit::Box(gate, kGateZone, true);
        models::GateFrame(scene, gate, kGateSize, palette::Gate);
        // The list follows the order of level.checkpoints, so reordering the data reorders the
        // chain.
        chain.CheckpointsList.push_back(&gate.AddComponent<Checkpoint>());
    }
}

}  // namespace

// The four builders share only the root, so none depends on another having run. Each adds its
// group even when its list is empty.
void Markers(engine::Scene& scene, engine::GameObject& root, const LevelData& level,
             const engine::ObjectList& arrows) {
    Pointers(scene, root, level);
    Stars(scene, root, level);
    Hurdles(scene, root, level);
    Checkpoints(scene, root, level, arrows);
}

}  // namespace game::level_parts
