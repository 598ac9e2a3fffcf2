#pragma once
// Decals: every renderer of the list takes one material of matList at a time.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class Stickers : public engine::Behaviour<Stickers> {
    AIRLIFT_CLASS(Stickers)
  public:
    // Scene data.
    std::vector<engine::MeshRenderer*> stickersList;
    std::vector<engine::MaterialPtr> matList;

    /// Gives every sticker the material matList[index] (scene wiring; nothing in the game calls it).
    void StickersTexturesChange(int index);

    static void Describe(engine::ClassBuilder<Stickers>& c);
};

}  // namespace game
