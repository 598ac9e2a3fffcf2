#include "game/data/AnimationData.h"

#include "engine/anim/AnimatorController.h"
#include "engine/data/DataReader.h"

namespace game {

size_t LoadAnimations(const std::filesystem::path& file) {
    const engine::DataReader doc = engine::DataReader::Load(file);
    const auto controllers = doc.Array("controllers", 1, 64);
    // Animators find their controller by name: a second one of a name would take the first's place.
    engine::DataReader::RequireUniqueNames(controllers);
    for (const engine::DataReader& c : controllers)
        if (!engine::AnimatorControllerLibrary::Get().Add(engine::AnimatorController::Read(c)))
            c.Fail("does not check out as an animation controller");
    doc.RejectUnreadFields();
    return controllers.size();
}

}  // namespace game
