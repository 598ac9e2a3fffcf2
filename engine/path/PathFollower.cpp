/*
 * Spends each frame's travel distance leg by leg, so passing a waypoint loses no movement. Update
 * reads waypoint positions as it goes, writes the final position once, and hands the last
 * direction travelled to Face. Face keeps the inputs and result of its last turn and skips the
 * work while they still hold.
 */
#include "engine/path/PathFollower.h"

#include "engine/core/Engine.h"

namespace engine {

AIRLIFT_REGISTER(PathFollower);

void PathFollower::Update() {
    const int count = static_cast<int>(waypoints.size());
    if (paused || finished || count == 0) return;
    // targetIndex is public and the list can shrink, so an index out of range starts over at 0.
    if (targetIndex < 0 || targetIndex >= count) targetIndex = 0;
    Transform& tr = transform();
    Vec3 pos = tr.position();
    float remaining = speed * engine().time().deltaTime;
    Vec3 heading{0};
    // Bounded: a path whose waypoints all coincide must not spin here forever.
    for (int reached = 0; remaining > 0 && reached <= count; ++reached) {
        GameObject* wp = waypoints[static_cast<size_t>(targetIndex)];
        // A null or destroyed waypoint counts as lying at pos: its distance is 0, so it is passed
        // at no cost and heading stays as it was.
        const Vec3 target = wp && !wp->destroyed() ? wp->transform().position() : pos;
        const Vec3 d = target - pos;
        const float dist = glm::length(d);
        if (dist > remaining) {
            heading = d / dist;
            pos += heading * remaining;
            break;
        }
        if (dist > 0) heading = d / dist;
        pos = target;
        // At speed 5 a 0.1 s frame has 0.5 to spend; a waypoint 0.2 ahead leaves 0.3 for the next
        // leg.
        remaining -= dist;
        if (targetIndex + 1 < count) {
            ++targetIndex;
        } else if (loop) {
            targetIndex = 0;
        } else {
            finished = true;
            break;
        }
    }
    tr.SetPosition(pos);
    if (orientToPath && glm::length(heading) > 0) Face(tr, heading);
}

void PathFollower::Face(Transform& tr, const Vec3& heading) {
    // Along a straight leg the heading comes out the same, bit for bit, most frames: then so would the
    // turn, unless the parent turned or something else turned the object meanwhile.
    const Transform* parent = tr.parent();
    const Quat under = parent ? parent->rotation() : Quat(1, 0, 0, 0);
    if (SameBits(heading, facedHeading_) && SameBits(under, facedUnder_) &&
        SameBits(tr.localRotation(), faced_))
        return;
    tr.SetRotation(LookRotation(heading));
    facedHeading_ = heading;
    facedUnder_ = under;
    // Read back after SetRotation, so the next comparison is with the local turn the transform
    // really holds.
    faced_ = tr.localRotation();
}

void PathFollower::Describe(ClassBuilder<PathFollower>& c) {
    c.Field("waypoints", &PathFollower::waypoints)
        .Field("speed", &PathFollower::speed)
        .Field("loop", &PathFollower::loop)
        .Field("orientToPath", &PathFollower::orientToPath)
        .Field("targetIndex", &PathFollower::targetIndex, FieldKind::State)
        .Field("paused", &PathFollower::paused, FieldKind::State)
        .Field("finished", &PathFollower::finished, FieldKind::State)
        .Op("Pause", &PathFollower::Pause)
        .Op("Resume", &PathFollower::Resume);
}

}  // namespace engine
