#pragma once
// The autopilot: plays the active mission as a player holding the on-screen buttons would. It skips
// the opening cut-scene, picks the buttons scheme in the first-run chooser, then flies each task in
// turn: into a parking zone until its bar fills, through a lifter, refuelling or service ring and
// holds there until the task timer ends, onto a landing circle; it waits out the scripted views,
// flies to the destination when it appears, and picks up rings, stars and checkpoint gates on the
// way while the countdown has time to spare. Hurdles are flown over when low and around otherwise.
//
// It reads the mission only as the player could see it (which task is on, whether the helicopter is
// held, the countdown) and acts only through the flight model's six input flags and the HUD buttons.
#include <vector>

#include "engine/core/Object.h"
#include "game/autopilot/FlightControl.h"
#include "game/autopilot/RoutePlanner.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Checkpoint;
class FollowTargetCamera;
class HelicopterController;
class Level;
class PlayerController;
class Task_1;
class TestAdOverlay;

/// Rings, stars and checkpoint gates, counted.
struct PickupCounts {
    int rings = 0, stars = 0, gates = 0;
};

class Pilot : public engine::Behaviour<Pilot> {
    AIRLIFT_CLASS(Pilot)
  public:
    /// Height of the legs between zones: over the low walls, under the towers.
    static constexpr float kCruiseHeight = 15;

    /// The pickups the pilot found in the level (by their tags and components).
    PickupCounts Sighted() const { return Count(false); }
    /// The pickups the pilot planned into its route and flew through.
    PickupCounts FlownThrough() const { return Count(true); }

    void Start() override;
    void Update() override;

    static void Describe(engine::ClassBuilder<Pilot>& c);

  private:
    enum class Zone { Park, Board, Ring, Circle };
    struct TaskPlan {
        engine::GameObject* task = nullptr;
        Zone zone = Zone::Ring;
        engine::Vec3 target{0};
    };
    enum class PickupKind { Ring, Star, Gate };
    struct Pickup {
        PickupKind kind = PickupKind::Ring;
        engine::Vec3 at{0};
        engine::Vec3 facing{0, 0, 1};
        Checkpoint* gate = nullptr;  // gates are switched off, never removed
        bool done = false;
    };
    struct Waypoint {
        engine::Vec3 at{0};
        float speed = 0;  // when reaching it
        int pickup = -1;  // index into pickups_, or -1
    };
    /// What the pilot is after; a change of it plans a new route.
    struct Intent {
        engine::Vec3 target{0};
        bool hover = false;
        int key = -2;
        /// Come to a stop above the zone and go down into it level: a ring grazed at its edge lets
        /// the tilting helicopter slip out of it again while held.
        bool fromAbove = false;
        bool operator!=(const Intent& o) const { return key != o.key || hover != o.hover; }
    };

    void ReadLevel();
    bool HandleScreens();
    void AnswerTakeOffHint();
    Intent Decide();
    void Replan(const Intent& intent);
    void InsertPickups(const engine::Vec3& from);
    void Follow();
    float SpareSeconds(float extraMetres) const;
    int ActiveTask() const;
    PickupCounts Count(bool doneOnly) const;

    HelicopterController* flight_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
    PlayerController* player_ = nullptr;
    Level* level_ = nullptr;
    Task_1* cutScene_ = nullptr;
    FollowTargetCamera* tutorial_ = nullptr;
    /// The ads' own overlay (it outlives the mission); a full-screen ad on it covers the controls.
    const TestAdOverlay* ads_ = nullptr;
    FlightControl control_;
    RoutePlanner planner_;
    std::vector<TaskPlan> tasks_;
    std::vector<Pickup> pickups_;
    std::vector<Waypoint> route_;
    std::vector<engine::Vec3> scratch_;
    size_t next_ = 0;
    engine::Vec3 legStart_{0};
    double nextCheck_ = 0;
    Intent intent_;
    engine::Vec3 holdPoint_{0};
    /// Task whose zone held the helicopter (its ring is gone; hover until the task changes).
    int heldTask_ = -1;
    bool parked_ = false;
    bool choiceTried_ = false;
    bool schemeChecked_ = false;
    bool hintAnswered_ = false;
};

}  // namespace game
