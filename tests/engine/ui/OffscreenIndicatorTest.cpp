/*
 * Checks how an overlay's list of indicators follows its targets. An entry goes when it is removed
 * or when its target is switched off or destroyed, and a target must also drop its link to an
 * overlay that is destroyed first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/OffscreenIndicator.h"

namespace {

struct IndicatorFixture : ::testing::Test {
    engine::Engine eng;
    engine::OffscreenIndicator* overlay =
        &eng.CreateObject("Overlay").AddComponent<engine::OffscreenIndicator>();
    engine::GameObject* target = &eng.CreateObject("Checkpoint");
};

TEST_F(IndicatorFixture, AddingTwiceKeepsOneEntryAndRemovingDropsIt) {
    overlay->AddIndicator(*target, 0);
    // The second add is ignored, not merged: the entry keeps style 0 from the first call.
    overlay->AddIndicator(*target, 2);
    ASSERT_EQ(overlay->indicators().size(), 1u);
    EXPECT_EQ(overlay->indicators()[0].style, 0);
    overlay->RemoveIndicator(*target);
    EXPECT_FALSE(overlay->HasIndicator(*target));
}

TEST_F(IndicatorFixture, ATargetSwitchedOffOrDestroyedLeavesTheList) {
    overlay->AddIndicator(*target, 0);
    target->SetActive(false);
    EXPECT_FALSE(overlay->HasIndicator(*target));
    overlay->AddIndicator(*target, 0);
    EXPECT_FALSE(overlay->HasIndicator(*target)) << "inactive targets are not marked";
    target->SetActive(true);
    overlay->AddIndicator(*target, 1);
    // The delay is 0.5 s and the loop runs 60 frames of 1/60 s, about one second, so the
    // destruction falls well inside it.
    eng.Destroy(target, 0.5f);
    for (int i = 0; i < 60; ++i) eng.RunFrame(1.0 / 60);
    EXPECT_TRUE(overlay->indicators().empty());
}

TEST_F(IndicatorFixture, AnOverlayDestroyedFirstIsForgottenByItsTargets) {
    overlay->AddIndicator(*target, 0);
    eng.Destroy(&overlay->gameObject());
    eng.RunFrame(1.0 / 60);
    auto& next = eng.CreateObject("Overlay2").AddComponent<engine::OffscreenIndicator>();
    next.AddIndicator(*target, 0);
    // Switching the target off must reach only the live overlay (the address sanitizer build
    // catches a call into the destroyed one).
    target->SetActive(false);
    EXPECT_TRUE(next.indicators().empty());
}

}  // namespace
