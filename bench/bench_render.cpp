// Frame time of a mission-sized scene at 1280x720 under SDL's offscreen driver on Mesa's software
// renderer: ground heightfield, mountains, a forest, rings, pads, soldiers, cars, a helicopter, a
// star effect and a HUD, seen by a camera circling the field (about 560 renderers).
//
// The program runs itself twice, with LP_NUM_THREADS=2 (a two-core machine) and with every core,
// since llvmpipe reads its thread count once per process. Target: at most 16 ms a frame with 2.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Skybox.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/GlApi.h"

extern char** environ;

namespace {

using engine::MeshKind;
using engine::MeshShape;
using engine::Vec3;

/// Moves the camera round the field, so nothing stays where the last frame saw it.
class Circler : public engine::Behaviour<Circler> {
    AIRLIFT_CLASS(Circler)
  public:
    float angle = 0;
    void Update() override {
        angle += engine().time().deltaTime * 0.3f;
        transform().SetPosition({std::sin(angle) * 60, 18, std::cos(angle) * 60 - 10});
        transform().LookAt({0, 4, 0});
    }
};

void Place(engine::Engine& e, const char* name, MeshShape shape, engine::MaterialPtr mat, Vec3 pos,
           engine::GameObject* parent = nullptr) {
    auto& obj = e.CreateObject(name, parent);
    obj.transform().SetLocalPosition(pos);
    obj.AddComponent<engine::MeshRenderer>(std::move(shape), std::move(mat));
}

void BuildMission(engine::Engine& e) {
    engine::Random rnd(7);
    auto& camera = e.CreateObject("MainCamera");
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.fog = true;
    camera.AddComponent<engine::Skybox>().material = std::make_shared<engine::SkyMaterial>();
    camera.AddComponent<Circler>();
    auto& sun = e.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({45, -30, 0});
    sun.AddComponent<engine::Light>();

    auto field = std::make_shared<engine::Heightfield>();
    field->columns = field->rows = 96;
    for (int z = 0; z < 96; ++z)
        for (int x = 0; x < 96; ++x)
            field->heights.push_back(0.5f + 0.25f * std::sin(x * 0.21f) * std::cos(z * 0.17f));
    MeshShape ground(MeshKind::Heightfield, {600, 6, 600});
    ground.heightfield = field;
    Place(e, "Ground", ground, engine::MakeMaterial({0.42f, 0.6f, 0.3f, 1}), {0, -3, 0});

    const auto rock = engine::MakeMaterial({0.5f, 0.47f, 0.44f, 1});
    const auto bark = engine::MakeMaterial({0.4f, 0.28f, 0.16f, 1});
    const auto leaves = engine::MakeMaterial({0.18f, 0.45f, 0.2f, 1});
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 0.157f, r = rnd.Range(150.f, 260.f),
                    h = rnd.Range(40.f, 110.f);
        Place(e, "Mountain", MeshShape(MeshKind::Cone, {h * 1.4f, h, h * 1.4f}), rock,
              {std::sin(a) * r, h * 0.5f - 3, std::cos(a) * r});
    }
    for (int i = 0; i < 150; ++i) {
        auto& tree = e.CreateObject("Tree");
        tree.transform().SetLocalPosition({rnd.Range(-120.f, 120.f), 0, rnd.Range(-120.f, 120.f)});
        const float h = rnd.Range(3.f, 7.f);
        Place(e, "Trunk", MeshShape(MeshKind::Cylinder, {0.4f, h * 0.4f, 0.4f}), bark, {0, h * 0.2f, 0},
              &tree);
        Place(e, "Crown", MeshShape(MeshKind::Cone, {h * 0.5f, h * 0.7f, h * 0.5f}), leaves, {0, h * 0.7f, 0},
              &tree);
    }
    auto ringMat = engine::MakeMaterial({0.2f, 1, 0.3f, 0.6f});
    ringMat->blend = engine::BlendMode::Transparent;
    ringMat->emission = 0.5f;
    for (int i = 0; i < 20; ++i)
        Place(e, "RingTask", MeshShape(MeshKind::Torus, {6, 6, 6}), ringMat,
              {std::sin(i * 0.31f) * 40, 8 + (i % 4) * 3.f, -60 + i * 6.f});
    for (int i = 0; i < 10; ++i)
        Place(e, "Pad", MeshShape(MeshKind::Cylinder, {8, 0.3f, 8}),
              engine::MakeMaterial({0.8f, 0.8f, 0.75f, 1}), {-50 + i * 11.f, 0.2f, 30});
    const auto uniform = engine::MakeMaterial({0.3f, 0.38f, 0.2f, 1});
    const auto skin = engine::MakeMaterial({0.85f, 0.65f, 0.5f, 1});
    for (int i = 0; i < 30; ++i) {
        auto& soldier = e.CreateObject("Soldier");
        soldier.transform().SetLocalPosition({-20 + (i % 10) * 1.5f, 0, 20 + (i / 10) * 1.5f});
        Place(e, "Body", MeshShape(MeshKind::Capsule, {0.5f, 1.5f, 0.5f}), uniform, {0, 0.75f, 0}, &soldier);
        Place(e, "Head", MeshShape(MeshKind::Sphere, {0.3f, 0.3f, 0.3f}), skin, {0, 1.65f, 0}, &soldier);
    }
    const auto tyre = engine::MakeMaterial({0.1f, 0.1f, 0.1f, 1});
    for (int i = 0; i < 10; ++i) {
        auto& car = e.CreateObject("Car");
        car.transform().SetLocalPosition({-40 + i * 8.f, 0, -20});
        Place(e, "Body", MeshShape(MeshKind::Box, {2, 1, 4}), engine::MakeMaterial({0.8f, 0.1f * i, 0.2f, 1}),
              {0, 0.9f, 0}, &car);
        for (int w = 0; w < 4; ++w) {
            auto& wheel = e.CreateObject("Wheel", &car);
            wheel.transform().SetLocalPosition({w % 2 ? 1.f : -1.f, 0.4f, w / 2 ? 1.3f : -1.3f});
            wheel.transform().SetLocalEulerAngles({0, 0, 90});
            wheel.AddComponent<engine::MeshRenderer>(MeshShape(MeshKind::Cylinder, {0.8f, 0.3f, 0.8f}), tyre);
        }
    }
    auto& heli = e.CreateObject("Helicopter");
    heli.transform().SetLocalPosition({0, 10, 0});
    const auto olive = engine::MakeMaterial({0.35f, 0.4f, 0.25f, 1});
    Place(e, "Cabin", MeshShape(MeshKind::Capsule, {2.4f, 6, 2.4f}), olive, {0, 0, 0}, &heli);
    Place(e, "Tail", MeshShape(MeshKind::Box, {0.6f, 0.6f, 6}), olive, {0, 0.5f, -5}, &heli);
    Place(e, "Rotor", MeshShape(MeshKind::Box, {12, 0.1f, 0.5f}), tyre, {0, 1.8f, 0}, &heli);
    Place(e, "Skid", MeshShape(MeshKind::Cylinder, {0.2f, 5, 0.2f}), tyre, {1, -1.4f, 0}, &heli);
    Place(e, "Skid", MeshShape(MeshKind::Cylinder, {0.2f, 5, 0.2f}), tyre, {-1, -1.4f, 0}, &heli);
    auto& star = e.CreateObject("StarEffect");
    star.transform().SetLocalPosition({0, 6, 5});
    auto& sparkle = star.AddComponent<engine::ParticleEmitter>();
    sparkle.ApplyPreset(engine::ParticlePreset::Star);
    sparkle.settings.rate = 30;

    auto& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    for (int i = 0; i < 14; ++i) {
        auto& w = e.CreateObject("Button", &canvas);
        auto& rt = w.AddComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = {80.f + (i % 7) * 170.f, 60.f + (i / 7) * 560.f};
        rt.sizeDelta = {150, 90};
        auto& img = w.AddComponent<engine::Image>();
        img.sprite = "UISprite";
        img.type = engine::ImageType::Sliced;
        img.color = {0.2f, 0.45f, 0.85f, 0.85f};
        auto& label = e.CreateObject("Label", &w);
        label.AddComponent<engine::RectTransform>().Stretch();
        auto& text = label.AddComponent<engine::Text>();
        text.text = i == 0 ? "Time Left:87" : "UP";
        text.fontSize = 30;
    }
}

void BM_MissionFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Engine e;
    platform::sdl::Desktop::Options options;
    options.window = {"bench", 1280, 720, false, false};
    options.sound = false;
    auto desktop = platform::sdl::Desktop::Open(e, options);
    if (!desktop) {
        state.SkipWithError("no GL context");
        return;
    }
    BuildMission(e);
    for (int i = 0; i < 10; ++i) e.RunFrame(1.0 / 60.0);  // shaders compiled, buffers sized
    for (auto _ : state) {
        e.RunFrame(1.0 / 60.0);
        platform::sdl::gl::Finish();  // the frame counts when the rasteriser is done with it
    }
    const auto& stats = desktop->renderer().stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["renderers"] = static_cast<double>(e.render().renderers().size());
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
