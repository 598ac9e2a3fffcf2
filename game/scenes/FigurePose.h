#pragma once
// Poses a person built by models::Person from what its animator plays: the state (stand, walk, run,
// shoot, dead, hit, call; the landing soldiers' get-out and march) and, for the calm families, the
// style number CharacterBehaviour writes ("Stand_ID", "Walk_ID", "Run_ID"). It only turns the limbs
// and the figure inside the person's object, never the object itself, so nothing that moves people
// or counts on where they stand sees it. The animator is the person's own or its group's; without
// one the person idles.
//
// Per frame: one state read, up to three parameter reads by index, six joint rotations; the state
// and parameter names are resolved once per controller.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace game {

class FigurePose : public engine::Behaviour<FigurePose> {
    AIRLIFT_CLASS(FigurePose)
  public:
    /// The joints, set by the builder: the figure (feet pivot), the torso, the head, the hips and the
    /// shoulders (each limb hangs from its joint along -Y).
    engine::GameObject* figure = nullptr;
    engine::GameObject* head = nullptr;
    engine::GameObject* hipL = nullptr;
    engine::GameObject* hipR = nullptr;
    engine::GameObject* shoulderL = nullptr;
    engine::GameObject* shoulderR = nullptr;
    /// Seconds added to the clock, so a crowd does not swing in step.
    float phase = 0;

    enum class Pose { Idle, Walk, Run, Shoot, Dead, Hit, Call, GetOut, March };

    void Start() override;
    void LateUpdate() override;

    /// The pose this frame shows (for tests and the driver).
    Pose pose() const { return pose_; }

    static void Describe(engine::ClassBuilder<FigurePose>& c);

  private:
    /// Joint angles, degrees: X swings a limb forward (negative) or back, Z raises an arm sideways.
    struct Angles {
        float drop = 0, lie = 0, lean = 0, headYaw = 0, headPitch = 0;
        float hipL = 0, hipR = 0;
        float armLx = 0, armRx = 0, armLz = 0, armRz = 0;
    };
    void Resolve();
    Angles Stand(int style, float t) const;
    Angles Moving(bool run, int style, float t) const;
    void Apply(const Angles& a);

    engine::Animator* animator_ = nullptr;
    const engine::AnimatorController* resolved_ = nullptr;
    std::vector<Pose> poseOfState_;
    int standId_ = -1, walkId_ = -1, runId_ = -1;
    Pose pose_ = Pose::Idle;
    float clock_ = 0;
};

}  // namespace game
