/*
 * Builds one stderr logger on first use, hands that same one to every caller and lets its level be
 * set by name.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {

spdlog::logger& Log() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("airlift");
        l->set_pattern("[%n %l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}

void SetLogLevel(std::string_view level) {
    auto parsed = spdlog::level::from_str(std::string(level));
    // from_str also returns off for names it does not know, so only a literal "off" counts.
    if (parsed == spdlog::level::off && level != "off") {
        Log().warn("unknown log level '{}', keeping {}", level, spdlog::level::to_string_view(Log().level()));
        return;
    }
    Log().set_level(parsed);
}

}  // namespace engine
