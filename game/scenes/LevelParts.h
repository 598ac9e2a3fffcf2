#pragma once
// The parts of a level object, each built by its own file of the level builder.
#include "game/scenes/LevelBuilder.h"

namespace game::level_parts {

/// The task object of tasks[index] (switched off), with its zone and props.
engine::GameObject& Task(engine::Scene& scene, engine::GameObject& parent, const LevelData& level, int index);
/// Green pointers, stars, hurdles and the checkpoint chain.
void Markers(engine::Scene& scene, engine::GameObject& root, const LevelData& level,
             const engine::ObjectList& arrows);
/// Roads and the cars that loop along them.
void Traffic(engine::Scene& scene, engine::GameObject& root, const LevelData& level);
/// The destination zone (switched off), the soldier groups and the cameras of the scripted views.
void Story(engine::Scene& scene, LevelObjects& objects, const LevelData& level);

}  // namespace game::level_parts
