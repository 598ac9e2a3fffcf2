// Preference store costs on a real file: single-key writes (each its own durable transaction) and
// reads of present and absent keys, as the menus do them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Constants.h"

namespace {

/// A store in a private temporary folder, removed afterwards.
class TempStore {
  public:
    TempStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "airlift-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_ = engine::PreferenceStore::Open(dir_ / "prefs.db");
        store_->SetInt("int", 1);
        store_->SetString("string", "joystick");
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    engine::PreferenceStore& operator*() { return *store_; }
    std::unique_ptr<engine::PreferenceStore> Release() { return std::move(store_); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

// Each write is its own committed transaction, as the game makes them.
template <class Write>
void BM_Write(benchmark::State& state, Write write) {
    TempStore store;
    int i = 0;
    for (auto _ : state) write(*store, ++i);
}
BENCHMARK_CAPTURE(BM_Write, SetInt, [](engine::PreferenceStore& s, int i) { s.SetInt("TotalScore", i); });
BENCHMARK_CAPTURE(BM_Write, SetFloat,
                  [](engine::PreferenceStore& s, int i) { s.SetFloat("RewardTimer", i * 0.5f); });
BENCHMARK_CAPTURE(BM_Write, SetString, [](engine::PreferenceStore& s, int i) {
    static const std::string values[] = {"tilt", "buttons", "joystick"};
    s.SetString("VehicleControl", values[i % 3]);
});

template <class Read>
void BM_Read(benchmark::State& state, Read read) {
    TempStore store;
    for (auto _ : state) benchmark::DoNotOptimize(read(*store));
}
BENCHMARK_CAPTURE(BM_Read, GetIntPresent, [](engine::PreferenceStore& s) { return s.GetInt("int"); });
BENCHMARK_CAPTURE(BM_Read, GetIntAbsent, [](engine::PreferenceStore& s) { return s.GetInt("absent", 7); });
BENCHMARK_CAPTURE(BM_Read, GetStringPresent,
                  [](engine::PreferenceStore& s) { return s.GetString("string"); });
BENCHMARK_CAPTURE(BM_Read, HasKeyAbsent, [](engine::PreferenceStore& s) { return s.HasKey("absent"); });

// A mission reward: read the balance, add, write.
void BM_ConstantsSetTotalScore(benchmark::State& state) {
    TempStore store;
    engine::Engine engine;
    engine.SetPrefs(store.Release());
    for (auto _ : state) game::Constants::SetTotalScore(5);
}
BENCHMARK(BM_ConstantsSetTotalScore);

}  // namespace

BENCHMARK_MAIN();
