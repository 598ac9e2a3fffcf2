/*
 * Reads a script file, runs its commands in order against an engine, and turns what each one gives
 * into printed lines, counts and an exit code. RunScriptFile parses the text and hands it to Run,
 * which passes each command to Execute and the Outcome to Report. Execute does the simple commands
 * itself and sends the rest to helpers; value checks end in Checked, which maps a comparison to
 * pass, fail or error. Lines depend on earlier ones through state kept in the runner: the frame
 * time, the sound and web marks and the last call result. A failed check lets the run go on, while
 * an error ends it.
 */
#include "engine/script/ScriptRunner.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/core/RunState.h"
#include "engine/input/Input.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"

namespace engine::script {

namespace {

// No wait runs more frames than the longest the parser lets through (an hour at the highest rate),
// even when the game slows its clock down.
constexpr long long kMaxFrames = static_cast<long long>(kMaxWaitSeconds * kMaxFps);
/// The touch the platforms make of the mouse.
constexpr int kMouseTouch = 0;

/// The stored value with its type. Reads give the default for a key of another type, so two
/// different defaults tell the types apart.
std::optional<Value> ReadPref(const PreferenceStore& store, std::string_view key) {
    if (!store.HasKey(key)) return std::nullopt;
    // An int key gives its stored value whatever the default, so both reads agree. A key of
    // another type gives 0 and then 1, and falls through to the float test.
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) return Value(store.GetInt(key));
    const float a = store.GetFloat(key, 0.f), b = store.GetFloat(key, 1.f);
    // A stored NaN never equals itself, so without the isnan test it would be taken for a string.
    if (a == b || (std::isnan(a) && std::isnan(b))) return Value(a);
    // Neither int nor float reads agreed, so string is the type left.
    return Value(store.GetString(key));
}

// Quotes the items from index `from` on and separates them with commas. An empty `out` marks the
// first item, and also tells that there was none: {"a", "b", "c"} from 1 gives "b", "c", and from
// 3 gives the word nothing.
std::string Join(const std::vector<std::string>& items, size_t from) {
    std::string out;
    for (size_t i = from; i < items.size(); ++i) out += (out.empty() ? "\"" : ", \"") + items[i] + "\"";
    return out.empty() ? "nothing" : out;
}

}  // namespace

// The host struct is copied, but the engine and the output stream are held by reference, so both
// must outlive the runner. host.engine is dereferenced here and must not be null.
ScriptRunner::ScriptRunner(const ScriptHost& host, std::ostream& out)
    : host_(host), engine_(*host.engine), resolve_(*host.engine), out_(out) {}

// A value that differs is a Fail and the script goes on; a value that cannot be compared in this
// way is an Error and stops it.
ScriptRunner::Outcome ScriptRunner::Checked(const Value& actual, CompareOp op, const Token& expected,
                                            double tolerance) {
    Comparison c = Compare(actual, op, expected, tolerance);
    switch (c.result) {
        case Comparison::Pass:
            return {Outcome::Pass, {}};
        case Comparison::Fail:
            return {Outcome::Fail, "found " + c.detail};
        case Comparison::Unfit:
            break;
    }
    return Error(c.detail);
}

// Each parse error counts as one failure, and a single one keeps all commands from running. The
// counts are not reset here, so a second Run on the same runner adds to the first.
bool ScriptRunner::Run(const Script& script) {
    for (const ParseError& e : script.errors) {
        ++failed_;
        Print("ERROR", e.line, e.text, e.message);
    }
    if (script.errors.empty()) {
        for (const Command& cmd : script.commands) {
            const Outcome outcome = Execute(cmd);
            Report(cmd, outcome);
            // Later lines build on what this one should have done, so their results would mean
            // little. Lines after the stop are neither run nor counted.
            if (outcome.kind == Outcome::Error) break;
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed\n";
    return failed_ == 0;
}

void ScriptRunner::Print(std::string_view tag, int line, const std::string& text, const std::string& detail) {
    out_ << tag << ' ' << line << ' ' << text;
    if (!detail.empty()) out_ << ": " << detail;
    out_ << '\n';
}

// Commands that check nothing leave both counts alone and stay silent unless they carry a detail,
// which is printed as a note.
void ScriptRunner::Report(const Command& cmd, const Outcome& outcome) {
    switch (outcome.kind) {
        case Outcome::Ran:
            if (!outcome.detail.empty()) Print("note", cmd.line, cmd.text, outcome.detail);
            return;
        case Outcome::Pass:
            ++passed_;
            break;
        case Outcome::Fail:
        case Outcome::Error:
            ++failed_;
            break;
    }
    // Indexed by Outcome::Kind, so the order must match Ran, Pass, Fail, Error. The first entry
    // only fills the place of Ran, which has returned above.
    static constexpr std::string_view kTags[] = {"", "ok", "FAIL", "ERROR"};
    Print(kTags[outcome.kind], cmd.line, cmd.text, outcome.detail);
}

// Every frame is given the same frameTime_, however long it really takes to run. A count of zero
// or less runs nothing.
void ScriptRunner::RunFrames(long long count) {
    for (long long i = 0; i < count; ++i) engine_.RunFrame(frameTime_);
}

// Runs frames until the engine's own game time has moved on by `seconds`, so the number of frames
// depends on the time scale. At 60 fps and scale 0.5 a frame adds 1/120 s, so 2 seconds need 240
// frames.
ScriptRunner::Outcome ScriptRunner::AdvanceGameTime(double seconds) {
    const Time& t = engine_.time();
    // Without this the division below would give infinity and a misleading message about too many
    // frames. Zero seconds may pass even when frozen: 0/0 is NaN, which is not greater than the
    // limit, and the loop then runs no frame.
    if (seconds > 0 && t.timeScale <= 0) return Error("game time is frozen (time scale 0); use realseconds");
    // Refused up front when the time scale now makes it too long, rather than after running it.
    const double needed = seconds / (frameTime_ * t.timeScale);
    if (needed > static_cast<double>(kMaxFrames))
        return Error(fmt::format("at time scale {} that takes {:.0f} frames, more than {} a line",
                                 t.timeScale, std::ceil(needed), kMaxFrames));
    const double start = t.time;
    // Sums of float frame times drift a little; a frame less than 1e-5 s short is a whole one.
    for (long long frames = 0; t.time - start < seconds - 1e-5; ++frames) {
        // The game may set the scale to zero in a frame just run, for instance on a pause. That
        // ends the wait with a note rather than an error, and the script goes on.
        if (t.timeScale <= 0)
            return {Outcome::Ran, fmt::format("game time froze after {:.3f} s", t.time - start)};
        // The estimate above holds only for the scale at the start; this bounds the loop when the
        // scale drops while waiting.
        if (frames >= kMaxFrames)
            return Error(
                fmt::format("game time slowed down; {} frames advanced it {:.3f} s", frames, t.time - start));
        engine_.RunFrame(frameTime_);
    }
    return Ran();
}

// Carries out one command. Only the verbs that run frames move the game on; the others act between
// two frames, so their effect on game logic may need a later line that runs some.
ScriptRunner::Outcome ScriptRunner::Execute(const Command& cmd) {
    Input& input = engine_.input();
    const double* n = cmd.numbers;
    switch (cmd.verb) {
        case Verb::Fresh:
            // Survivors of earlier loads (a sound controller) would meet their copies on the next load.
            // They go first, so nothing they do on the way out lands in the new run.
            if (!cmd.flag && !engine_.ClearPersistentObjects())
                return Error("cannot clear objects during a frame");
            // From here on `pref` lines and preference checks work on an in-memory store, so
            // values written before do not show up in the new run.
            engine_.SetPrefs(PreferenceStore::InMemory());
            RunState::ResetAll();
            engine_.wallClock().ResetShift();
            // A result from before must not satisfy a check after it. The frame time, the marks
            // and the counts are kept across `fresh`.
            result_.reset();
            return Ran();
        case Verb::Pref:
            switch (cmd.prefType) {
                case PrefType::Int:
                    // The parsed number is dereferenced unchecked here and for floats, so the
                    // parser must already have refused a value that is not a number.
                    engine_.prefs().SetInt(cmd.name, static_cast<int>(*ParseNumber(cmd.value.text)));
                    break;
                case PrefType::Float:
                    engine_.prefs().SetFloat(cmd.name, static_cast<float>(*ParseNumber(cmd.value.text)));
                    break;
                case PrefType::String:
                    engine_.prefs().SetString(cmd.name, cmd.value.text);
                    break;
            }
            return Ran();
        case Verb::Static:
            return SetStatic(cmd);
        case Verb::Set:
            return SetField(cmd);
        case Verb::Place:
            return PlaceObject(cmd);
        case Verb::Load: {
            // Looked up before loading, so that a wrong name leaves the current scene in place and
            // the message can list the valid ones.
            if (!engine_.HasScene(cmd.name)) {
                std::string known;
                for (const std::string& s : engine_.SceneNames()) known += (known.empty() ? "" : ", ") + s;
                return Error("no scene named '" + cmd.name + "' (scenes: " + known + ")");
            }
            engine_.LoadSceneNow(cmd.name);
            // The next line meets the scene after one frame has run in it, not in its bare loaded
            // state.
            RunFrames(1);
            return Ran();
        }
        case Verb::Frames:
            RunFrames(static_cast<long long>(n[0]));
            return Ran();
        case Verb::Seconds:
            return AdvanceGameTime(n[0]);
        case Verb::RealSeconds: {
            // Counts frames by frame time alone, so it works while game time is frozen. The count
            // is rounded to the nearest: at 60 fps, 2 s is 120 frames, 0.01 s is one and 0.005 s
            // is none.
            RunFrames(std::llround(n[0] / frameTime_));
            return Ran();
        }
        // With an engine limit of 0.1 s, `fps 5` would need frames of 0.2 s and is refused, with
        // 10 named as the lowest rate.
        case Verb::Fps:
            // Longer frames would be cut by the engine, and seconds would no longer add up.
            if (1.0 / n[0] > engine_.time().maximumDeltaTime)
                return Error(fmt::format("the engine cuts frames longer than {} s; use fps {} or more",
                                         engine_.time().maximumDeltaTime,
                                         std::ceil(1.0 / engine_.time().maximumDeltaTime)));
            frameTime_ = 1.0 / n[0];
            return Ran();
        // Both forms round to whole seconds, so a shift of 0.4 s moves nothing.
        case Verb::Clock:
            if (cmd.flag)
                engine_.wallClock().Hold(WallClock::TimePoint(std::chrono::seconds(std::llround(n[0]))));
            else
                engine_.wallClock().Shift(std::chrono::seconds(std::llround(n[0])));
            return Ran();
        case Verb::Call:
            return Call(cmd);
        case Verb::Click:
        case Verb::Press:
        case Verb::Release:
            return PushButton(cmd);
        case Verb::ClickAt: {
            // Pressed in one frame, released in the next, as a quick click of a mouse.
            const Vec2 at(static_cast<float>(n[0]), static_cast<float>(n[1]));
            for (const bool down : {true, false}) {
                if (host_.mouseButton)
                    host_.mouseButton(at, down);
                else if (down)
                    input.TouchDown(kMouseTouch, at);
                else
                    input.TouchUp(kMouseTouch, at);
                // Inside the loop, so press and release each get a frame of their own and the line
                // takes two frames in all.
                RunFrames(1);
            }
            return Ran();
        }
        case Verb::Screenshot:
            if (!host_.screenshot) return Error("this run has no window to take a picture of");
            if (!host_.screenshot(cmd.name)) return Error("cannot write the picture to '" + cmd.name + "'");
            return Ran();
        // Sets the key's state and runs no frame. The key stays down over the following lines
        // until another line lets it go.
        case Verb::Key:
            input.SetKey(cmd.key, cmd.phase == Phase::Down);
            return Ran();
        case Verb::Touch: {
            const int id = static_cast<int>(n[0]);
            const Vec2 at(static_cast<float>(n[1]), static_cast<float>(n[2]));
            if (cmd.phase == Phase::Down) input.TouchDown(id, at);
            if (cmd.phase == Phase::Move) input.TouchMove(id, at);
            if (cmd.phase == Phase::Up) input.TouchUp(id, at);
            return Ran();
        }
        case Verb::Tilt:
            input.SetGyroAttitude(QuatFromEuler(Vec3(n[0], n[1], n[2])));
            return Ran();
        case Verb::Accel:
            input.SetAcceleration(Vec3(n[0], n[1], n[2]));
            return Ran();
        case Verb::Expect:
            return Expect(cmd);
        case Verb::Mark:
            // Only the lengths of the lists are kept; CheckEffect later looks at the entries from
            // that position on. A recorder the host lacks leaves its mark at 0.
            soundMark_ = host_.soundsPlayed ? host_.soundsPlayed().size() : 0;
            webMark_ = host_.web ? host_.web->opened().size() : 0;
            return Ran();
    }
    return Error("unhandled command");
}

// Finds the field, converts the text to its type and writes it. The static test must come before
// the write, which passes a null object because a static belongs to none.
ScriptRunner::Outcome ScriptRunner::SetStatic(const Command& cmd) {
    std::string error;
    auto ref = resolve_.FieldOf(cmd.name, error);
    if (!ref) return Error(error);
    if (!ref->member->isStatic)
        return Error(cmd.name + " is a field of each component, not a run-wide static");
    auto v = resolve_.Convert(cmd.value, ref->member->valueType, error);
    if (!v)
        return Error(error + " (" + cmd.name + " is " + std::string(ValueTypeName(ref->member->valueType)) +
                     ")");
    if (!ref->member->set(nullptr, *v)) return Error("'" + cmd.value.text + "' does not fit " + cmd.name);
    return Ran();
}

// Both steps report through the same `error`, and Write is tried only when Path found a place, so
// the message comes from the step that failed.
ScriptRunner::Outcome ScriptRunner::SetField(const Command& cmd) {
    std::string error;
    auto place = resolve_.Path(cmd.name, error, true);
    if (!place || !resolve_.Write(*place, cmd.name, cmd.value, error)) return Error(error);
    return Ran();
}

namespace {

std::string Signature(const Operation& op) {
    std::string out;
    for (size_t t : op.argTypes) out += (out.empty() ? "" : ", ") + std::string(ValueTypeName(t));
    return out;
}

/// "no arguments", "1 (int)" or "no arguments or 2 (string, int)": every form of an operation.
std::string Forms(const ClassInfo& cls, const std::string& name) {
    std::string out;
    for (const ClassInfo* c = &cls; c; c = c->base)
        for (const Operation& op : c->ops) {
            // The walk goes from the class up through its bases, so inherited forms are listed
            // too.
            if (op.name != name) continue;
            const std::string form = op.argTypes.empty()
                                         ? "no arguments"
                                         : fmt::format("{} ({})", op.argTypes.size(), Signature(op));
            // A base class may declare the same form again; one already in the text is not
            // repeated.
            if (out.find(form) == std::string::npos) out += (out.empty() ? "" : " or ") + form;
        }
    return out;
}

}  // namespace

// Finds the operation by name, picks the form by argument count, converts the arguments to that
// form's types and calls it. Each step can end in an error before anything in the game has been
// called.
ScriptRunner::Outcome ScriptRunner::Call(const Command& cmd) {
    std::string error;
    auto ref = resolve_.OperationOf(cmd.name, error);
    if (!ref) return Error(error);
    // One name may have several forms: the one taking as many arguments as the line gives.
    const ClassInfo& cls = ref->self ? ref->self->classInfo() : *ref->cls;
    const Operation* form = cls.FindOp(ref->member->name, cmd.args.size());
    if (!form)
        return Error(
            fmt::format("{} takes {}, not {}", cmd.name, Forms(cls, ref->member->name), cmd.args.size()));
    // The lookup by name may have settled on a static form and so carry no object, while the form
    // picked by count needs one. The object is then resolved from the part before the last dot:
    // `Door.Open` gives `Door`.
    if (!form->isStatic && !ref->self) {
        ref->self = resolve_.Target(std::string(cmd.name.substr(0, cmd.name.rfind('.'))), error);
        if (!ref->self) return Error(error);
    }
    const Operation& op = *form;
    const std::string signature = Signature(op);
    std::vector<Value> args;
    // Indexing argTypes by i relies on FindOp having matched the argument count. Messages count
    // arguments from 1.
    for (size_t i = 0; i < cmd.args.size(); ++i) {
        auto v = resolve_.Convert(cmd.args[i], op.argTypes[i], error);
        if (!v) return Error(fmt::format("argument {}: {}", i + 1, error));
        args.push_back(std::move(*v));
    }
    Value result;
    if (!op.call(ref->self, args, result))
        return Error("the arguments do not fit " + cmd.name + " (" + signature + ")");
    // A routine has no value to give when it starts, so an empty one is stored. With the text
    // below, CheckResult then says "Door.Open starts a routine and returns nothing".
    result_ = op.isRoutine ? Value() : std::move(result);
    resultOf_ = cmd.name + (op.isRoutine ? " starts a routine and" : "");
    return Ran();
}

// Tells three cases apart: no call since the start or the last `fresh`, a call that gave no value,
// and a value to compare. The first two are errors, so they stop the script.
ScriptRunner::Outcome ScriptRunner::CheckResult(const Command& cmd) {
    if (!result_) return Error("no call has run yet");
    if (std::holds_alternative<std::monostate>(*result_)) return Error(resultOf_ + " returns nothing");
    return Checked(*result_, cmd.op, cmd.value, cmd.tolerance);
}

ScriptRunner::Outcome ScriptRunner::Expect(const Command& cmd) {
    std::string error;
    switch (cmd.check) {
        case Check::Pref: {
            auto v = ReadPref(engine_.prefs(), cmd.name);
            // A missing key is a failed check, not an error, so the script goes on.
            if (!v) return {Outcome::Fail, "found no value under \"" + cmd.name + "\""};
            return Checked(*v, cmd.op, cmd.value, cmd.tolerance);
        }
        case Check::Absent: {
            auto v = ReadPref(engine_.prefs(), cmd.name);
            if (!v) return {Outcome::Pass, {}};
            return {Outcome::Fail, "found " + Written(*v)};
        }
        case Check::Field: {
            auto place = resolve_.Path(cmd.name, error, true);
            if (!place) return Error(error);
            // A path may end at records instead of a single value, and those cannot be compared as
            // a whole.
            if (place->records)
                return Error("'" + cmd.name + "' is " + place->RecordName() + "; name one of its fields");
            return Checked(place->value, cmd.op, cmd.value, cmd.tolerance);
        }
        case Check::Static: {
            auto ref = resolve_.FieldOf(cmd.name, error);
            if (!ref) return Error(error);
            if (cmd.check == Check::Static && !ref->member->isStatic)
                return Error(cmd.name +
                             " is a field of each component, not a run-wide static (use expect field)");
            return Checked(ref->member->get(ref->self), cmd.op, cmd.value, cmd.tolerance);
        }
        case Check::Text:
        case Check::Active:
        case Check::Interactable:
        case Check::Fill:
            return CheckWidget(cmd);
        case Check::TimeScale:
            return Checked(Value(engine_.time().timeScale), cmd.op, cmd.value, cmd.tolerance);
        case Check::Scene:
            // Compares for equality whatever operator the command holds.
            return Checked(Value(engine_.activeScene().name()), CompareOp::Eq, Token{cmd.name, false});
        case Check::Played:
        case Check::NotPlayed:
        case Check::Opened:
            return CheckEffect(cmd);
        case Check::Position:
        case Check::Rotation:
        case Check::Distance:
            return CheckSpace(cmd);
        case Check::Anim:
        case Check::AnimState:
            return CheckAnim(cmd);
        case Check::Playing:
        case Check::Silent:
            return CheckSound(cmd);
        case Check::Result:
            return CheckResult(cmd);
        case Check::Count: {
            // Components of a class, else objects of that name; hidden ones count, destroyed ones not.
            const ClassInfo* cls = ClassRegistry::Get().Find(cmd.name);
            int count = 0;
            engine_.ForEachObject([&](GameObject& o) {
                if (o.destroyed()) return;
                if (!cls) count += o.name == cmd.name;
                // The class must match exactly: a component of a derived class is not counted. An
                // object with two matching components counts twice.
                if (cls)
                    for (const auto& c : o.components()) count += &c->classInfo() == cls;
            });
            return Checked(Value(count), cmd.op, cmd.value, cmd.tolerance);
        }
    }
    return Error("unhandled check");
}

// Looks for an exact match among the sounds or addresses recorded since the last `mark`, or since
// the beginning when there was none. A missing recorder is an error, since otherwise `NotPlayed`
// would pass without having looked at anything.
ScriptRunner::Outcome ScriptRunner::CheckEffect(const Command& cmd) {
    const bool sound = cmd.check != Check::Opened;
    if (sound ? !host_.soundsPlayed : !host_.web)
        return Error(sound ? "this run records no sound" : "this run records no opened web addresses");
    const std::vector<std::string> seen = sound ? host_.soundsPlayed() : host_.web->opened();
    // Keeps the start inside the list if it is now shorter than at the mark. With a mark of 5 and
    // 3 entries, `from` is 3 and nothing is searched.
    const size_t from = std::min(sound ? soundMark_ : webMark_, seen.size());
    bool found = false;
    for (size_t i = from; i < seen.size(); ++i) found = found || seen[i] == cmd.value.text;
    const bool want = cmd.check != Check::NotPlayed;
    // `NotPlayed` wants no match, the other two want one. With the mark at 2 and {"a", "b",
    // "step"} recorded, Played "step" passes, NotPlayed "step" fails, and NotPlayed "a" passes.
    if (found == want) return {Outcome::Pass, {}};
    return {Outcome::Fail, std::string(sound ? "played " : "opened ") + Join(seen, from) + " since the mark"};
}

int RunScriptFile(const std::filesystem::path& file, const ScriptHost& host, std::ostream& out) {
    std::error_code ec;
    // The error_code overloads report trouble as false instead of throwing, so an unreadable path
    // ends in a message and code 2.
    if (!std::filesystem::is_regular_file(file, ec)) {
        out << "ERROR cannot read script '" << file.string()
            << "': " << (std::filesystem::exists(file, ec) ? "not a file" : "no such file") << "\n";
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail state on `text`, not on `in`, so it passes the read check below
    // and is reported as having no commands.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        out << "ERROR cannot read script '" << file.string() << "'\n";
        return 2;
    }
    const Script script = ParseScript(text.str());
    // A script of nothing but comments checks nothing; passing it would hide a wrong file.
    if (script.commands.empty() && script.errors.empty()) {
        out << "ERROR script '" << file.string() << "' has no commands\n";
        return 2;
    }
    ScriptRunner runner(host, out);
    // Parse errors also end here with 1, because Run counts them as failures; 2 is kept for a
    // script that never reached the runner.
    return runner.Run(script) ? 0 : 1;
}

}  // namespace engine::script
