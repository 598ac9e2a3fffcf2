#include "game/data/AnimationData.h"

#include "engine/anim/AnimatorController.h"
#include "engine/data/DataReader.h"

namespace game {

size_t LoadAnimations(const std::filesystem::path& file) {
    const engine::DataReader doc = engine::DataReader::Load(file);
    const auto controllers = doc.Array("controllers", 1, 64);
    for (const engine::DataReader& c : controllers) {
        auto controller = engine::AnimatorController::FromJson(c.json(), c.Where());
        // The controller reader has logged what is wrong with it.
        if (!controller) c.Fail("is not a valid animation controller (see the log line above)");
        if (!engine::AnimatorControllerLibrary::Get().Add(std::move(*controller)))
            c.Fail("does not check out as an animation controller");
    }
    return controllers.size();
}

}  // namespace game
