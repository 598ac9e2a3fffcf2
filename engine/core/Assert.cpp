#include "engine/core/Assert.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::detail {

void AssertFailed(const char* expr, const char* file, int line, const std::string& reason) {
    Log().critical("assertion failed: {} ({}, {}:{})", reason, expr, file, line);
    Log().flush();
    std::abort();
}

}  // namespace engine::detail
