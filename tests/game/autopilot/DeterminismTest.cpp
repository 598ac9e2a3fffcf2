// One mission's end state, pinned. The autopilot flies mode 1 level 1 from a fresh store with the
// default seed; the hash covers the mission's outcome and the helicopter's final pose bit for bit.
// A change of compiler, maths library or physics library that moves the trajectory fails here
// instead of passing silently. When a change moves it on purpose, say why and pin the new value.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "apps/common/HeadlessGame.h"
#include "apps/common/RunnerJson.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/autopilot/Mission.h"
#include "game/flight/HelicopterController.h"
#include "game/scenes/GamePlayData.h"
#include "tests/NodeSkip.h"

namespace {

class Fnv1a {
  public:
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 0x100000001b3ULL;
    }
    uint64_t value() const { return hash_; }

  private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

constexpr uint64_t kPinnedHash = 11869421205016192898ULL;

TEST(Determinism, FirstMissionEndsInThePinnedState) {
    AIRLIFT_SKIP_UNDER_NODE(
        "the pinned state is native's: the browser's sinf, cosf, atan2f and acosf round differently");
    app::HeadlessGame headless;
    const game::MissionResult r =
        game::PlayMission(headless.engine(), game::GamePlayData::Shared().levels, {1, 1, -1});
    ASSERT_TRUE(r.won) << app::MissionJson(r);
    auto* heli = headless.engine().FindObjectOfType<game::HelicopterController>();
    ASSERT_NE(heli, nullptr);
    const engine::Transform& t = heli->transform();
    Fnv1a h;
    h.Add(r.gameSeconds);
    for (int v : {r.rings, r.stars, r.gates, r.cash, r.xp}) h.Add(v);
    const engine::Vec3 p = t.position();
    const engine::Quat q = t.rotation();
    for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) h.Add(f);
    EXPECT_EQ(h.value(), kPinnedHash)
        << "end state: " << app::MissionJson(r) << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
}

}  // namespace
