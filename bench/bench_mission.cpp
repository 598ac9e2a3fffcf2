// Whole missions flown by the autopilot on the headless game, an easy one and the hardest, from a
// fresh in-memory store. Reported per mission: wall time, and the headless speed as game seconds
// per wall second (counter "speed"; target at least 500x real time).
#include <benchmark/benchmark.h>

#include "apps/common/HeadlessGame.h"
#include "engine/store/PreferenceStore.h"
#include "game/autopilot/Mission.h"
#include "game/scenes/GamePlayData.h"

namespace {

void Mission(benchmark::State& state) {
    const game::MissionOptions options{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                       -1};
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        app::HeadlessGame headless;
        const game::MissionResult result =
            game::PlayMission(headless.engine(), game::GamePlayData::Shared().levels, options);
        if (!result.won) state.SkipWithError("the autopilot lost the mission");
        gameSeconds += result.gameSeconds;
        wallSeconds += result.wallMs / 1000;
    }
    state.counters["game_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    state.counters["speed"] = gameSeconds / wallSeconds;
}
BENCHMARK(Mission)->Args({1, 1})->Args({3, 20})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
