#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/path/PathFollower.h"

namespace {

using namespace engine;

struct PathFixture : ::testing::Test {
    Engine eng;
    GameObject* car = nullptr;
    PathFollower* mover = nullptr;

    void SetUp() override {
        car = &eng.CreateObject("Car");
        mover = &car->AddComponent<PathFollower>();
        mover->speed = 10;
        for (Vec3 p : {Vec3(10, 0, 0), Vec3(10, 0, 10), Vec3(0, 0, 10)}) {
            GameObject& wp = eng.CreateObject("Waypoint");
            wp.transform().SetPosition(p);
            mover->waypoints.push_back(&wp);
        }
        eng.RunFrame(0);  // starts the mover without moving it
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) eng.RunFrame(0.1);
    }
    Vec3 pos() const { return car->transform().position(); }
};

TEST_F(PathFixture, DrivesAtItsSpeedAroundCornersAndFacesTheRoad) {
    Run(1.5);  // 15 units: round the first corner, 5 along the second leg
    EXPECT_NEAR(pos().x, 10, 1e-3);
    EXPECT_NEAR(pos().z, 5, 1e-3);
    EXPECT_EQ(mover->targetIndex, 1);
    const Vec3 fwd = car->transform().forward();
    EXPECT_NEAR(fwd.z, 1, 1e-3) << "faces +Z on the second leg";
}

TEST_F(PathFixture, FacesTheRoadAgainAfterOtherCodeOrItsParentTurnsIt) {
    // Mid-leg along X, where the heading stays the same from frame to frame; the road turns over
    // about that same line, so only the car's turn under it shows the change.
    GameObject& road = eng.CreateObject("Road");
    car->transform().SetParent(&road.transform());
    Run(0.3);
    struct Case {
        const char* what;
        std::function<void()> turn;
    };
    const Case cases[] = {
        {"the car turned",
         [&] {
             car->transform().SetLocalRotation(QuatFromEuler({0, -70, 0}));
         }},
        {"the road turned over",
         [&] {
             road.transform().SetLocalRotation(QuatFromEuler({180, 0, 0}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.turn();
        Run(0.1);
        EXPECT_NEAR(car->transform().forward().x, 1, 1e-4);
        EXPECT_NEAR(car->transform().up().y, 1, 1e-4);
    }
}

TEST_F(PathFixture, LoopsBackToTheFirstWaypointOrStopsAtTheLast) {
    Run(4);  // 10 + 10 + 10 to the last waypoint, then 10 of the 14.1 back to the first
    EXPECT_EQ(mover->targetIndex, 0);
    EXPECT_FALSE(mover->finished);

    mover->loop = false;
    mover->targetIndex = 2;
    Run(3);
    EXPECT_TRUE(mover->finished);
    EXPECT_NEAR(glm::length(pos() - Vec3(0, 0, 10)), 0, 1e-3);
}

TEST_F(PathFixture, PauseHoldsItInPlaceAndResumeCarriesOn) {
    Run(0.5);
    mover->Pause();
    const Vec3 held = pos();
    Run(2);
    EXPECT_EQ(pos(), held);
    mover->Resume();
    Run(0.5);
    EXPECT_NEAR(pos().x, 10, 1e-3);
    EXPECT_NEAR(pos().z, 0, 1e-3);
}

TEST_F(PathFixture, WaypointsThatAllCoincideDoNotHangTheFrame) {
    for (GameObject* wp : mover->waypoints) wp->transform().SetPosition({0, 0, 0});
    Run(1);
    EXPECT_EQ(pos(), Vec3(0, 0, 0));
}

}  // namespace
