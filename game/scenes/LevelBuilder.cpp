/*
 * Assembles one level by making its root, passing that to the part builders and returning the
 * pointers they fill in.
 */
#include "game/scenes/LevelBuilder.h"

#include <fmt/format.h>

#include "game/scenes/LevelParts.h"
#include "game/scenes/SceneKit.h"

namespace game {

std::string names::LevelObjectName(int index) {
    return fmt::format("Level_{:02}", index + 1);
}

LevelObjects BuildLevel(engine::Scene& scene, const LevelData& level, int index,
                        const engine::ObjectList& arrows) {
    LevelObjects objects;
    objects.root = &kit::Place(scene, names::LevelObjectName(index), nullptr, engine::Vec3(0));
    engine::GameObject& tasks = kit::Place(scene, "Tasks", objects.root, engine::Vec3(0));
    for (int i = 0; i < static_cast<int>(level.tasks.size()); ++i)
        objects.tasks.push_back(&level_parts::Task(scene, tasks, level, i));
    // Story gets the whole struct because it reads the root and stores the objects it makes in the
    // other fields, so the root must be set first.
    level_parts::Story(scene, objects, level);
    level_parts::Markers(scene, *objects.root, level, arrows);
    level_parts::Traffic(scene, *objects.root, level);
    // Switching off the root keeps the whole level inactive, including parts that are not switched
    // off themselves.
    objects.root->SetActive(false);
    return objects;
}

}  // namespace game
