// Per-frame cost of the engine core: callback dispatch with updating and idle components, scheduled
// calls and routines. Global operator new is counted, so each benchmark also reports the
// allocations of a steady-state frame (the goal is zero).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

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

/// Schedules one far-off call at start and never sees it come due.
class FarCaller : public engine::Behaviour<FarCaller> {
    AIRLIFT_CLASS(FarCaller)
  public:
    void Start() override { Invoke("Ring", 1e6f); }
    void Ring() {}
    static void Describe(engine::ClassBuilder<FarCaller>& c) { c.Op("Ring", &FarCaller::Ring); }
};

/// Keeps one routine waiting far ahead, half on the game clock and half on the real one.
class FarWaiter : public engine::Behaviour<FarWaiter> {
    AIRLIFT_CLASS(FarWaiter)
  public:
    bool real = false;
    void Start() override { StartRoutine(Wait()); }
    engine::Routine Wait() {
        if (real)
            co_await engine::RealSeconds(1e6f);
        else
            co_await engine::Seconds(1e6f);
    }
};

// A frame with N calls or routines pending and none due should cost what a frame with few costs.
void BM_FrameWithPendingCalls(benchmark::State& state) {
    engine::Engine eng;
    Populate<FarCaller>(eng, state.range(0));
    Populate<Spinner>(eng, 100);
    RunSteadyFrames(state, eng);
}
BENCHMARK(BM_FrameWithPendingCalls)->Arg(1000)->Arg(100000);

void BM_FrameWithPendingRoutines(benchmark::State& state) {
    engine::Engine eng;
    for (int64_t i = 0; i < state.range(0); ++i)
        eng.CreateObject("obj").AddComponent<FarWaiter>().real = i % 2;
    Populate<Spinner>(eng, 100);
    RunSteadyFrames(state, eng);
}
BENCHMARK(BM_FrameWithPendingRoutines)->Arg(1000)->Arg(100000);

/// Destroying many objects that each hold pending calls and routines (cancel cost per owner).
void BM_DestroyWithPending(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto eng = std::make_unique<engine::Engine>();
        std::vector<engine::GameObject*> objs;
        for (int64_t i = 0; i < state.range(0); ++i) {
            auto& o = eng->CreateObject("obj");
            o.AddComponent<FarCaller>();
            o.AddComponent<FarWaiter>();
            objs.push_back(&o);
        }
        eng->RunFrame(kFrame);
        state.ResumeTiming();
        for (auto* o : objs) eng->Destroy(o);
        eng->RunFrame(kFrame);
        state.PauseTiming();
        eng.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DestroyWithPending)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
