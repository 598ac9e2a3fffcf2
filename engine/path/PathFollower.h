#pragma once
// Moves its object along a chain of waypoint objects at a steady speed (traffic on the roads).
// Pause holds it where it is; Resume carries on toward the same waypoint.
#include "engine/core/Object.h"

namespace engine {

class PathFollower : public Behaviour<PathFollower> {
    AIRLIFT_CLASS(PathFollower)
  public:
    /// Waypoints in driving order; their world positions are read as the object moves.
    ObjectList waypoints;
    /// Units per game second.
    float speed = 5;
    /// After the last waypoint drive on to the first; otherwise stop at the last.
    bool loop = true;
    /// Turn the object to face along the segment it drives.
    bool orientToPath = true;

    /// Index of the waypoint being driven to.
    int targetIndex = 0;
    bool paused = false;
    /// Reached the last waypoint of a path that does not loop.
    bool finished = false;

    void Pause() { paused = true; }
    void Resume() { paused = false; }
    bool isPaused() const { return paused; }

    void Update() override;

    static void Describe(ClassBuilder<PathFollower>& c);

  private:
    void Face(Transform& tr, const Vec3& heading);
    // The heading last faced, under which turn of the parent, and the local turn it gave.
    Vec3 facedHeading_{NAN};
    Quat facedUnder_{1, 0, 0, 0};
    Quat faced_{1, 0, 0, 0};
};

}  // namespace engine
