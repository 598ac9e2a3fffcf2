/*
 * Checks that StickersTexturesChange puts the chosen entry of matList on every renderer in
 * stickersList, and that a bad index leaves the renderers as they were.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/mission/Stickers.h"

namespace {

using namespace engine;

TEST(Stickers, TakeTheChosenMaterialAndIgnoreAnIndexOutOfRange) {
    Engine eng;
    const std::vector<MaterialPtr> paints = {MakeMaterial({1, 0, 0, 1}), MakeMaterial({0, 1, 0, 1}),
                                             MakeMaterial({0, 0, 1, 1})};
    GameObject& truck = eng.CreateObject("Truck");
    auto& s = truck.AddComponent<game::Stickers>();
    for (const char* side : {"Left", "Right"})
        s.stickersList.push_back(&eng.CreateObject(side, &truck).AddComponent<MeshRenderer>());
    s.matList = paints;
    s.StickersTexturesChange(2);
    for (auto* r : s.stickersList) EXPECT_EQ(r->material, paints[2]);
    // With three paints the valid indices are 0 to 2, so 3 and -1 are the nearest misses on either
    // side.
    s.StickersTexturesChange(3);
    s.StickersTexturesChange(-1);
    for (auto* r : s.stickersList) EXPECT_EQ(r->material, paints[2]);
}

}  // namespace
