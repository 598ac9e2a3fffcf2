#pragma once
// Programmer faults: a broken rule of the object model (a move its lifecycle does not allow, a
// component used before it is attached, a call freed twice) stops the run at once with the rule it
// broke, instead of corrupting state that fails somewhere else frames later.
//
// Always on, in every preset: the checks sit on lifecycle moves and boundaries, not in inner loops,
// and a message is only built when the check fails. The reason goes to the engine log (and so to
// stderr) before the abort.
#include <fmt/format.h>

#include <string>

namespace engine::detail {
/// Logs "assertion failed: <reason> (<expr>, <file>:<line>)", flushes the log and aborts.
[[noreturn]] void AssertFailed(const char* expr, const char* file, int line, const std::string& reason);
}  // namespace engine::detail

/// AIRLIFT_ASSERT(condition, "format", args...): the reason says which rule broke and for whom.
#define AIRLIFT_ASSERT(cond, ...)                                                                  \
    do {                                                                                           \
        if (!(cond)) [[unlikely]]                                                                  \
            ::engine::detail::AssertFailed(#cond, __FILE__, __LINE__, ::fmt::format(__VA_ARGS__)); \
    } while (false)
