#include "game/scenes/DemoScene.h"

#include "engine/core/Engine.h"

namespace game {

namespace {

/// Turns its object about Y at a steady rate.
class DemoSpinner : public engine::Behaviour<DemoSpinner> {
    AIRLIFT_CLASS(DemoSpinner)
public:
    float degreesPerSecond = 90;

    void Update() override {
        transform().Rotate({0, degreesPerSecond * engine().time().deltaTime, 0});
    }

    static void Describe(engine::ClassBuilder<DemoSpinner>& c) {
        c.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond);
    }
};
AIRLIFT_REGISTER(DemoSpinner);

/// Switches a target on and off: every `period` game seconds by scheduled call, and counts real
/// seconds in a routine.
class DemoBlinker : public engine::Behaviour<DemoBlinker> {
    AIRLIFT_CLASS(DemoBlinker)
public:
    engine::GameObject* target = nullptr;
    float period = 0.5f;
    int blinks = 0;
    int realSeconds = 0;

    void Start() override {
        Invoke("Blink", period);
        StartRoutine(CountRealSeconds());
    }

    void Blink() {
        ++blinks;
        if (target) target->SetActive(!target->activeSelf());
        Invoke("Blink", period);
    }

    engine::Routine CountRealSeconds() {
        for (;;) {
            co_await engine::RealSeconds(1.f);
            ++realSeconds;
        }
    }

    static void Describe(engine::ClassBuilder<DemoBlinker>& c) {
        c.Field("target", &DemoBlinker::target)
            .Field("period", &DemoBlinker::period)
            .Field("blinks", &DemoBlinker::blinks, engine::FieldKind::State)
            .Field("realSeconds", &DemoBlinker::realSeconds, engine::FieldKind::State)
            .Op("Blink", &DemoBlinker::Blink);
    }
};
AIRLIFT_REGISTER(DemoBlinker);

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
    for (int i = 0; i < 8; ++i) {
        auto& spinner = scene.CreateObject("Spinner" + std::to_string(i));
        spinner.transform().SetLocalPosition({static_cast<float>(i) * 2.f - 7.f, 1.f, 10.f});
        spinner.AddComponent<DemoSpinner>().degreesPerSecond = 30.f * static_cast<float>(i + 1);
    }
    auto& lamp = scene.CreateObject("Lamp");
    auto& blinker = scene.CreateObject("Blinker").AddComponent<DemoBlinker>();
    blinker.target = &lamp;
}

}  // namespace game
