/*
 * Drives a tilted object with the spinning component through real engine frames and compares its
 * axes before and after. Fifty frames of 0.02 s at speed 90 make one second, so a quarter turn
 * about the object's own up axis, and a zero time scale must leave the rotation exactly as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/flight/RotateHeli.h"

namespace {

TEST(RotateHeli, SpinsAboutItsOwnTiltedVerticalAxisInGameTime) {
    engine::Engine eng;
    engine::GameObject& model = eng.CreateObject("Heli Model");
    model.transform().SetEulerAngles({0, 0, 30});  // leaning on the stand
    const engine::Vec3 up = model.transform().up();
    const engine::Vec3 forward = model.transform().forward();
    model.AddComponent<game::RotateHeli>().speed = 90;
    for (int i = 0; i < 50; ++i) eng.RunFrame(0.02);

    EXPECT_LT(glm::length(model.transform().up() - up), 1e-4);
    EXPECT_NEAR(glm::dot(model.transform().forward(), forward), 0, 1e-4);  // a quarter turn
    // The zero dot product above would also accept a quarter turn the other way; a cross product
    // along up fixes the direction.
    EXPECT_NEAR(glm::dot(glm::cross(forward, model.transform().forward()), up), 1, 1e-4);

    const engine::Quat held = model.transform().rotation();
    eng.time().timeScale = 0;
    for (int i = 0; i < 50; ++i) eng.RunFrame(0.02);
    EXPECT_EQ(model.transform().rotation(), held);
}

}  // namespace
