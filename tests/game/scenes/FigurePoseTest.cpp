// People's bodies show what CharacterBehaviour tells their animator: a calm style, the walk, and the
// steps of an alert script down to lying dead, with the person's own object never moved.
#include "game/scenes/FigurePose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "apps/common/HeadlessGame.h"
#include "engine/anim/Animator.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "game/mission/CharacterBehaviour.h"
#include "game/scenes/Models.h"
#include "game/scenes/Palette.h"

namespace {

using game::CharacterBehaviour;
using game::FigurePose;
using Pose = FigurePose::Pose;

// Each test calls Make once to build a scene with one person, lets game time pass and then reads
// the joints through pose. The three pointers stay null until Make has run.
class FigurePoseTest : public ::testing::Test {
  protected:
    void Make(CharacterBehaviour::InitialActivity calm, CharacterBehaviour::standing stand,
              CharacterBehaviour::OnAlertActivity alert) {
        engine::RunState::ResetAll();
        // The settings are captured by value, while the captured fixture pointer lets the builder
        // store person and behaviour. It has run by the time Load returns, because person is used
        // right after that.
        game.engine().RegisterScene("People", [=, this](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Root");
            person = &game::models::Person(scene, root, "Person", engine::Vec3(3, 0, 4), 30,
                                           game::palette::Uniform, game::models::Outfit::Soldier);
            person->AddComponent<engine::Animator>().SetControllerName("People");
            behaviour = &person->AddComponent<CharacterBehaviour>();
            behaviour->Initial_Activity = calm;
            behaviour->Stand = stand;
            behaviour->OnAlert_Activity = alert;
            // The alert test's two runs of 1.5 s are measured against this wait: after the first
            // the hands are up, after the second the person is dead.
            behaviour->OA_standDelay = 1;
        });
        game.Load("People");
        pose = person->GetComponent<FigurePose>();
        ASSERT_NE(pose, nullptr);
        game.RunFor(0.1);
    }
    /// The arm's sideways raise (Z) and forward swing (X), in degrees, of the right shoulder.
    engine::Vec3 RightArm() const { return pose->shoulderR->transform().localEulerAngles(); }
    /// How far the figure's up axis leans from the vertical, in degrees.
    float FigureTilt() const {
        // The y part of the turned unit axis is the cosine of the lean: 1 gives 0 degrees for a
        // standing figure, 0 gives 90 for a lying one.
        const engine::Vec3 up = pose->figure->transform().rotation() * engine::Vec3(0, 1, 0);
        // Rounding can push y slightly past 1, where acos would return NaN; the clamp prevents
        // that.
        return glm::degrees(std::acos(std::clamp(up.y, -1.f, 1.f)));
    }

    app::HeadlessGame game;
    engine::GameObject* person = nullptr;
    CharacterBehaviour* behaviour = nullptr;
    FigurePose* pose = nullptr;
};

// Brings an angle from 0..360 into the range -180..180, so that 350 reads as -10 and small swings
// either way compare as small numbers.
float Signed(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

TEST_F(FigurePoseTest, HandsUpStyleRaisesTheArmsAndTheWalkSwingsTheLegs) {
    Make(CharacterBehaviour::InitialActivity::Standing, CharacterBehaviour::standing::HandsUp,
         CharacterBehaviour::OnAlertActivity::None);
    EXPECT_EQ(pose->pose(), Pose::Idle);
    EXPECT_GT(std::fabs(Signed(RightArm().z)), 140) << "hands up: the arms stand above the head";
    const engine::Vec3 at = person->transform().position();

    behaviour->_Walking();
    // The limits start crossed, so the first sampled frame replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int f = 0; f < 60; ++f) {
        game.RunFor(1.0 / 60);
        const float hip = Signed(pose->hipL->transform().localEulerAngles().x);
        lowest = std::min(lowest, hip);
        highest = std::max(highest, hip);
    }
    EXPECT_EQ(pose->pose(), Pose::Walk);
    EXPECT_LT(lowest, -15) << "the left leg never swung forward";
    EXPECT_GT(highest, 15) << "the left leg never swung back";
    EXPECT_LT(std::fabs(Signed(RightArm().z)), 30) << "walking, the arms hang";
    EXPECT_EQ(person->transform().position(), at) << "posing moved the person";
}

TEST_F(FigurePoseTest, AnAlertScriptEndsWithThePersonLyingDead) {
    Make(CharacterBehaviour::InitialActivity::Standing, CharacterBehaviour::standing::Talking_1,
         CharacterBehaviour::OnAlertActivity::Alert_HandsUp_Dead);
    // Upright before the alert, so the tilt checked at the end must come from the script.
    EXPECT_LT(FigureTilt(), 20);
    behaviour->_Alerted();
    game.RunFor(1.5);  // past the first wait: hands up
    // Hands up is still the Idle pose; only the arm angle tells it apart.
    EXPECT_EQ(pose->pose(), Pose::Idle);
    EXPECT_GT(std::fabs(Signed(RightArm().z)), 140);
    game.RunFor(1.5);  // past the second: dead
    EXPECT_EQ(pose->pose(), Pose::Dead);
    EXPECT_GT(FigureTilt(), 80) << "a dead person lies on the ground";
    // Tilt alone would also pass for a body lying in mid-air, so the head's height is checked too.
    const engine::Vec3 head = pose->head->transform().position();
    EXPECT_LT(head.y, 0.6f) << "the head stays up at " << head.y;
}

}  // namespace
