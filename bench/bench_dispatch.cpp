// Per-frame cost of the engine core: callback dispatch with updating and idle components, scheduled
// calls and routines. Global operator new is counted, so each benchmark also reports the
// allocations of a steady-state frame (the goal is zero).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"

namespace {

size_t g_allocations = 0;  // the benchmarks run on one thread

void* Allocate(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t n, std::align_val_t a) {
    ++g_allocations;
    const auto align = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return AllocateAligned(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 10;

/// Turns a little every frame, like most of the game's components.
class Spinner : public engine::Behaviour<Spinner> {
    AIRLIFT_CLASS(Spinner)
  public:
    float angle = 0, rate = 90;
    void Update() override { angle += rate * engine().time().deltaTime; }
};

/// Designer data only: no per-frame callback.
class Idle : public engine::Behaviour<Idle> {
    AIRLIFT_CLASS(Idle)
  public:
    float value = 1;
    void Start() override { value = 2; }
};

/// Runs an operation by name every frame and schedules it again from inside.
class Repeater : public engine::Behaviour<Repeater> {
    AIRLIFT_CLASS(Repeater)
  public:
    int calls = 0;
    void Start() override { Invoke("Tick", 0); }
    void Tick() {
        ++calls;
        Invoke("Tick", 0);
    }
    static void Describe(engine::ClassBuilder<Repeater>& c) { c.Op("Tick", &Repeater::Tick); }
};

/// Keeps one routine that waits one frame at a time.
class Looper : public engine::Behaviour<Looper> {
    AIRLIFT_CLASS(Looper)
  public:
    int ticks = 0;
    void Start() override { StartRoutine(Loop()); }
    engine::Routine Loop() {
        for (;;) {
            co_await engine::NextFrame();
            ++ticks;
        }
    }
};

template <class T>
void Populate(engine::Engine& eng, int64_t n) {
    for (int64_t i = 0; i < n; ++i) eng.CreateObject("obj").AddComponent<T>();
}

/// Times steady-state frames and reports the allocations each one made.
void RunSteadyFrames(benchmark::State& state, engine::Engine& eng) {
    for (int i = 0; i < kWarmUpFrames; ++i) eng.RunFrame(kFrame);
    const size_t before = g_allocations;
    for (auto _ : state) eng.RunFrame(kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}

void BM_Frame(benchmark::State& state) {
    engine::Engine eng;
    Populate<Spinner>(eng, state.range(0));
    Populate<Idle>(eng, state.range(1));
    RunSteadyFrames(state, eng);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"updating", "idle"})
    ->Args({500, 500})
    ->Args({500, 0})
    ->Args({0, 1000})
    ->Args({0, 0})
    ->Args({5000, 5000});

void BM_ScheduledCalls(benchmark::State& state) {
    engine::Engine eng;
    Populate<Repeater>(eng, state.range(0));
    RunSteadyFrames(state, eng);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScheduledCalls)->ArgName("calls")->Arg(100)->Arg(1000);

void BM_Routines(benchmark::State& state) {
    engine::Engine eng;
    Populate<Looper>(eng, state.range(0));
    RunSteadyFrames(state, eng);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Routines)->ArgName("routines")->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
