/*
 * Keeps one process-wide path in a function-local static, built on first use and shared by setter
 * and getter.
 */
#include "engine/data/ContentFolder.h"

#include <utility>

namespace engine {

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

void SetContentFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

const std::filesystem::path& ContentFolder() {
    return Folder();
}

}  // namespace engine
