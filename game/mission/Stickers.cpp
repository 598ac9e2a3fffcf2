#include "game/mission/Stickers.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace game {

AIRLIFT_REGISTER(Stickers);

void Stickers::StickersTexturesChange(int index) {
    if (index < 0 || index >= static_cast<int>(matList.size())) {
        engine::Log().error("Stickers on '{}': no material {} (the list has {})", gameObject().name, index,
                            matList.size());
        return;
    }
    for (engine::MeshRenderer* r : stickersList)
        if (r) r->material = matList[static_cast<size_t>(index)];
}

void Stickers::Describe(engine::ClassBuilder<Stickers>& c) {
    // The materials are shared objects without names, so matList is set in code, not by name.
    c.Field("stickersList", &Stickers::stickersList)
        .Op("StickersTexturesChange", &Stickers::StickersTexturesChange);
}

}  // namespace game
