/*
 * Builds a self-contained scene from code: a camera, a sun, a ground plane, a row of turning
 * meshes and a blinking lamp. DemoSpinner does its work in every update, while DemoBlinker runs on
 * a repeating scheduled call and an endless routine, both begun in Start. The blinker sits on an
 * object of its own and reaches the lamp through a pointer, so switching the lamp off does not
 * switch off the blinker.
 */
#include "game/scenes/DemoScene.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Skybox.h"

namespace game {

namespace {

/// Turns its object about Y at a steady rate.
class DemoSpinner : public engine::Behaviour<DemoSpinner> {
    AIRLIFT_CLASS(DemoSpinner)
  public:
    float degreesPerSecond = 90;

    // Scaling by the frame's time keeps the speed the same at any frame rate: 90 degrees per
    // second over a 0.02 s frame turns 1.8 degrees.
    void Update() override { transform().Rotate({0, degreesPerSecond * engine().time().deltaTime, 0}); }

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

    // The first blink comes one period after the start, not at once.
    void Start() override {
        Invoke("Blink", period);
        StartRoutine(CountRealSeconds());
    }

    // Each call schedules the next one, so the chain goes on by itself and a changed period counts
    // from the following blink. A target is on for one period and off for the next, so 0.5 gives a
    // full cycle each second. The count rises even without a target.
    void Blink() {
        ++blinks;
        if (target) target->SetActive(!target->activeSelf());
        Invoke("Blink", period);
    }

    engine::Routine CountRealSeconds() {
        // The loop has no exit, but it suspends at the await on each pass, so it does not hold up
        // the frame.
        for (;;) {
            co_await engine::RealSeconds(1.f);
            ++realSeconds;
        }
    }

    static void Describe(engine::ClassBuilder<DemoBlinker>& c) {
        // The two counters are marked as State, apart from the settings; "Blink" is the name that
        // Invoke uses above.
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
    using engine::MeshKind;
    auto& camera = scene.CreateObject("Camera");
    camera.transform().SetLocalPosition({0, 4, -4});
    camera.transform().LookAt({0, 1, 10});
    auto& cam = camera.AddComponent<engine::Camera>();
    cam.fog = true;
    camera.AddComponent<engine::Skybox>().material = std::make_shared<engine::SkyMaterial>();
    auto& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({50, 30, 0});
    sun.AddComponent<engine::Light>();
    auto& ground = scene.CreateObject("Ground");
    ground.AddComponent<engine::MeshRenderer>(engine::MeshShape{MeshKind::Plane, {400, 1, 400}},
                                              engine::MakeMaterial({0.45f, 0.62f, 0.33f, 1}));

    // One of each mesh kind, turning, so a screenshot shows the renderer at work.
    const MeshKind kinds[] = {MeshKind::Box,     MeshKind::Cylinder, MeshKind::Cone, MeshKind::Sphere,
                              MeshKind::Capsule, MeshKind::Torus,    MeshKind::Box,  MeshKind::Cone};
    // The count must match the length of `kinds`. The row is centred on x = 0, from -7 to 7 in
    // steps of 2, and the speeds rise from 30 to 240 degrees per second.
    for (int i = 0; i < 8; ++i) {
        auto& spinner = scene.CreateObject("Spinner" + std::to_string(i));
        spinner.transform().SetLocalPosition({static_cast<float>(i) * 2.f - 7.f, 1.f, 10.f});
        spinner.AddComponent<DemoSpinner>().degreesPerSecond = 30.f * static_cast<float>(i + 1);
        // Runs from 0 to 0.875 and blends the colour along the row; i = 4 gives 0.5 and the colour
        // (0.75, 0.6, 0.5).
        const float hue = static_cast<float>(i) / 8.f;
        spinner.AddComponent<engine::MeshRenderer>(
            engine::MeshShape{kinds[i], {1.2f, 1.6f, 1.2f}},
            engine::MakeMaterial({0.5f + 0.5f * hue, 0.9f - 0.6f * hue, 0.3f + 0.4f * hue, 1}));
    }
    // Hangs above the middle of the row, at the same depth as the spinners.
    auto& lamp = scene.CreateObject("Lamp");
    lamp.transform().SetLocalPosition({0, 3.5f, 10});
    lamp.AddComponent<engine::MeshRenderer>(engine::MeshShape{MeshKind::Sphere, {0.6f, 0.6f, 0.6f}},
                                            engine::MakeMaterial({1, 0.85f, 0.3f, 1}))
        .material->emission = 1;
    auto& blinker = scene.CreateObject("Blinker").AddComponent<DemoBlinker>();
    blinker.target = &lamp;
}

}  // namespace game
