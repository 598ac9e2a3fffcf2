#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::detail {

void AssertFailed(const char* expr, const char* file, int line, const std::string& reason) {
    const std::string text = fmt::format("assertion failed: {} ({}, {}:{})", reason, expr, file, line);
    if (Log().should_log(spdlog::level::critical)) {
        Log().critical("{}", text);
        Log().flush();
    } else {
        // The log is switched off (a quiet run): the reason must reach stderr all the same.
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    std::abort();
}

}  // namespace engine::detail
