#pragma once
// Run-wide statics (the player's selections, mission flags) live in class statics for the whole run.
// Each class that has some registers a hook that puts them back to their start values, so a test or
// a `fresh` script run can start over without a new process:
//
//   AIRLIFT_RUN_STATE_RESET(Constants, &Constants::ResetRunState);
#include <functional>

namespace engine {

class RunState {
  public:
    /// Adds a hook that restores some statics (usually from a static initialiser).
    static void AddReset(std::function<void()> reset);
    /// Puts the engine's own run-wide state back (GameRandom gets its default seed), then runs every
    /// hook in the order they were added.
    static void ResetAll();
};

}  // namespace engine

/// Registers fn as the reset hook of Name's statics at start-up (in one .cpp file of the class).
#define AIRLIFT_RUN_STATE_RESET(Name, fn)                              \
    [[maybe_unused]] static const bool airlift_run_state_##Name = [] { \
        ::engine::RunState::AddReset(fn);                              \
        return true;                                                   \
    }()
