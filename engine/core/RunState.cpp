#include "engine/core/RunState.h"

#include <vector>

#include "engine/core/Math.h"

namespace engine {

namespace {
// A function-local static, so hooks added from other files' static initialisers find it built.
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

void RunState::AddReset(std::function<void()> reset) {
    Hooks().push_back(std::move(reset));
}

void RunState::ResetAll() {
    GameRandom().Seed(Random::kDefaultSeed);
    for (auto& hook : Hooks()) hook();
}

}  // namespace engine
