/*
 * Drives a chain of gates through a small scene and checks which gate is on and where the arrows
 * point. The fixture builds gates, two arrows, an overlay and a bare helicopter object, then keeps
 * pointers to them for the tests. Stored settings go in before the scene loads, and passing a gate
 * means calling its trigger handler directly and running one frame, so no physics contact is
 * involved.
 */
#include "game/mission/CheckpointController.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/OffscreenIndicator.h"
#include "game/flight/LookAtTargetController.h"
#include "game/mission/Checkpoint.h"

namespace {

using namespace game;

class CheckpointControllerTest : public ::testing::Test {
  protected:
    CheckpointControllerTest() {
        eng.SetPrefs(engine::PreferenceStore::InMemory());
        engine::RunState::ResetAll();
    }

    /// Four gates, one arrow per helicopter, and an overlay marking the gates.
    void Load(int gates) {
        // The builder runs when the scene loads, so the pointers it fills stay null until then.
        // The arrows' order matters, because an arrow's index is the helicopter number it belongs
        // to.
        eng.RegisterScene("Chain", [this, gates](engine::Scene& s) {
            overlay = &s.CreateObject("Overlay").AddComponent<engine::OffscreenIndicator>();
            chain = &s.CreateObject("Chain").AddComponent<CheckpointController>();
            for (int i = 0; i < 2; ++i) {
                engine::GameObject& a = s.CreateObject("Arrow" + std::to_string(i));
                a.AddComponent<LookAtTargetController>();
                chain->arrows.push_back(&a);
            }
            for (int i = 0; i < gates; ++i)
                chain->CheckpointsList.push_back(
                    &s.CreateObject("Gate" + std::to_string(i)).AddComponent<Checkpoint>());
            heli = &s.CreateObject("Helicopter");
        });
        eng.LoadSceneNow("Chain");
        eng.RunFrame(0.02);
        // Gates that are switched off get a marker too, so a marker that has gone later was
        // removed and not merely left out.
        for (Checkpoint* cp : chain->CheckpointsList) overlay->AddIndicator(cp->gameObject(), 0);
    }

    // Adds up the gates' own active flags, each counting as 0 or 1.
    int GatesOn() const {
        int n = 0;
        for (Checkpoint* cp : chain->CheckpointsList) n += cp->gameObject().activeSelf();
        return n;
    }
    engine::GameObject* ArrowTarget(int i) const {
        return chain->arrows[i]->GetComponent<LookAtTargetController>()->Target;
    }
    // The extra frame gives the chain time to react before the caller looks at it.
    void Pass(int gate) {
        chain->CheckpointsList[gate]->OnTriggerEnter(engine::Contact{heli});
        eng.RunFrame(0.02);
    }

    engine::Engine eng;
    CheckpointController* chain = nullptr;
    engine::OffscreenIndicator* overlay = nullptr;
    engine::GameObject* heli = nullptr;
};

TEST_F(CheckpointControllerTest, OneGateAtATimeThenNoGateAndNoArrow) {
    eng.prefs().SetInt("SelectedVehicle", 1);
    Load(4);
    EXPECT_EQ(GatesOn(), 1);
    EXPECT_TRUE(chain->CheckpointsList[0]->gameObject().activeSelf());
    EXPECT_EQ(ArrowTarget(1), &chain->CheckpointsList[0]->gameObject()) << "the arrow of helicopter 1";
    EXPECT_EQ(ArrowTarget(0), nullptr);

    // Stops at gate 2 because the body looks at gate + 1, and index 3 is the last of the four
    // gates.
    for (int gate = 0; gate < 3; ++gate) {
        Pass(gate);
        EXPECT_EQ(GatesOn(), 1);
        EXPECT_TRUE(chain->CheckpointsList[gate + 1]->gameObject().activeSelf());
        EXPECT_EQ(ArrowTarget(1), &chain->CheckpointsList[gate + 1]->gameObject());
        EXPECT_EQ(chain->CheckpointsList[gate]->CheckpointActivated.size(), 0u) << "the passed gate lets go";
    }
    // No gate follows the last one, so the flying helicopter's arrow goes off while the unused
    // arrow 0 is left as it was.
    Pass(3);
    EXPECT_EQ(GatesOn(), 0);
    EXPECT_FALSE(chain->arrows[1]->activeSelf());
    EXPECT_TRUE(chain->arrows[0]->activeSelf());
}

// Two arrows exist, so index 7 is out of range and the chain has to aim arrow 0 at the first gate.
TEST_F(CheckpointControllerTest, AStoredHelicopterWithoutAnArrowUsesArrowZero) {
    eng.prefs().SetInt("SelectedVehicle", 7);
    Load(2);
    EXPECT_EQ(ArrowTarget(0), &chain->CheckpointsList[0]->gameObject());
}

TEST_F(CheckpointControllerTest, AnEmptyChainLeavesTheArrowUntargeted) {
    Load(0);
    EXPECT_EQ(ArrowTarget(0), nullptr);
    EXPECT_TRUE(chain->arrows[0]->activeSelf());
}

TEST_F(CheckpointControllerTest, AGateDropsItsMarkerWhenPassedEvenWhileItStaysOn) {
    Load(1);
    Checkpoint& gate = *chain->CheckpointsList[0];
    gate.RemoveListener(chain);  // nobody moves the chain on, so the gate stays on
    // Fatal on purpose: without a marker at the start, the last check would pass without proving a
    // removal.
    ASSERT_TRUE(overlay->HasIndicator(gate.gameObject()));
    Pass(0);
    EXPECT_TRUE(gate.gameObject().activeSelf());
    EXPECT_FALSE(overlay->HasIndicator(gate.gameObject()));
}

}  // namespace
