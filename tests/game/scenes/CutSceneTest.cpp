// The opening cut-scene's shots, as the camera frames them: each looks at its set across open air,
// with no building of the base right in front of the lens.
#include "game/scenes/CutScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "apps/common/HeadlessGame.h"
#include "engine/core/RunState.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Names.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"

namespace {

using engine::Vec3;

/// Distance along the ray (direction of unit length) to the box a renderer draws, or infinity.
float HitDistance(const engine::MeshRenderer& box, const Vec3& origin, const Vec3& direction) {
    const engine::Transform& t = box.transform();
    const Vec3 o = t.InverseTransformPoint(origin);
    const Vec3 d = t.InverseTransformPoint(origin + direction) - o;
    const Vec3 half = box.mesh.size * 0.5f;
    float near = 0, far = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (std::abs(o[axis]) > half[axis]) return far;
            continue;
        }
        float a = (-half[axis] - o[axis]) / d[axis], b = (half[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        near = std::max(near, a);
        far = std::min(far, b);
        if (near > far) return std::numeric_limits<float>::infinity();
    }
    return near;
}

TEST(CutSceneShots, NoBuildingOfTheBaseFillsAShot) {
    app::HeadlessGame game;
    engine::RunState::ResetAll();
    engine::Engine& eng = game.engine();
    eng.prefs().SetInt(game::keys::VideoPlayCounter, 0);
    game::UIController::SelectedMissionMode = 1;
    game::UIController::SelectedLevel = 1;
    game.Load("GamePlay");

    // The base's buildings, roofs and doors, and the hangar (not its fence or the tracks on the ground).
    std::vector<engine::MeshRenderer*> walls;
    for (const char* root : {"BaseDressing", "Hangar"}) {
        engine::GameObject* obj = eng.FindIncludingInactive(root);
        ASSERT_NE(obj, nullptr) << root;
        std::vector<engine::MeshRenderer*> found;
        obj->GetComponentsInChildren(found, true);
        for (engine::MeshRenderer* r : found)
            if (r->mesh.kind == engine::MeshKind::Box && r->gameObject().name.rfind("Fence", 0) != 0 &&
                r->gameObject().name != "Track")
                walls.push_back(r);
    }
    ASSERT_GT(walls.size(), 4u);

    // A grid of rays across each shot's 16:9 frame; a wall nearer than this in a ray's way hides the set.
    constexpr float kNear = 8;
    constexpr int kColumns = 16, kRows = 9;
    for (std::string_view name : game::names::shots::All) {
        SCOPED_TRACE(std::string(name));
        engine::GameObject* shot = eng.FindIncludingInactive(name);
        ASSERT_NE(shot, nullptr);
        const auto* camera = shot->GetComponent<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        const engine::Mat4 unproject =
            glm::inverse(camera->ProjectionMatrix(16.f / 9) * camera->ViewMatrix());
        int blocked = 0;
        for (int i = 0; i < kColumns; ++i)
            for (int j = 0; j < kRows; ++j) {
                const float x = (static_cast<float>(i) + 0.5f) / kColumns * 2 - 1;
                const float y = (static_cast<float>(j) + 0.5f) / kRows * 2 - 1;
                const engine::Vec4 a = unproject * engine::Vec4(x, y, -1, 1);
                const engine::Vec4 b = unproject * engine::Vec4(x, y, 1, 1);
                const Vec3 from = Vec3(a) / a.w;
                const Vec3 direction = glm::normalize(Vec3(b) / b.w - from);
                float nearest = std::numeric_limits<float>::infinity();
                for (const engine::MeshRenderer* wall : walls)
                    nearest = std::min(nearest, HitDistance(*wall, from, direction));
                if (nearest < kNear) ++blocked;
            }
        EXPECT_LT(blocked, kColumns * kRows / 10)
            << "of " << kColumns * kRows << " rays meet a wall within " << kNear << " m";
    }
}

}  // namespace
