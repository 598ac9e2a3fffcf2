/*
 * Exercises a component that gives a car body one of several paints when it starts and switches
 * off its wheel tweens after a delay. Car() builds a body and two wheels and fills in the fields
 * before any frame, since the first frame is what starts the component.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/mission/CarColorChange.h"

namespace {

using namespace engine;

struct CarFixture : ::testing::Test {
    Engine eng;
    std::vector<MaterialPtr> paints = {MakeMaterial({1, 0, 0, 1}), MakeMaterial({0, 1, 0, 1}),
                                       MakeMaterial({0, 0, 1, 1})};

    game::CarColorChange& Car(float disableTime) {
        GameObject& car = eng.CreateObject("Car");
        auto& body = eng.CreateObject("Body", &car).AddComponent<MeshRenderer>();
        auto& paint = car.AddComponent<game::CarColorChange>();
        paint.CarColorList = paints;
        paint.bodyMesh = &body;
        paint.DisableTime = disableTime;
        for (const char* w : {"WheelFront", "WheelBack"}) {
            // A looping half-second turn does not end by itself, so a stopped wheel means the
            // component disabled it.
            auto& spin = eng.CreateObject(w, &car).AddComponent<TweenRotation>();
            spin.to = {360, 0, 0};
            spin.duration = 0.5f;
            spin.style = TweenStyle::Loop;
            paint.tweenRotaionList.push_back(&spin);
        }
        return paint;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.RunFrame(0.1);
    }
};

TEST_F(CarFixture, EachCarTakesOneOfThePaintsAndAllPaintsGetUsed) {
    // A fixed seed makes the 30 picks repeatable, so the check that all three paints occur cannot
    // pass one run and fail the next.
    GameRandom().Seed(7);
    std::vector<game::CarColorChange*> cars;
    for (int i = 0; i < 30; ++i) cars.push_back(&Car(1));
    Frames(1);
    std::set<const Material*> used;
    for (auto* c : cars) {
        // Compared by pointer: the body takes the listed material itself, not a copy.
        const Material* m = c->bodyMesh->material.get();
        EXPECT_TRUE(m == paints[0].get() || m == paints[1].get() || m == paints[2].get());
        used.insert(m);
    }
    EXPECT_EQ(used.size(), paints.size());
}

TEST_F(CarFixture, WheelsStopSpinningAfterDisableTime) {
    auto& car = Car(2);
    Frames(1);  // starts: the stop is due 2 s from here
    // At 0.1 s a frame, 19 frames make 1.9 s and the twentieth reaches the 2 s limit.
    Frames(19);
    EXPECT_TRUE(car.tweenRotaionList[0]->enabled());
    EXPECT_TRUE(car.tweenRotaionList[1]->enabled());
    Frames(1);
    EXPECT_FALSE(car.tweenRotaionList[0]->enabled());
    EXPECT_FALSE(car.tweenRotaionList[1]->enabled());
    const Quat held = car.tweenRotaionList[0]->transform().localRotation();
    Frames(5);
    EXPECT_EQ(car.tweenRotaionList[0]->transform().localRotation(), held);
}

}  // namespace
