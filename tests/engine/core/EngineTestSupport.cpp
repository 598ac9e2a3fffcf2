/*
 * Steps frames, keeps the journal and copies the engine's log into a string. The capture works by
 * adding a sink to the shared logger and taking it out again in the destructor.
 */
#include "tests/engine/core/EngineTestSupport.h"

#include <spdlog/sinks/ostream_sink.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace enginetest {

void RunFrames(engine::Engine& e, int n, double dt) {
    for (int i = 0; i < n; ++i) e.RunFrame(dt);
}

void Journal::Add(std::string_view who, std::string_view what) {
    entries.push_back(std::string(who) + ":" + std::string(what));
}

std::vector<std::string> Journal::With(std::string_view part) const {
    std::vector<std::string> out;
    for (const auto& e : entries)
        if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
}

LogCapture::LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(out_)) {
    engine::Log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = engine::Log().sinks();
    // Removes this capture's own sink by pointer, so other sinks and captures stay.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

bool LogCapture::Contains(std::string_view text) const {
    return out_.str().find(text) != std::string::npos;
}

}  // namespace enginetest
