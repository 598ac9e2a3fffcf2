/*
 * Locates the content folder for a headless run and gathers the command-line and environment
 * values that can name a data folder.
 */
#include "platform/headless/NativeContent.h"

#include <cstdlib>
#include <string>

namespace platform::headless {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes empty text, as a string cannot be built from null.
    return value ? value : "";
}

}  // namespace

std::filesystem::path NativeContentFolder() {
    if (const char* env = std::getenv(kContentVariable); env && *env) return env;
    std::error_code ec;
    // The error code keeps a failed lookup from throwing; it then counts as not found.
    if (std::filesystem::exists(AIRLIFT_SOURCE_DATA_DIR, ec)) return AIRLIFT_SOURCE_DATA_DIR;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("data") : exe.parent_path() / "data";
}

engine::DataDirSources DataDirSourcesFromEnvironment(std::string_view commandLine) {
    return {std::string(commandLine), Env(engine::kDataDirVariable), Env("XDG_DATA_HOME"), Env("HOME")};
}

}  // namespace platform::headless
