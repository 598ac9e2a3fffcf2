/*
 * Computes a figure's joint angles every frame from the state its animator is in. Start finds the
 * animator, and Resolve turns the controller's state names into a table of poses indexed by state.
 * LateUpdate looks the current state up in that table, fills a fresh set of angles through Stand,
 * Moving or fixed numbers, and hands it to Apply. The angles start at zero each frame, so nothing
 * of one pose lingers in the next.
 */
#include "game/scenes/FigurePose.h"

#include <cmath>
#include <string_view>

namespace game {

namespace {

// Style numbers as CharacterBehaviour's table gives them to the animator.
enum StandStyle {
    kListening = 0,
    kLookAround = 1,
    kHandsUp = 2,
    kKneelDown = 3,
    kHostageDown = 4,
    kHostageGun = 5,
    kClaping = 6,
    kTalking2 = 7,
    kTalking1 = 8,
    kThinking = 9,
    kCheering = 10
};
// The walk and run numbers do not line up: carrying a box is 1 when walking but 0 when running. A
// style therefore means something only together with its family.
enum WalkStyle { kWalk = 0, kWalkCarryBox = 1, kWalkWithGun = 2, kWalkPhone = 3 };
enum RunStyle { kRunCarryBox = 0, kRunWithGun = 1, kRunHandBack = 2 };

constexpr float kTwoPi = 6.2831853f;
/// Steps per second: the walk and run clips' lengths (1 s, 0.7 s) are one stride each.
constexpr float kWalkHz = 1, kRunHz = 1 / 0.7f;

// Swings between -1 and 1, completing hz cycles a second; at 0.25 a full swing takes four seconds.
float Wave(float t, float hz) {
    return std::sin(kTwoPi * hz * t);
}

// Sets the joint's whole local rotation rather than adding to it; a joint the builder left null is
// skipped.
void Turn(engine::GameObject* joint, float x, float y, float z) {
    if (joint) joint->transform().SetLocalEulerAngles(engine::Vec3(x, y, z));
}

// The match is exact, and any other state name stands as Idle.
FigurePose::Pose PoseNamed(std::string_view name) {
    using P = FigurePose::Pose;
    if (name == "Walk") return P::Walk;
    if (name == "Run") return P::Run;
    if (name == "Shoot") return P::Shoot;
    if (name == "Dead") return P::Dead;
    if (name == "Hit") return P::Hit;
    if (name == "Call") return P::Call;
    if (name == "GetOut") return P::GetOut;
    if (name == "March") return P::March;
    return P::Idle;
}

// A negative index, meaning the parameter was not resolved, reads as style 0. Rounding matters
// because the animator holds floats: 2.9999 gives 3, where a plain cast would give 2.
int Style(const engine::Animator& a, int index) {
    return index < 0 ? 0 : static_cast<int>(std::lround(a.FloatAt(index)));
}

}  // namespace

void FigurePose::Start() {
    // A person's own animator, else its group's (the landing soldiers march as one).
    for (engine::Transform* t = &transform(); t && !animator_; t = t->parent())
        animator_ = t->gameObject().GetComponent<engine::Animator>();
    // The climb may end without an animator; Resolve then leaves the table empty and the person
    // idles.
    Resolve();
}

// Rebuilds all that depends on the controller. The old table and indices are cleared before the
// early return, so none of them outlives the controller it came from.
void FigurePose::Resolve() {
    // Remembered even when null, so LateUpdate calls Resolve again only once the controller really
    // changes.
    resolved_ = animator_ ? animator_->controller() : nullptr;
    poseOfState_.clear();
    standId_ = walkId_ = runId_ = -1;
    if (!resolved_) return;
    // Pushed in the controller's own order, so a state's index is also its place in the table.
    for (const engine::AnimState& s : resolved_->states) poseOfState_.push_back(PoseNamed(s.name));
    standId_ = resolved_->ParameterIndex("Stand_ID");
    walkId_ = resolved_->ParameterIndex("Walk_ID");
    runId_ = resolved_->ParameterIndex("Run_ID");
}

// Sets the resting arms first; each style then overwrites only the angles it changes, so untouched
// arms keep swaying.
FigurePose::Angles FigurePose::Stand(int style, float t) const {
    Angles a;
    // Breathing: the arms sway a little at rest.
    a.armLx = a.armRx = 3 * Wave(t, 0.4f);
    // The sides mirror each other: a negative Z lifts the left arm outwards, a positive one the
    // right.
    a.armLz = -6;
    a.armRz = 6;
    switch (style) {
        case kLookAround:
            a.headYaw = 45 * Wave(t, 0.25f);
            break;
        case kHandsUp:
            a.armLz = -165;
            a.armRz = 165;
            break;
        case kHostageDown:
            // Raises the arms, then falls through to share the kneeling legs.
            a.armLz = -150;
            a.armRz = 150;
            [[fallthrough]];
        case kKneelDown:
            // On both knees: the hips come down and the legs fold back to the ground.
            a.drop = 0.4f;
            a.hipL = a.hipR = 56;
            break;
        case kHostageGun:
            a.armLx = a.armRx = -80;
            a.armLz = 12;
            a.armRz = -12;
            break;
        case kClaping:
            a.armLx = a.armRx = -70;
            // Swings between 4 and 32 degrees; the right arm takes the exact negative, so both
            // hands close and open together.
            a.armLz = 18 + 14 * Wave(t, 2.5f);
            a.armRz = -a.armLz;
            break;
        case kTalking1:
        case kTalking2:
            a.armRx = -45 + 20 * Wave(t, 1.2f);
            a.headYaw = 8 * Wave(t, 0.5f);
            break;
        case kThinking:
            a.armRx = -130;
            a.armRz = -20;
            a.headPitch = 12;
            break;
        case kCheering:
            a.armLz = -150 - 20 * Wave(t, 2);
            a.armRz = 150 + 20 * Wave(t, 2);
            break;
        // Shares its branch with unknown style numbers, so an unexpected value still gives a plain
        // standing pose.
        case kListening:
        default:
            a.headPitch = 6;
            break;
    }
    return a;
}

// Legs swing against each other, and each arm against the leg on its own side. Running with s at
// 1, the left leg is 45 degrees back and the left arm 50 degrees forward, with the right side
// reversed.
FigurePose::Angles FigurePose::Moving(bool run, int style, float t) const {
    Angles a;
    const float s = Wave(t, run ? kRunHz : kWalkHz);
    const float leg = run ? 45.f : 28.f, arm = run ? 50.f : 25.f;
    a.hipL = leg * s;
    a.hipR = -leg * s;
    a.armLx = -arm * s;
    a.armRx = arm * s;
    a.armLz = -6;
    a.armRz = 6;
    a.lean = run ? 14.f : 3.f;
    // The family is chosen before the style is compared, because the same number names different
    // styles in the two enums.
    const bool carry = run ? style == kRunCarryBox : style == kWalkCarryBox;
    const bool gun = run ? style == kRunWithGun : style == kWalkWithGun;
    if (carry || gun) {
        // Replaces the arm swing computed above with a fixed hold, while the legs keep striding.
        a.armLx = a.armRx = carry ? -75.f : -60.f;
        a.armLz = carry ? 8.f : 15.f;
        a.armRz = carry ? -8.f : -15.f;
    } else if (!run && style == kWalkPhone) {
        a.armRx = -150;
        a.armRz = -25;
    } else if (run && style == kRunHandBack) {
        a.armLx = a.armRx = 40;
    }
    return a;
}

void FigurePose::LateUpdate() {
    clock_ += engine().time().deltaTime;
    const float t = clock_ + phase;
    // The table and parameter indices belong to one controller, so a swapped one must be resolved
    // before its state index is used.
    if (animator_ && animator_->controller() != resolved_) Resolve();
    const int state = animator_ ? animator_->currentState() : -1;
    // The range check covers a missing animator, an empty table and a state the table does not
    // hold.
    pose_ = state >= 0 && state < static_cast<int>(poseOfState_.size())
                ? poseOfState_[static_cast<size_t>(state)]
                : Pose::Idle;
    Angles a;
    switch (pose_) {
        case Pose::Idle:
            a = Stand(animator_ ? Style(*animator_, standId_) : kListening, t);
            break;
        case Pose::Walk:
            // The animator needs no null check here or in Run: without one the state is -1 and the
            // pose is always Idle.
            a = Moving(false, Style(*animator_, walkId_), t);
            break;
        case Pose::March:
            a = Moving(false, kWalk, t);
            // Widens the walk's arm swing from 25 to 40 degrees.
            a.armLx *= 1.6f;
            a.armRx *= 1.6f;
            a.lean = 0;
            break;
        case Pose::Run:
            a = Moving(true, Style(*animator_, runId_), t);
            break;
        case Pose::Shoot:
            a.armLx = a.armRx = -85;
            a.armLz = 10;
            a.armRz = -10;
            a.hipL = -15;
            a.hipR = 10;
            break;
        case Pose::Dead:
            a.lie = -90;
            // A negative drop raises the figure, here by 0.15, as it lies down.
            a.drop = -0.15f;
            a.armLz = -70;
            a.armRz = 40;
            a.hipL = -8;
            break;
        case Pose::Hit:
            a.lean = -25;
            a.armLz = -50;
            a.armRz = 50;
            break;
        case Pose::Call:
            a.armRx = -150;
            a.armRz = -25;
            a.armLx = 3 * Wave(t, 0.4f);
            break;
        case Pose::GetOut:
            a.drop = 0.3f;
            a.hipL = a.hipR = -45;
            a.lean = 20;
            a.armLx = a.armRx = -30;
            break;
    }
    Apply(a);
}

void FigurePose::Apply(const Angles& a) {
    if (figure) {
        // Lying down turns the figure about its feet; a drop lowers it (kneeling, crouching).
        figure->transform().SetLocalPosition(engine::Vec3(0, -a.drop, 0));
        // Lying and leaning turn about the same X axis, so they simply add up.
        figure->transform().SetLocalEulerAngles(engine::Vec3(a.lie + a.lean, 0, 0));
    }
    Turn(head, a.headPitch, a.headYaw, 0);
    Turn(hipL, a.hipL, 0, 0);
    Turn(hipR, a.hipR, 0, 0);
    Turn(shoulderL, a.armLx, 0, a.armLz);
    Turn(shoulderR, a.armRx, 0, a.armRz);
}

// Lists only what the builder sets; the animator, the table and the indices are found again by
// Start and Resolve.
void FigurePose::Describe(engine::ClassBuilder<FigurePose>& c) {
    c.Field("figure", &FigurePose::figure)
        .Field("head", &FigurePose::head)
        .Field("hipL", &FigurePose::hipL)
        .Field("hipR", &FigurePose::hipR)
        .Field("shoulderL", &FigurePose::shoulderL)
        .Field("shoulderR", &FigurePose::shoulderR)
        .Field("phase", &FigurePose::phase);
}

AIRLIFT_REGISTER(FigurePose);

}  // namespace game
