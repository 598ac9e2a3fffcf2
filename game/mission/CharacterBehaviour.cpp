/*
 * Chooses what a character's animator plays, either as a single calm posture or as a timed alert
 * script. Both go through Posture, which turns a style name into an ID with MovementOfCharacter
 * and hands it to SetCurrentMovement, which clears the old posture before setting the new one.
 * Start must fill the ID table before the first posture is set. Scripts are routines, so the
 * operations that set a new activity stop running routines first, or an old script would overwrite
 * the new posture at its next step.
 */
#include "game/mission/CharacterBehaviour.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace game {

AIRLIFT_REGISTER(CharacterBehaviour);

/// A posture family: its flag and its style-ID parameter.
struct PostureFamily {
    std::string flag;
    std::string id;
};

namespace {

const PostureFamily kStandFamily{"CanStand", "Stand_ID"};
const PostureFamily kWalkFamily{"CanWalk", "Walk_ID"};
const PostureFamily kRunFamily{"CanRun", "Run_ID"};
const PostureFamily kDeadFamily{"CanDead", "Death_ID"};
// No posture step here selects this family, but resetAll clears it when its flag is set.
const PostureFamily kShootFamily{"CanShoot", "Shoot_ID"};

// The style names, indexed by the enumeration values.
constexpr std::string_view kStandingNames[] = {"Talking_1",  "Talking_2", "Listening", "LookAround",
                                               "Claping",    "HandsUp",   "KneelDown", "HostageDown",
                                               "HostageGun", "Thinking",  "Cheering"};
constexpr std::string_view kWalkingNames[] = {"Walk", "WalkCarryBox", "WalkPhone", "WalkWithGun"};
constexpr std::string_view kRunningNames[] = {"RunNormal", "RunCarryBox", "RunWithGun", "RunHandBack"};
// The enumeration value is not the animator's ID: hit::HitFront is 2, which picks the name
// "HitFront" here, and kStyleIds maps that name to 0.
constexpr std::string_view kHitNames[] = {"HitLeft", "HitRight", "HitFront"};
constexpr std::string_view kDeathNames[] = {"DeadLeft", "DeadRight", "DeadBurst"};

// A value outside the table yields an empty view, which has no entry among the style IDs. A
// negative value is covered too, since it becomes a huge size_t.
template <class E, size_t N>
std::string_view NameOf(E value, const std::string_view (&names)[N]) {
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : std::string_view();
}

// Filled into MovementOfCharacter in this order.
constexpr std::pair<std::string_view, int> kStyleIds[] = {
    {"Claping", 6},     {"HandsUp", 2},    {"HostageDown", 4},  {"HostageGun", 5},     {"KneelDown", 3},
    {"Listening", 0},   {"LookAround", 1}, {"RunCarryBox", 0},  {"RunWithGun", 1},     {"RunHandBack", 2},
    {"Talking_1", 8},   {"Talking_2", 7},  {"Walk", 0},         {"WalkCarryBox", 1},   {"WalkPhone", 3},
    {"WalkWithGun", 2}, {"ShootOnce", 0},  {"ShootGrenade", 4}, {"ShootBurstLong", 3}, {"ShootAdditive", 1},
    {"ShootBurst", 2},  {"Thinking", 9},   {"DeadLeft", 0},     {"DeadRight", 1},      {"DeadBurst", 2},
    {"HitLeft", 1},     {"HitRight", 2},   {"HitFront", 0},     {"Cheering", 10}};

}  // namespace

void CharacterBehaviour::setupIDS() {
    // emplace leaves existing entries alone, so a repeated call changes nothing.
    for (const auto& [name, id] : kStyleIds) MovementOfCharacter.emplace(std::string(name), id);
}

// Returns the animator to no posture. SetCurrentMovement clears before it sets, so at most one
// family flag is expected to be on, and the search ends at the first one found. Trigger_ID is
// cleared in either case.
void CharacterBehaviour::resetAll() {
    if (!Anim) return;
    for (const PostureFamily* f : {&kStandFamily, &kWalkFamily, &kRunFamily, &kDeadFamily, &kShootFamily}) {
        if (!Anim->GetBool(f->flag)) continue;
        Anim->SetBool(f->flag, false);
        Anim->SetFloat(f->id, 0);
        break;
    }
    Anim->SetFloat("Trigger_ID", 0);
}

void CharacterBehaviour::SetCurrentMovement(const std::string& AnimName, bool boolOfAnim,
                                            const std::string& IDName, int ID) {
    // Must come before the new flag is set: when the family stays the same, as from "LookAround"
    // to "HandsUp", a later reset would clear the flag just set.
    resetAll();
    if (!Anim) return;
    Anim->SetBool(AnimName, boolOfAnim);
    Anim->SetFloat(IDName, static_cast<float>(ID));
}

// Leaves the posture flags as they are, so a hit is triggered on top of the current posture and
// does not replace it.
void CharacterBehaviour::setTrigger(const std::string& TriggerName, int ID) {
    if (!Anim) return;
    Anim->SetTrigger(TriggerName);
    Anim->SetFloat("Trigger_ID", static_cast<float>(ID));
}

// Example: the walk family with "WalkPhone" finds ID 3, so CanWalk becomes true and Walk_ID 3.
void CharacterBehaviour::Posture(const PostureFamily& f, std::string_view name) {
    // A name missing from the table ("RunNormal", "Hide") is not an error: flag false, ID 0.
    auto it = MovementOfCharacter.find(name);
    const bool found = it != MovementOfCharacter.end();
    SetCurrentMovement(f.flag, found, f.id, found ? it->second : 0);
}

void CharacterBehaviour::_Standing() {
    StopAllRoutines();
    Posture(kStandFamily, NameOf(Stand, kStandingNames));
}

// The default style "Walk" has ID 0 and still sets CanWalk to true; the flag, not the ID, tells
// whether a style was found.
void CharacterBehaviour::_Walking() {
    StopAllRoutines();
    Posture(kWalkFamily, NameOf(Walk, kWalkingNames));
}

void CharacterBehaviour::_Running() {
    StopAllRoutines();
    Posture(kRunFamily, NameOf(Run, kRunningNames));
}

void CharacterBehaviour::_RunAway() {
    _Running();
}

void CharacterBehaviour::StartCalmActivity() {
    switch (Initial_Activity) {
        case InitialActivity::Standing:
            _Standing();
            break;
        case InitialActivity::Walking:
            _Walking();
            break;
        case InitialActivity::Running:
            _Running();
            break;
        // These activities set no posture of their own. Both callers have run resetAll just
        // before, so no family flag is on at this point.
        case InitialActivity::Discussion:
        case InitialActivity::Walk_Discuss:
        case InitialActivity::Walk_Discus_Walk:
            break;
    }
}

void CharacterBehaviour::Start() {
    // Only an animator on this same object replaces Anim and fills the ID table. Without one the
    // table stays empty, so Posture finds no style for any name.
    if (auto* own = gameObject().GetComponent<engine::Animator>()) {
        Anim = own;
        setupIDS();
    } else {
        engine::Log().error("CharacterBehaviour on '{}' has no animator of its own", gameObject().name);
    }
    resetAll();
    Alert = false;
    StartCalmActivity();
}

void CharacterBehaviour::_BeEasy() {
    resetAll();
    Alert = false;
    StartCalmActivity();
}

// Each script starts only after the running routines are stopped, so a second alert plays it again
// from the first step and two scripts never compete for the animator.
void CharacterBehaviour::_Alerted() {
    Alert = true;
    switch (OnAlert_Activity) {
        case OnAlertActivity::None:
        case OnAlertActivity::Alert_Run_Hide_Run:
            break;
        case OnAlertActivity::Run_Away:
            // Needs no stop of its own, as _Running stops the routines itself.
            _Running();
            break;
        case OnAlertActivity::Alert_Run_Away:
            StopAllRoutines();
            StartRoutine(Alert_Run_Away());
            break;
        case OnAlertActivity::Alert_Handsup:
            StopAllRoutines();
            StartRoutine(Alert_Handsup());
            break;
        case OnAlertActivity::Alert_Handsup_Down:
            StopAllRoutines();
            StartRoutine(Alert_Handsup_Down_Up());
            break;
        case OnAlertActivity::Alert_Run_Hitting_Dead:
            StopAllRoutines();
            StartRoutine(Alert_Run_Hitting_Dead());
            break;
        case OnAlertActivity::Alert_HandsUp_Dead:
            StopAllRoutines();
            StartRoutine(Alert_Handsup_dead());
            break;
    }
}

void CharacterBehaviour::Update() {
    const engine::Input& in = engine().input();
    // A is tested first and wins when both keys go down in the same frame. Every character that
    // updates reads the same keys, so one press reaches all of them.
    if (in.GetKeyDown(engine::Key::A))
        _Alerted();
    else if (in.GetKeyDown(engine::Key::N))
        _BeEasy();
}

// Looks around for OA_standDelay, then runs in the chosen style. The routine ends there and the
// last posture stays until another operation changes it.
engine::Routine CharacterBehaviour::Alert_Run_Away() {
    Posture(kStandFamily, "LookAround");
    co_await engine::Seconds(OA_standDelay);
    Posture(kRunFamily, NameOf(Run, kRunningNames));
}

engine::Routine CharacterBehaviour::Alert_Handsup() {
    Posture(kStandFamily, "LookAround");
    co_await engine::Seconds(OA_standDelay);
    // Stays in the stand family: only Stand_ID changes in the end, from 1 to 2.
    Posture(kStandFamily, "HandsUp");
}

// The same delay separates all three steps. With OA_standDelay at 2 the character looks around at
// 0 s, raises its hands at 2 s and kneels at 4 s, where it stays.
engine::Routine CharacterBehaviour::Alert_Handsup_Down_Up() {
    Posture(kStandFamily, "LookAround");
    co_await engine::Seconds(OA_standDelay);
    Posture(kStandFamily, "HandsUp");
    co_await engine::Seconds(OA_standDelay);
    Posture(kStandFamily, "KneelDown");
}

engine::Routine CharacterBehaviour::Alert_Handsup_dead() {
    Posture(kStandFamily, "LookAround");
    co_await engine::Seconds(OA_standDelay);
    Posture(kStandFamily, "HandsUp");
    co_await engine::Seconds(OA_standDelay);
    // Changes family, so the reset inside SetCurrentMovement drops CanStand before CanDead is set.
    Posture(kDeadFamily, NameOf(Death, kDeathNames));
}

// With OA_standDelay 1.5 and OA_runDelay 3, the run starts at 1.5 s, the hit comes at 4.5 s and
// the death posture at 5.5 s.
engine::Routine CharacterBehaviour::Alert_Run_Hitting_Dead() {
    Posture(kStandFamily, "LookAround");
    co_await engine::Seconds(OA_standDelay);
    Posture(kRunFamily, NameOf(Run, kRunningNames));
    co_await engine::Seconds(OA_runDelay);
    // Looked up directly because a hit is a trigger and not a posture family. HitLeft gives 1; a
    // name that is not found gives 0, the same ID as HitFront.
    auto hitId = MovementOfCharacter.find(NameOf(Trigger, kHitNames));
    setTrigger("Trigger", hitId != MovementOfCharacter.end() ? hitId->second : 0);
    // A fixed second, not a designer value, passes before the death posture clears the run flag
    // and Trigger_ID.
    co_await engine::Seconds(1);
    Posture(kDeadFamily, NameOf(Death, kDeathNames));
}

engine::Routine CharacterBehaviour::Alert_Run_Hide_Run() {
    Posture(kStandFamily, "LookAround");
    co_await engine::Seconds(OA_standDelay);
    Posture(kRunFamily, NameOf(Run, kRunningNames));
    co_await engine::Seconds(OA_runDelay);
    Posture(kStandFamily, "Hide");
    co_await engine::Seconds(OA_standDelay);
    StartRoutine(Alert_Run_Hide_Run());
}

// MovementOfCharacter is not registered: it is built from kStyleIds by setupIDS. The private
// operations are listed too, which makes them reachable by name.
void CharacterBehaviour::Describe(engine::ClassBuilder<CharacterBehaviour>& c) {
    using engine::FieldKind;
    c.Field("Anim", &CharacterBehaviour::Anim)
        .Field("Alert", &CharacterBehaviour::Alert, FieldKind::State)
        .Field("TypeOfCharacter", &CharacterBehaviour::TypeOfCharacter)
        .Field("Initial_Activity", &CharacterBehaviour::Initial_Activity)
        .Field("OnAlert_Activity", &CharacterBehaviour::OnAlert_Activity)
        .Field("Stand", &CharacterBehaviour::Stand)
        .Field("Walk", &CharacterBehaviour::Walk)
        .Field("Run", &CharacterBehaviour::Run)
        .Field("Trigger", &CharacterBehaviour::Trigger)
        .Field("Death", &CharacterBehaviour::Death)
        .Field("OA_standDelay", &CharacterBehaviour::OA_standDelay)
        .Field("OA_runDelay", &CharacterBehaviour::OA_runDelay)
        .Field("walkSpeed", &CharacterBehaviour::walkSpeed)
        .Field("runSpeed", &CharacterBehaviour::runSpeed)
        .Field("runDelay", &CharacterBehaviour::runDelay)
        .Field("walkDelay", &CharacterBehaviour::walkDelay)
        .Field("standDelay", &CharacterBehaviour::standDelay)
        .Field("OA_walkDelay", &CharacterBehaviour::OA_walkDelay)
        .Op("_Standing", &CharacterBehaviour::_Standing)
        .Op("_Walking", &CharacterBehaviour::_Walking)
        .Op("_BeEasy", &CharacterBehaviour::_BeEasy)
        .Op("_Alerted", &CharacterBehaviour::_Alerted)
        .Op("setupIDS", &CharacterBehaviour::setupIDS)
        .Op("resetAll", &CharacterBehaviour::resetAll)
        .Op("SetCurrentMovement", &CharacterBehaviour::SetCurrentMovement)
        .Op("setTrigger", &CharacterBehaviour::setTrigger)
        .Op("_Running", &CharacterBehaviour::_Running)
        .Op("_RunAway", &CharacterBehaviour::_RunAway)
        .Op("walker", &CharacterBehaviour::walker)
        .Op("runner", &CharacterBehaviour::runner)
        .Op("stoper", &CharacterBehaviour::stoper);
}

}  // namespace game
