/*
 * Covers an arrow that turns towards a target and a panel that turns held keys into callbacks and
 * music control. The arrow tests move the target and run frames, then compare the arrow's forward
 * direction and whether the overlay holds an indicator for that target. The panel test sets keys
 * on the engine's input and records what the callback receives in each step.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/OffscreenIndicator.h"
#include "game/flight/ControlPanel.h"
#include "game/flight/LookAtTargetController.h"

namespace {

using engine::Vec3;

struct LookAt : ::testing::Test {
    engine::Engine eng;
    // These initialisers create objects in eng, so eng has to stay declared before them.
    engine::OffscreenIndicator* overlay =
        &eng.CreateObject("Overlay").AddComponent<engine::OffscreenIndicator>();
    engine::GameObject* target = &eng.CreateObject("Target");
    game::LookAtTargetController* arrow =
        &eng.CreateObject("Arrow").AddComponent<game::LookAtTargetController>();

    void SetUp() override {
        target->transform().SetLocalPosition({10, 0, 0});
        arrow->Target = target;
    }
    float AngleToTarget() const {
        const Vec3 forward = arrow->transform().forward();
        // Rounding can push the dot product just past 1, where acos gives NaN, so it is clamped
        // first. The angle is measured to +x, so it is valid only while the target is there.
        return glm::degrees(std::acos(std::clamp(glm::dot(forward, Vec3(1, 0, 0)), -1.f, 1.f)));
    }
};

TEST_F(LookAt, SmoothTurnsPartWayEachFrameAndDirectPointsAtOnceAndMarksTheTarget) {
    eng.RunFrame(1.0 / 60);
    const float first = AngleToTarget();
    // The arrow starts 90 degrees off, and a tenth of that leaves about 81.
    EXPECT_GT(first, 60) << "a tenth of the way in one frame";
    EXPECT_LT(first, 89);
    for (int i = 0; i < 120; ++i) eng.RunFrame(1.0 / 60);
    EXPECT_LT(AngleToTarget(), 0.1f);
    EXPECT_FALSE(overlay->HasIndicator(*target));

    target->transform().SetLocalPosition({0, 0, -10});
    arrow->smooth = false;
    eng.RunFrame(1.0 / 60);
    EXPECT_NEAR(glm::dot(arrow->transform().forward(), Vec3(0, 0, -1)), 1, 1e-5f);
    EXPECT_TRUE(overlay->HasIndicator(*target));
    // Removed by hand so that its return can only come from the next frame.
    overlay->RemoveIndicator(*target);
    eng.RunFrame(1.0 / 60);
    EXPECT_TRUE(overlay->HasIndicator(*target)) << "asked for again every frame";
}

TEST(ControlPanel, ReportsHeldKeysInOrderEveryStepAndTheMusicKeyRestoresTheMusic) {
    engine::Engine eng;
    engine::GameObject& o = eng.CreateObject("Keys");
    auto& music = o.AddComponent<engine::AudioSource>();
    engine::AudioClip tune;
    tune.name = "PanelTestMusic";
    tune.sampleRate = 8000;
    // One second of silence, long enough to be still playing when it is checked.
    tune.samples.assign(8000, 0);
    music.clip = engine::AudioClipLibrary::Get().Add(std::move(tune));
    music.volume = 0.2f;
    auto& panel = o.AddComponent<game::ControlPanel>();
    panel.MusicSound = &music;
    std::vector<std::vector<game::PressedKeyCode>> calls;
    panel.KeyPressed = [&](std::span<const game::PressedKeyCode> keys) {
        // Copied, because a span only views the keys and does not own them.
        calls.emplace_back(keys.begin(), keys.end());
    };
    eng.input().SetKey(engine::Key::E, true);
    eng.input().SetKey(engine::Key::W, true);
    eng.RunFrame(0.02);
    ASSERT_EQ(calls.size(), 1u);
    // E was set before W, yet forward comes first: the order is the panel's own, not that of the
    // presses.
    EXPECT_EQ(calls[0],
              (std::vector{game::PressedKeyCode::ForwardPressed, game::PressedKeyCode::TurnRightPressed}));
    EXPECT_FALSE(music.isPlaying());
    eng.input().SetKey(engine::Key::M, true);
    eng.RunFrame(0.02);
    // The volume was set to 0.2 above, so 1 shows that the key restores the level as well as
    // starting playback.
    EXPECT_EQ(music.volume, 1);
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace
