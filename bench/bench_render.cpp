// Frame time of the mission scene ("GamePlay", mode 1 level 1) at 1280x720 under SDL's offscreen
// driver on Mesa's software renderer, with the autopilot flying the mission: the whole engine frame
// (flight model, physics, game logic, render) until the rasteriser is done with it.
//
// One frame in kStride is drawn and timed; the frames between run the game without the renderer,
// so the samples spread over the take-off and the flight rather than a few seconds at the pad.
// BM_ResultScreenFrame samples the mission-complete screen over the world after the win. Reported:
// the mean (the benchmark's time) and the median, 95th percentile and slowest sampled frame.
//
// The program runs itself twice, with LP_NUM_THREADS=2 (a two-core machine) and with every core,
// since llvmpipe reads its thread count once per process. Target: at most 16 ms a frame with 2.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "apps/common/HeadlessGame.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/PreferenceStore.h"  // HeadlessGame's default store
#include "game/autopilot/Pilot.h"
#include "game/mission/UIManager.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/GlApi.h"

extern char** environ;

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Past the opening cut-scene, so the first samples are the take-off.
constexpr int kWarmUpFrames = 600;
constexpr int kStride = 6;
// 60 s of flight at 60 frames a second: the autopilot wins mode 1 level 1 in about 80 s, and the
// flight samples end before the result screen comes up (checked below).
constexpr int kFlightSamples = 600;
constexpr int kResultSamples = 300;

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
    const size_t at = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

bool MissionOver(engine::Engine& e) {
    const auto* hud = e.FindObjectOfType<game::UIManager>();
    return !hud || hud->missionOver();
}

/// The autopilot flies mode 1 level 1 in a 1280x720 window; one frame in kStride is drawn and timed.
/// With `resultScreen` the samples start once the mission is over (the result card over the world).
void SampleMission(benchmark::State& state, bool resultScreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::HeadlessGame game;
    engine::Engine& e = game.engine();
    platform::sdl::Desktop::Options options;
    options.window = {"bench", 1280, 720, false, false};
    options.sound = false;
    auto desktop = platform::sdl::Desktop::Open(e, options);
    if (!desktop) {
        state.SkipWithError("no GL context");
        return;
    }
    game.Load("GamePlay");
    e.CreateObject("Autopilot").AddComponent<game::Pilot>();
    e.RemoveSubsystem(&desktop->renderer());
    for (int i = 0; i < kWarmUpFrames; ++i) e.RunFrame(kFrame);
    if (resultScreen) {
        for (int i = 0; i < 60 * 300 && !MissionOver(e); ++i) e.RunFrame(kFrame);
        if (!MissionOver(e)) {
            state.SkipWithError("the autopilot did not finish the mission");
            return;
        }
    }
    e.AddSubsystem(&desktop->renderer());
    for (int i = 0; i < 10; ++i) e.RunFrame(kFrame);  // shaders compiled, buffers sized
    platform::sdl::gl::Finish();
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    double cpuSeconds = 0;
    for (auto _ : state) {
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        e.RunFrame(kFrame);
        platform::sdl::gl::Finish();  // the frame counts when the rasteriser is done with it
        frameMs.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
        state.PauseTiming();
        e.RemoveSubsystem(&desktop->renderer());
        for (int i = 1; i < kStride; ++i) e.RunFrame(kFrame);
        e.AddSubsystem(&desktop->renderer());
        state.ResumeTiming();
    }
    if (!resultScreen && MissionOver(e)) {
        state.SkipWithError("the mission ended inside the flight samples");
        return;
    }
    state.counters["p50_ms"] = Percentile(frameMs, 0.5);
    state.counters["p95_ms"] = Percentile(frameMs, 0.95);
    state.counters["max_ms"] = *std::max_element(frameMs.begin(), frameMs.end());
    // The work of every thread (main and rasteriser), which a busy machine does not inflate.
    state.counters["cpu_ms_all_threads"] = cpuSeconds * 1000 / static_cast<double>(frameMs.size());
    const auto& stats = desktop->renderer().stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["renderers"] = static_cast<double>(e.render().renderers().size());
}

void BM_MissionFrame(benchmark::State& state) {
    SampleMission(state, false);
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMillisecond)->Iterations(kFlightSamples);

void BM_ResultScreenFrame(benchmark::State& state) {
    SampleMission(state, true);
}
BENCHMARK(BM_ResultScreenFrame)->Unit(benchmark::kMillisecond)->Iterations(kResultSamples);

/// Runs this program again with LP_NUM_THREADS set; returns its exit status.
int RunWithThreads(char* self, int threads, int argc, char** argv) {
    const std::string setting = "LP_NUM_THREADS=" + std::to_string(threads);
    std::vector<char*> env;
    for (char** p = environ; *p; ++p)
        if (std::string(*p).rfind("LP_NUM_THREADS=", 0) != 0) env.push_back(*p);
    env.push_back(const_cast<char*>(setting.c_str()));
    env.push_back(nullptr);
    std::vector<char*> args(argv, argv + argc);
    args.push_back(nullptr);
    std::printf("--- llvmpipe with %d rasteriser threads (LP_NUM_THREADS=%d) ---\n", threads, threads);
    std::fflush(stdout);
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, args.data(), env.data()) != 0) return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("LP_NUM_THREADS")) {
        const int all = static_cast<int>(std::thread::hardware_concurrency());
        const int a = RunWithThreads(argv[0], 2, argc, argv);
        const int b = RunWithThreads(argv[0], all, argc, argv);
        return a || b;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
