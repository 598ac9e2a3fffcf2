// The script commands and checks about objects in the world: where they stand and face, how far
// apart they are, what their animators and sound sources are doing.
#include <fmt/format.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/script/ScriptRunner.h"

namespace engine::script {

namespace {

// == on a rotation allows this many degrees, for the float round trip through Euler angles.
constexpr double kRotationTolerance = 0.01;

/// Euler degrees to four decimals, without the "-0" of a float's rounding.
std::string Degrees(const Vec3& v) {
    // Adding 0.0 turns a negative zero into a positive one: -0.00001 scales to -0.1, rounds to -0
    // and comes out as 0. The value is widened to double first, so that 89.99999 rounds to a plain
    // 90.
    const auto round = [](float x) { return std::round(static_cast<double>(x) * 1e4) / 1e4 + 0.0; };
    return fmt::format("({}, {}, {})", round(v.x), round(v.y), round(v.z));
}

/// Degrees between two rotations, the shortest way round.
double DegreesBetween(const Quat& a, const Quat& b) {
    // This is the rotation that carries b onto a. It is worked out in doubles so that angles near
    // the small equality tolerance aren't lost in float rounding.
    const glm::dquat d = glm::inverse(glm::dquat(b)) * glm::dquat(a);
    const double s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // atan2 stays accurate for tiny angles, where an arc cosine of w close to 1 would not. A
    // quaternion and its negation are the same rotation, so the sign of w is dropped and the
    // result lies between 0 and 180. A quarter turn has s and |w| both near 0.7071, which gives 45
    // degrees, doubled to 90.
    return glm::degrees(2 * std::atan2(s, std::fabs(d.w)));
}

}  // namespace

// Moves the object to the first three numbers, which are its position, and optionally turns it by
// a fourth.
ScriptRunner::Outcome ScriptRunner::PlaceObject(const Command& cmd) {
    std::string error;
    GameObject* obj = resolve_.ObjectOf(cmd.name, error);
    if (!obj) return Error(error);
    const double* n = cmd.numbers;
    Transform& t = obj->transform();
    t.SetPosition(Vec3(n[0], n[1], n[2]));
    // The fourth number is a heading about Y and replaces the whole rotation, so any earlier pitch
    // or roll is lost. With three numbers the object keeps the way it faces.
    if (cmd.numberCount == 4) t.SetRotation(QuatFromEuler(Vec3(0, n[3], 0)));
    // The body follows the moved transform at the next step; it arrives at rest.
    if (auto* body = obj->GetComponent<Rigidbody>()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    return Ran();
}

// Compares the object's position, its rotation or, for any other check routed here, its distance
// to a second object. An unresolved name gives an Error, which is kept apart from a failed
// comparison.
ScriptRunner::Outcome ScriptRunner::CheckSpace(const Command& cmd) {
    std::string error;
    GameObject* obj = resolve_.ObjectOf(cmd.name, error);
    if (!obj) return Error(error);
    const Transform& t = obj->transform();
    const double* n = cmd.numbers;
    switch (cmd.check) {
        case Check::Position:
            // The three numbers are written back as one "x,y,z" text, so that Checked can compare
            // a vector through the same call as a single value.
            return Checked(Value(t.position()), cmd.op, Token{fmt::format("{},{},{}", n[0], n[1], n[2])},
                           cmd.tolerance);
        case Check::Rotation: {
            // Comparing rotations instead of Euler triples lets different spellings of one facing
            // match: (0, 370, 0) and (0, 10, 0) are zero degrees apart, give or take rounding.
            const double off = DegreesBetween(t.rotation(), QuatFromEuler(Vec3(n[0], n[1], n[2])));
            // Only Near uses the command's own tolerance; other operators use the fixed one.
            const bool near = off <= (cmd.op == CompareOp::Near ? cmd.tolerance : kRotationTolerance);
            // Ne inverts the result. At 0.004 degrees off, near is true, so == passes and !=
            // fails.
            if (near == (cmd.op != CompareOp::Ne)) return {Outcome::Pass, {}};
            return {Outcome::Fail,
                    fmt::format("found {}, {:.3g} degrees away", Degrees(t.eulerAngles()), off)};
        }
        // The distance is measured between the two transform positions, so the size of the objects
        // plays no part.
        default: {
            GameObject* other = resolve_.ObjectOf(cmd.other, error);
            if (!other) return Error(error);
            const float d = glm::distance(t.position(), other->transform().position());
            return Checked(Value(d), cmd.op, cmd.value, cmd.tolerance);
        }
    }
}

// Checks either the animator's current state or one of its parameters. A state check takes the
// whole name as the object; a parameter check splits it at the last dot, so "Door.Hinge.open"
// means parameter "open" on "Door.Hinge".
ScriptRunner::Outcome ScriptRunner::CheckAnim(const Command& cmd) {
    std::string error;
    const bool state = cmd.check == Check::AnimState;
    const size_t dot = cmd.name.rfind('.');
    const std::string path = state ? cmd.name : cmd.name.substr(0, dot);
    GameObject* obj = resolve_.ObjectOf(path, error);
    if (!obj) return Error(error);
    const Animator* anim = obj->GetComponent<Animator>();
    if (!anim) return Error("'" + obj->name + "' has no Animator");
    const AnimatorController* ctrl = anim->controller();
    if (!ctrl) return Error("the Animator of '" + obj->name + "' has no controller");
    if (state) {
        // A state the controller doesn't define is an Error that lists the known ones, so a
        // misspelt name can't pass for an animator that is merely in another state.
        if (ctrl->StateIndex(cmd.value.text) < 0) {
            std::string names;
            for (const AnimState& s : ctrl->states) names += (names.empty() ? "" : ", ") + s.name;
            return Error("controller '" + ctrl->name + "' has no state '" + cmd.value.text +
                         "' (states: " + names + ")");
        }
        // States are compared for equality whatever operator the command carries.
        return Checked(Value(anim->currentStateName()), CompareOp::Eq, Token{cmd.value.text, true});
    }
    const std::string param = cmd.name.substr(dot + 1);
    const int index = ctrl->ParameterIndex(param);
    if (index < 0) {
        std::string names;
        for (const AnimParameter& p : ctrl->parameters) names += (names.empty() ? "" : ", ") + p.name;
        return Error("controller '" + ctrl->name + "' has no parameter '" + param +
                     "' (parameters: " + (names.empty() ? "none" : names) + ")");
    }
    Value v;
    // The type declared in the controller picks the getter, so the script doesn't have to state
    // it. The index was checked above, which makes the cast to size_t lossless.
    switch (ctrl->parameters[static_cast<size_t>(index)].type) {
        case ParamType::Bool:
            v = anim->GetBool(param);
            break;
        case ParamType::Trigger:
            v = anim->IsTriggerSet(param);
            break;
        case ParamType::Float:
            v = anim->GetFloat(param);
            break;
        case ParamType::Int:
            v = anim->GetInteger(param);
            break;
    }
    return Checked(v, cmd.op, cmd.value, cmd.tolerance);
}

// Passes when the subject's playing state is the wanted one. A subject that is itself an audio
// source is judged alone; otherwise the sources on its object are judged together.
ScriptRunner::Outcome ScriptRunner::CheckSound(const Command& cmd) {
    std::string error;
    auto subject = resolve_.Subject(cmd.name, error);
    if (!subject) return Error(error);
    std::vector<const AudioSource*> sources;
    // A null component fails the dynamic_cast as well, and so takes the object lookup below along
    // with other kinds of subject.
    if (auto* c = std::get_if<Component*>(&*subject); c && dynamic_cast<AudioSource*>(*c)) {
        sources.push_back(static_cast<AudioSource*>(*c));
    } else {
        GameObject* obj = resolve_.ObjectOf(cmd.name, error);
        if (!obj) return Error(error);
        // An object with several sources plays when any of them does.
        for (const auto& comp : obj->components())
            if (auto* a = dynamic_cast<const AudioSource*>(comp.get())) sources.push_back(a);
        if (sources.empty()) return Error("'" + obj->name + "' has no AudioSource");
    }
    // This text is also the flag: empty means silent. Each playing source adds its quotes and
    // volume, so even a clip without a name leaves it non-empty. A muted source still counts as
    // playing.
    std::string playing;
    for (const AudioSource* a : sources)
        if (a->isPlaying())
            playing += fmt::format("{}\"{}\" (volume {}, pitch {}{})", playing.empty() ? "" : ", ",
                                   a->clipName(), a->volume, a->pitch, a->mute ? ", muted" : "");
    const bool want = cmd.check == Check::Playing;
    // With one source playing, empty() is false: a Playing check (want true) passes, while the
    // opposite check fails and reports the clip.
    if (playing.empty() != want) return {Outcome::Pass, {}};
    return {Outcome::Fail, playing.empty() ? "found silent" : "found playing " + playing};
}

}  // namespace engine::script
