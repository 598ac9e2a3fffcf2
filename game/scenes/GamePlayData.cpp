/*
 * Gathers the mission's data files into one object and keeps a single copy for the whole run.
 */
#include "game/scenes/GamePlayData.h"

#include <memory>

#include "engine/data/DataReader.h"
#include "game/data/AnimationData.h"

namespace game {

GamePlayData GamePlayData::Load(const std::filesystem::path& folder) {
    GamePlayData d;
    d.helicopters = LoadHelicopters(folder / "helicopters.json");
    d.scenery = LoadScenery(folder / "scenery.json");
    d.levels = LoadLevels(folder / "levels.json");
    d.hud = LoadHudTexts(folder / "hud.json");
    // Nothing comes back into the struct: the animations are registered elsewhere as a side
    // effect.
    LoadAnimations(folder / "animations.json");
    return d;
}

// The first call settles the outcome: good data is kept, while a DataError's message is stored and
// thrown again without rereading the files.
const GamePlayData& GamePlayData::Shared() {
    static std::unique_ptr<GamePlayData> data;
    static std::string failure;
    if (data) return *data;
    if (!failure.empty()) throw engine::DataError(failure);
    try {
        data = std::make_unique<GamePlayData>(Load(DataFolder()));
    } catch (const engine::DataError& e) {
        failure = e.what();
        throw;
    }
    return *data;
}

}  // namespace game
