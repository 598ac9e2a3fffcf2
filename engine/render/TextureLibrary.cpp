/*
 * Keeps each image behind its own heap pointer, so replacing one moves new content into the same
 * object that Add and Find have already handed out.
 */
#include "engine/render/TextureLibrary.h"

#include "engine/core/Log.h"

namespace engine {

TextureLibrary& TextureLibrary::Get() {
    static TextureLibrary library;
    return library;
}

const TextureImage* TextureLibrary::Add(TextureImage image) {
    if (!image.Valid()) {
        Log().error("texture '{}' is malformed ({}x{}, {} bytes); not registered", image.name, image.width,
                    image.height, image.rgba.size());
        return nullptr;
    }
    auto& slot = images_[image.name];
    if (slot) {
        // Read before the move below, which overwrites the old revision.
        image.revision = slot->revision + 1;
        *slot = std::move(image);
    } else {
        slot = std::make_unique<TextureImage>(std::move(image));
    }
    return slot.get();
}

const TextureImage* TextureLibrary::Find(std::string_view name) const {
    std::string key(name);
    if (auto it = images_.find(key); it != images_.end()) return it->second.get();
    // emplace succeeds just on the first miss of a name, so later misses return before the log
    // line.
    if (!reportedMissing_.emplace(std::move(key), true).second) return nullptr;
    Log().warn("no texture named '{}'", name);
    return nullptr;
}

}  // namespace engine
