#include "platform/headless/NativeContent.h"

#include <cstdlib>

namespace platform::headless {

std::filesystem::path NativeContentFolder() {
    if (const char* env = std::getenv(kContentVariable); env && *env) return env;
    std::error_code ec;
    if (std::filesystem::exists(AIRLIFT_SOURCE_DATA_DIR, ec)) return AIRLIFT_SOURCE_DATA_DIR;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path("data") : exe.parent_path() / "data";
}

}  // namespace platform::headless
