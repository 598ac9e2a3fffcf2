#include "game/mission/ArmyManCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/OffscreenIndicator.h"
#include "tests/game/mission/MissionFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec3;

/// The mission with a soldier group: a small kinematic body the test moves between a boarding zone
/// ("RingTask") and the destination ("FinalDestination"), each zone with a marker as child 0.
class SoldierFixture : public MissionFixture {
  protected:
    void Load() {
        MissionFixture::Load();
        waiting = &eng.CreateObject("WaitingSoldiers");
        altModel = &eng.CreateObject("FiremanModel");
        GameObject& group = eng.CreateObject("SoldierGroup");
        group.transform().SetPosition(kAway);
        group.AddComponent<engine::Rigidbody>().isKinematic = true;
        group.AddComponent<engine::BoxCollider>();
        soldiers = &group.AddComponent<ArmyManCharacter>();
        soldiers->ListToHidePlaySceneAnim = {waiting};
        soldiers->modelObjectsList = {altModel};
        boarding = &MakeTrigger("BoardingZone", "RingTask", {100, 0, 0});
        boarding->transform().SetParent(&level().TaskList[boardingTask]->transform());
        eng.CreateObject("BoardingMarker", boarding);
        destination = &MakeTrigger("Destination", "FinalDestination", {-100, 0, 0});
        eng.CreateObject("DestinationMarker", destination);
        Frames(1);  // the group starts
    }
    void MoveSoldiersTo(Vec3 where) { soldiers->transform().SetPosition(where); }
    bool MarkerOn(GameObject* zone) const { return zone->transform().GetChild(0).gameObject().activeSelf(); }
    /// Frames until the marker of the zone goes off (the contact began), at most limit.
    int FramesUntilInside(GameObject* zone, int limit = 5) {
        int n = 0;
        while (MarkerOn(zone) && n < limit) Frames(1), ++n;
        return n;
    }

    static constexpr Vec3 kAway{0, -100, 0};
    /// The task the boarding zone belongs to; change before Load().
    int boardingTask = 1;
    ArmyManCharacter* soldiers = nullptr;
    GameObject* waiting = nullptr;
    GameObject* altModel = nullptr;
    GameObject* boarding = nullptr;
    GameObject* destination = nullptr;
};

TEST_F(SoldierFixture, BoardingNeedsMoreThanTwoSecondsWithoutLeavingAndHappensOnce) {
    Load();
    EXPECT_FALSE(altModel->activeSelf()) << "alternative models are hidden at start";
    hud->UIGameTotalTask();  // task 1, the boarding task, is on
    ASSERT_TRUE(level().TaskList[1]->activeSelf());

    MoveSoldiersTo({100, 0, 0});
    ASSERT_LE(FramesUntilInside(boarding), 2);
    Seconds(1.9);
    MoveSoldiersTo(kAway);
    Frames(2);
    EXPECT_TRUE(MarkerOn(boarding)) << "leaving shows the marker again";
    EXPECT_TRUE(waiting->activeSelf());

    MoveSoldiersTo({100, 0, 0});
    ASSERT_LE(FramesUntilInside(boarding), 2);
    // The timer restarted at 0: 100 steps make 2 s, and boarding needs more.
    Frames(100);
    EXPECT_TRUE(waiting->activeSelf());
    EXPECT_TRUE(level().TaskList[1]->activeSelf());
    Frames(1);
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_FALSE(level().TaskList[1]->activeSelf());

    waiting->SetActive(true);
    Seconds(3);
    EXPECT_TRUE(waiting->activeSelf()) << "staying on after boarding does nothing more";
}

TEST_F(SoldierFixture, BoardingSwitchesOffTheTaskOfItsZoneWhereverTheLevelListsIt) {
    boardingTask = 2;
    Load();
    hud->UIGameTotalTask();
    hud->UIGameTotalTask();  // tasks 0 and 1 done: the boarding task is on
    ASSERT_TRUE(level().TaskList[2]->activeSelf());
    MoveSoldiersTo({100, 0, 0});
    ASSERT_LE(FramesUntilInside(boarding), 2);
    Seconds(2.1);
    EXPECT_FALSE(waiting->activeSelf()) << "boarded";
    EXPECT_FALSE(level().TaskList[2]->activeSelf()) << "its task is done";
    EXPECT_EQ(ActiveTaskCount(), 0);
}

TEST_F(SoldierFixture, EnteringTheDestinationCompletesTheLevelSixSecondsLater) {
    Load();
    level().ArmyManAsset[0]->SetActive(true);
    MoveSoldiersTo({-100, 0, 0});
    ASSERT_LE(FramesUntilInside(destination), 2);
    Frames(1);  // one step of standing in the destination
    EXPECT_FALSE(level().ArmyManAsset[0]->activeSelf()) << "the soldiers near the landing point are hidden";
    EXPECT_FALSE(arrow->activeSelf()) << "standing in the destination runs the mission-won sequence";
    MoveSoldiersTo(kAway);
    Frames(1);
    EXPECT_TRUE(MarkerOn(destination));

    // 6 s after the entry; 2 frames of it have passed.
    Frames(300 - 3);
    EXPECT_FALSE(hud->levelComplete->activeSelf());
    Frames(1);
    EXPECT_TRUE(hud->levelComplete->activeSelf());
}

TEST_F(SoldierFixture, SoldiersInTheDestinationWinEvenIfTheCountdownEndsBeforeTheScreen) {
    Load();
    level().time = 2;
    MoveSoldiersTo({-100, 0, 0});
    ASSERT_LE(FramesUntilInside(destination), 2);
    MoveSoldiersTo(kAway);
    Seconds(6.5);
    EXPECT_TRUE(hud->levelComplete->activeSelf());
    EXPECT_FALSE(hud->gameOver->activeSelf());
}

TEST_F(SoldierFixture, AnimationEventsShowTheDestinationFadeAndWinTheMission) {
    Load();
    GameObject& overlayObj = eng.CreateObject("Overlay");
    auto& overlay = overlayObj.AddComponent<engine::OffscreenIndicator>();
    engine::AnimatorController ctl;
    ctl.name = "TestSoldierGroup";
    ctl.states.push_back({"Scene",
                          {4,
                           false,
                           {{0.2f, "FireManTypeModelsEnable", {}},
                            {0.5f, "HideObjects", {}},
                            {1, "EnableFinalDestination", {}},
                            {2, "FadeIn", {}}}},
                          1});
    auto& anim = soldiers->gameObject().AddComponent<engine::Animator>();
    altModel->SetActive(true);
    anim.SetController(engine::AnimatorControllerLibrary::Get().Add(std::move(ctl)));
    soldiers->ArmyCharacter = &anim;
    Frames(1);  // the animator starts; clip time 0.02

    Frames(10);  // clip time 0.22
    EXPECT_FALSE(altModel->activeSelf());
    EXPECT_TRUE(waiting->activeSelf());
    Frames(15);  // 0.52
    EXPECT_FALSE(waiting->activeSelf());
    EXPECT_FALSE(level().FinalDestinationPanel->activeSelf());
    Frames(25);  // 1.02
    EXPECT_TRUE(level().FinalDestinationPanel->activeSelf());
    EXPECT_TRUE(overlay.HasIndicator(*level().FinalDestinationPanel));
    Frames(48);  // 1.98
    EXPECT_FALSE(fader->IsFadeIn);
    Frames(1);
    EXPECT_TRUE(fader->IsFadeIn) << "FadeIn at clip time 2";
    Frames(99);
    EXPECT_FALSE(fader->IsFadeOut);
    Frames(1);  // FadeOut 2 s after FadeIn asks for level complete with no delay: it runs next frame
    EXPECT_TRUE(fader->IsFadeOut);
    EXPECT_FALSE(hud->levelComplete->activeSelf());
    Frames(1);
    EXPECT_TRUE(hud->levelComplete->activeSelf());
}

}  // namespace
}  // namespace game::test
