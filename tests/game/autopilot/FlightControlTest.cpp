/*
 * Flies four helicopters, one after another, by the autopilot's steering over flat ground in a
 * headless game, and checks that each settles on a goal point. The scene struct holds the game,
 * the built rig and the controller. Its flying loop alternates one steering call with one frame at
 * 60 per second and reports the worst distance seen late in the flight.
 */
#include "game/autopilot/FlightControl.h"

#include <gtest/gtest.h>

#include "apps/common/HeadlessGame.h"
#include "engine/physics/Rigidbody.h"
#include "engine/store/PreferenceStore.h"
#include "game/data/GameData.h"
#include "game/flight/HelicopterController.h"
#include "game/scenes/HelicopterRig.h"
#include "game/scenes/SceneKit.h"

namespace {

using engine::Vec3;

struct FlightScene {
    explicit FlightScene(int index) {
        const auto helicopters = game::LoadHelicopters(game::DataFolder() / "helicopters.json");
        engine::Scene& scene = game.engine().activeScene();
        game::kit::Box(game::kit::Place(scene, "Ground", nullptr, Vec3(0, -0.5f, 0)), Vec3(600, 1, 600),
                       false);
        rig = game::BuildHelicopter(scene, helicopters[index], index, Vec3(0));
        rig.root->SetActive(true);
        rig.flight->controlMode = game::ControlMode::buttons;
    }
    /// Steers toward goal for `seconds`; returns the largest distance from the goal in the last `hold`
    /// seconds.
    float Fly(const game::FlightGoal& goal, float seconds, float hold) {
        float worst = 0;
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            control.Steer(*rig.flight, *rig.body, goal);
            game.engine().RunFrame(1.0 / 60);
            // Only the tail of the flight counts: 45 s is 2700 frames, so a hold of 5 s measures
            // from frame 2400 on. A hold of 0 would measure nothing and return 0, which passes the
            // limit.
            if (f >= frames - static_cast<int>(hold * 60))
                worst = std::max(worst, glm::distance(rig.root->transform().position(), goal.point));
        }
        return worst;
    }
    app::HeadlessGame game;
    game::HelicopterRig rig;
    game::FlightControl control;
};

TEST(FlightControl, EveryHelicopterReachesAndHoldsAPoint) {
    for (int index = 0; index < 4; ++index) {
        FlightScene s(index);
        const game::FlightGoal goal{Vec3(60, 15, 90), 9, 0};
        EXPECT_LT(s.Fly(goal, 45, 5), 1.5f) << "helicopter " << index;
        // The same scene flies on, so this leg starts from wherever the first one ended, with
        // whatever speed was left.
        const game::FlightGoal back{Vec3(-20, 8, 10), 9, 0};
        EXPECT_LT(s.Fly(back, 40, 5), 1.5f) << "helicopter " << index;
    }
}

}  // namespace
