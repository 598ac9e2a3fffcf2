#pragma once
// A sound played once where something happens, on a short-lived object of its own, so it neither
// depends on a sound controller nor on the object that asked for it staying alive.
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace game {

/// Plays clip once at world position `at`; the object carrying it goes when the clip has ended.
void PlayClipAtPoint(engine::Engine& engine, const engine::AudioClip* clip, engine::Vec3 at);
/// Where the view is: the enabled camera of highest depth, else the world origin.
engine::Vec3 MainCameraPosition(const engine::Engine& engine);

}  // namespace game
