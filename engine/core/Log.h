#pragma once
// The engine's one debug log. Diagnostics only: nothing in the game depends on what is logged.
#include <spdlog/spdlog.h>

namespace engine {

/// The shared logger ("airlift"); created on first use, writes to stderr.
spdlog::logger& Log();

/// Sets the log level by name ("trace", "debug", "info", "warn", "error", "off"); unknown names keep the
/// level.
void SetLogLevel(std::string_view level);

}  // namespace engine
