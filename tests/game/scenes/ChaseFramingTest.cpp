// The chase view at full speed: the rig trails the helicopter by more the faster it flies, and the
// framing must keep the helicopter at least an eighth of the screen's height all the same, while the
// flight itself stays exactly what it is without the framing.
#include "game/scenes/ChaseFraming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "apps/common/HeadlessGame.h"
#include "engine/core/RunState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/flight/FollowTargetCamera.h"
#include "game/flight/HelicopterController.h"
#include "game/scenes/LevelBuilder.h"
#include "tests/game/ReturningPlayer.h"

namespace {

constexpr engine::Vec2 kScreen{1280, 720};

struct Flight {
    float topSpeed = 0;
    /// Smallest share of the screen's height the helicopter's body filled at 95 % of top speed or more.
    float smallestShare = 1;
    float rigLag = 0;
    engine::Vec3 end{0};
};

/// The helicopter's body box as the main camera sees it: its height over the screen's.
float ScreenShare(const engine::Camera& camera, const engine::GameObject& heli) {
    const auto* box = heli.GetComponent<engine::BoxCollider>();
    const engine::Vec3 half = (box ? box->size : engine::Vec3(1)) * 0.5f;
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const engine::Vec3 corner((i & 1 ? 1 : -1) * half.x, (i & 2 ? 1 : -1) * half.y,
                                  (i & 4 ? 1 : -1) * half.z);
        const engine::Vec3 p = camera.WorldToScreenPoint(heli.transform().TransformPoint(corner), kScreen);
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    return (high - low) / kScreen.y;
}

/// Climbs to a cruise height, then flies flat out straight ahead for `seconds`, sampling every frame.
Flight FlyFlatOut(bool framing, float seconds) {
    engine::RunState::ResetAll();
    app::HeadlessGame game;
    auto& prefs = game.engine().prefs();
    gametest::AsReturningPlayer(prefs);
    prefs.SetString(game::keys::VehicleControl, std::string(game::keys::ControlButtons));
    game::UIController::SelectedMissionMode = 1;
    game::UIController::SelectedLevel = 1;
    game.Load("GamePlay");
    auto* heli = game.engine().FindObjectOfType<game::HelicopterController>();
    auto* rig = game.engine().FindObjectOfType<game::FollowTargetCamera>();
    auto* frame = game.engine().FindObjectOfType<game::ChaseFraming>();
    EXPECT_TRUE(heli && rig && frame);
    if (!heli || !rig || !frame) return {};
    frame->SetEnabled(framing);
    const engine::Camera* camera = frame->gameObject().GetComponentInChildren<engine::Camera>();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    auto* body = heli->gameObject().GetComponent<engine::Rigidbody>();

    // Settled on the pad (leaving it tells the flight model it is airborne), power for a cruise well
    // above the hurdles, then the forward button once airborne.
    game.RunFor(1);
    heli->SetEngineForce(24);
    game.RunFor(4);
    heli->Forward_move = true;
    Flight out;
    std::vector<std::pair<float, float>> samples;  // speed, share
    const int frames = static_cast<int>(seconds * 60);
    for (int f = 0; f < frames; ++f) {
        game.RunFor(1.0 / 60);
        const engine::Vec3 v = body->velocity();
        const float speed = glm::length(engine::Vec3(v.x, 0, v.z));
        samples.emplace_back(speed, ScreenShare(*camera, heli->gameObject()));
        out.topSpeed = std::max(out.topSpeed, speed);
    }
    for (const auto& [speed, share] : samples)
        if (speed >= 0.95f * out.topSpeed) out.smallestShare = std::min(out.smallestShare, share);
    out.rigLag = glm::length(heli->transform().position() - rig->transform().position());
    out.end = heli->transform().position();
    return out;
}

TEST(ChaseFraming, TheHelicopterFillsAnEighthOfTheScreenAtTopSpeedAndFliesTheSame) {
    const Flight framed = FlyFlatOut(true, 16);
    const Flight bare = FlyFlatOut(false, 16);
    ASSERT_GT(framed.topSpeed, 10) << "the helicopter never got going";
    // Without the framing the lag at full speed shrinks the helicopter below the mark: the case the
    // framing is there for.
    EXPECT_LT(bare.smallestShare, 1.f / 8) << "top speed " << bare.topSpeed << " m/s, lag " << bare.rigLag;
    EXPECT_GE(framed.smallestShare, 1.f / 8)
        << "top speed " << framed.topSpeed << " m/s, lag " << framed.rigLag;
    // Camera only: the flight is the same bit for bit.
    EXPECT_EQ(framed.topSpeed, bare.topSpeed);
    EXPECT_EQ(framed.end, bare.end);
    EXPECT_EQ(framed.rigLag, bare.rigLag);
}

TEST(ChaseFraming, TheViewLooksDownAtAZoneRightBelowAndBackUpAwayFromIt) {
    engine::RunState::ResetAll();
    app::HeadlessGame game;
    auto& prefs = game.engine().prefs();
    gametest::AsReturningPlayer(prefs);
    game::UIController::SelectedMissionMode = 1;
    game::UIController::SelectedLevel = 1;
    game.Load("GamePlay");
    auto* heli = game.engine().FindObjectOfType<game::HelicopterController>();
    auto* frame = game.engine().FindObjectOfType<game::ChaseFraming>();
    engine::GameObject* zone = game.engine().FindWithTag(game::names::tags::TargetTask);
    ASSERT_TRUE(heli && frame && frame->camera && zone);
    const auto pitch = [&] { return frame->camera->transform().localEulerAngles().x; };
    const auto hoverAt = [&](const engine::Vec3& at) {
        heli->transform().SetPosition(at);
        auto* body = heli->gameObject().GetComponent<engine::Rigidbody>();
        body->SetVelocity(engine::Vec3(0));
        heli->SetEngineForce(24);
        game.RunFor(3);
    };
    game.RunFor(1);
    EXPECT_NEAR(pitch(), frame->restPitch, 0.5f) << "on the pad, the first zone far off";

    hoverAt(zone->transform().position() + engine::Vec3(2, 18, -2));
    EXPECT_GT(pitch(), frame->restPitch + 0.6f * frame->lookDown) << "the zone below is out of view";

    hoverAt(zone->transform().position() + engine::Vec3(-60, 18, -60));
    EXPECT_NEAR(pitch(), frame->restPitch, 1) << "far from the zone, the view is back";
}

}  // namespace
