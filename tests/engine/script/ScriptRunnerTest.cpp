/*
 * Runs script texts against a real engine without a window and checks both the lines the runner
 * prints and the state left in the game. BuildProbeScene supplies the objects, with a ScriptProbe
 * component whose fields and operations cover the kinds a script can reach. The fixture puts
 * recorders in place of sound and web output and keeps preferences in memory. Within one test the
 * engine outlives each call of Run, so a later script starts from what the earlier one left
 * behind. Statics, the clip and controller libraries and the web opener are shared more widely,
 * hence the resets around each test.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/RotationFields.h"
#include "engine/core/Routine.h"
#include "engine/core/RunState.h"
#include "engine/input/Input.h"
#include "engine/script/ScriptRunner.h"
#include "engine/services/WebOpener.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "platform/headless/RecordingAudio.h"

namespace {

using namespace engine;

/// Plain records held by a component, nested and in lists.
struct ProbeStep {
    AIRLIFT_CLASS(ProbeStep)
    std::string say = "hi";
    // Scripts know a field by the name given here. The struct has to stay an aggregate, because
    // BuildProbeScene fills steps from plain braces such as {"one"}.
    static void Describe(RecordBuilder<ProbeStep>& r) { r.Field("say", &ProbeStep::say); }
};

struct ProbePanel {
    AIRLIFT_CLASS(ProbePanel)
    GameObject* panel = nullptr;
    std::string TitleMsg;
    float msgSpeed = 0.2f;
    Vec3 offset{0};
    ProbeStep first;
    std::vector<ProbeStep> steps;
    // The order of these calls is the order in which error messages list the fields, and
    // PathsWalkPlainRecordsAndListsOfThem compares that list. Record registers one nested record
    // and Records a list of them, which a path enters with [ITEM].
    static void Describe(RecordBuilder<ProbePanel>& r) {
        r.Field("panel", &ProbePanel::panel)
            .Field("TitleMsg", &ProbePanel::TitleMsg)
            .Field("msgSpeed", &ProbePanel::msgSpeed)
            .Field("offset", &ProbePanel::offset)
            .Record("first", &ProbePanel::first)
            .Records("steps", &ProbePanel::steps);
    }
};

/// Fields of every kind a script reads, operations it calls and statics it sets.
class ScriptProbe : public Behaviour<ScriptProbe> {
    AIRLIFT_CLASS(ScriptProbe)
  public:
    // Changed by Add, by Clicked and by Countdown, so many tests use it as proof that something
    // ran, or that it did not.
    int count = 0;
    float speed = 1.5f;
    std::string label = "idle";
    bool armed = false;
    Vec3 spot{1, 2, 3};
    GameObject* target = nullptr;
    Text* caption = nullptr;
    Image* gauge = nullptr;
    Button* fire = nullptr;
    Color tint{0.25f, 0.5f, 0.75f, 1};
    ObjectList crew;
    // Points at components directly, where crew holds objects. A path through crew must therefore
    // name the component after the index, and one through peers must not.
    std::vector<ScriptProbe*> peers;
    StringList names{"a", "b"};
    std::vector<ProbePanel> Panels;
    ProbePanel main;
    // Stored as a quaternion but read and written by scripts as Euler angles in degrees.
    Quat turn = QuatFromEuler({0, 90, 0});
    // Shared by all probes and kept across scene loads; only the reset registered below puts the
    // two statics back.
    static int runs;
    static std::string mode;

    void Add(int n) { count += n; }
    void Rename(const std::string& s) { label = s; }
    void Aim(GameObject* o) { target = o; }
    void Pressed() { armed = true; }
    void Released() { armed = false; }
    void Clicked() { ++count; }
    void Beep() {
        // Needs an AudioSource on the same object, which BuildProbeScene gives to Logic and not to
        // Other. The clip is looked up by the name that SetUp registers.
        gameObject().GetComponent<AudioSource>()->PlayOneShot(AudioClipLibrary::Get().Find("beep"));
    }
    void Visit(const std::string& address) { OpenURL(address); }
    void SetTimeScale(float s) { engine().time().timeScale = s; }
    void Freeze() { engine().time().timeScale = 0; }
    // Invoke takes the method by name, so a rename of Freeze has to reach this string as well. The
    // delay lets a test stop game time in the middle of a seconds command.
    void FreezeLater(float delay) { Invoke("Freeze", delay); }
    static void Bump() { ++runs; }
    // One name, three forms.
    void Show() { label = "shown"; }
    // Each form writes a differently shaped label, so the label shows which one was picked:
    // "shown", "shown 3" or "seen 4".
    void Show(int n) { label = "shown " + std::to_string(n); }
    void Show(int n, const std::string& s) { label = s + " " + std::to_string(n); }
    int Twice(int n) const { return 2 * n; }
    std::string Label() const { return label; }
    // Counts after each wait and not before it: with three steps, count rises at 0.5, 1.0 and 1.5
    // seconds, and is unchanged when the call itself returns.
    Routine Countdown(int steps) {
        for (; steps > 0; --steps) {
            co_await Seconds(0.5f);
            ++count;
        }
    }

    // Registration order shows in the output: messages list fields from count and speed onwards,
    // operations from Add and Rename, and the forms of Show in the order given. The casts are
    // needed because the address of an overloaded method is ambiguous by itself. A member left out
    // here cannot be reached from a script, even though C++ code can use it.
    static void Describe(ClassBuilder<ScriptProbe>& c) {
        c.Field("count", &ScriptProbe::count, FieldKind::State)
            .Field("speed", &ScriptProbe::speed)
            .Field("label", &ScriptProbe::label)
            .Field("armed", &ScriptProbe::armed, FieldKind::State)
            .Field("spot", &ScriptProbe::spot)
            .Field("target", &ScriptProbe::target)
            .Field("caption", &ScriptProbe::caption)
            .Field("gauge", &ScriptProbe::gauge)
            .Field("fire", &ScriptProbe::fire)
            .StaticField("runs", &ScriptProbe::runs)
            .StaticField("mode", &ScriptProbe::mode)
            .Op("Add", &ScriptProbe::Add)
            .Op("Rename", &ScriptProbe::Rename)
            .Op("Aim", &ScriptProbe::Aim)
            .Op("Pressed", &ScriptProbe::Pressed)
            .Op("Released", &ScriptProbe::Released)
            .Op("Clicked", &ScriptProbe::Clicked)
            .Op("Beep", &ScriptProbe::Beep)
            .Op("Visit", &ScriptProbe::Visit)
            .Op("SetTimeScale", &ScriptProbe::SetTimeScale)
            .Op("Freeze", &ScriptProbe::Freeze)
            .Op("FreezeLater", &ScriptProbe::FreezeLater)
            .Field("tint", &ScriptProbe::tint)
            .Field("crew", &ScriptProbe::crew)
            .Field("peers", &ScriptProbe::peers)
            .Field("names", &ScriptProbe::names)
            .Records("Panels", &ScriptProbe::Panels)
            .Record("main", &ScriptProbe::main)
            .Field("turn", &ScriptProbe::turn)
            .StaticOp("Bump", &ScriptProbe::Bump)
            .Op("Show", static_cast<void (ScriptProbe::*)()>(&ScriptProbe::Show))
            .Op("Show", static_cast<void (ScriptProbe::*)(int)>(&ScriptProbe::Show))
            .Op("Show", static_cast<void (ScriptProbe::*)(int, const std::string&)>(&ScriptProbe::Show))
            .Op("Twice", &ScriptProbe::Twice)
            .Op("Label", &ScriptProbe::Label)
            .Op("Countdown", &ScriptProbe::Countdown);
    }
};
int ScriptProbe::runs = 0;
std::string ScriptProbe::mode = "start";
AIRLIFT_REGISTER(ScriptProbe);
// Runs on RunState::ResetAll, and the effect is also expected of the fresh command. The values
// must be kept equal to the initialisers above, or a test would start differently depending on
// whether a reset came before it.
AIRLIFT_RUN_STATE_RESET(ScriptProbe, [] {
    ScriptProbe::runs = 0;
    ScriptProbe::mode = "start";
});

/// A survivor of scene loads that leaves a mark on the store and the statics as it goes.
class ProbeKeeper : public Behaviour<ProbeKeeper> {
    AIRLIFT_CLASS(ProbeKeeper)
  public:
    // Both marks are traps for the fresh command. If survivors were destroyed after preferences
    // and statics had been cleared, KeeperGone would exist and runs would be 100 at the start of
    // the new run.
    void OnDestroy() override {
        engine().prefs().SetInt("KeeperGone", 1);
        ScriptProbe::runs += 100;
    }
};

// Anchors the rectangle to the canvas corner, so positions are plain coordinates from there. With
// the pivot in the middle, a widget at (300, 200) covers x from 200 to 400 and y from 150 to 250;
// the click coordinates in the tests rely on this.
GameObject& Widget(Scene& s, GameObject& canvas, const char* name, Vec2 centre) {
    GameObject& o = s.CreateObject(name, &canvas);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = centre;
    rt.sizeDelta = {200, 100};
    return o;
}

// Ties the three button events to operations of the ScriptProbe on logic by name, so logic must
// have that component and the names must match its Describe. Press raises armed, release lowers it
// and a click adds one to count, which lets a test tell the three apart.
Button& MakeButton(Scene& s, GameObject& canvas, GameObject& logic, const char* name, Vec2 centre) {
    GameObject& o = Widget(s, canvas, name, centre);
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    b.onPress.push_back({&logic, "ScriptProbe", "Pressed"});
    b.onRelease.push_back({&logic, "ScriptProbe", "Released"});
    b.onClick.push_back({&logic, "ScriptProbe", "Clicked"});
    return b;
}

// Builds the scene that nearly all scripts here load. The beep clip and the ProbeMoves controller
// are looked up by name while it is built, so SetUp has to register both before any script loads
// it. Many expected results are worked out from these values, so changing one means searching the
// tests for it.
void BuildProbeScene(Scene& s) {
    GameObject& logic = s.CreateObject("Logic");
    auto& probe = logic.AddComponent<ScriptProbe>();
    logic.AddComponent<AudioSource>().clip = AudioClipLibrary::Get().Find("beep");
    logic.AddComponent<Animator>().SetControllerName("ProbeMoves");
    GameObject& other = s.CreateObject("Other");
    // Chosen for a whole distance: from the origin, where Logic starts, sqrt(9 + 16) = 5.
    other.transform().SetPosition({3, 4, 0});
    auto& second = other.AddComponent<ScriptProbe>();
    // Differs from the zero on Logic, so a path that reaches the wrong probe is noticed. A path
    // starting with the bare class name is expected to lead to Logic's probe, which is created
    // first.
    second.count = 10;
    second.label = "second";
    probe.crew = {&logic, &other};
    probe.Panels.resize(2);
    probe.Panels[1].TitleMsg = "Free Cash";
    // Two panels, the second with two steps, so that both a valid index and the first one past the
    // end, [2], can be tried at either level.
    probe.Panels[1].steps = {{"one"}, {"two"}};
    probe.peers = {&second};
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    probe.fire = &MakeButton(s, canvas, logic, "Fire", {300, 200});
    MakeButton(s, canvas, logic, "Locked", {700, 200}).interactable = false;
    // The object still exists while switched off: scripts can find and count it, but pressing it
    // is refused.
    MakeButton(s, canvas, logic, "Hidden", {1000, 200}).gameObject().SetActive(false);
    probe.caption = &Widget(s, canvas, "Caption", {300, 500}).AddComponent<Text>();
    probe.caption->text = "Ready";
    // The panel and the caption field lead to the same object, so a write through one path can be
    // read back through the other.
    probe.Panels[0].panel = &probe.caption->gameObject();
    probe.gauge = &Widget(s, canvas, "Gauge", {700, 500}).AddComponent<Image>();
    probe.gauge->fillAmount = 0.25f;
    probe.gauge->raycastTarget = false;
}

struct ScriptFixture : ::testing::Test {
    Engine eng;
    // Declared after the engine it is built from, and so destroyed before it.
    headless::RecordingAudio sound{eng};
    RecordingWebOpener web;
    WebOpener* previousOpener = nullptr;

    // Runs before each test, so each begins with empty preferences, freshly reset statics and
    // nothing loaded. The previous web opener is kept because the opener is installed for the
    // whole process and must be put back in TearDown.
    void SetUp() override {
        eng.SetPrefs(PreferenceStore::InMemory());
        eng.RegisterScene("Probe", BuildProbeScene);
        eng.RegisterScene("Empty", [](Scene&) {});
        eng.audio().SetBackend(&sound);
        previousOpener = WebOpener::Install(&web);
        RunState::ResetAll();
        AudioClip beep;
        beep.name = "beep";
        beep.samples.assign(4410, 0);
        AudioClipLibrary::Get().Add(std::move(beep));
        // Idle, then Run once Go is raised.
        AnimatorController moves;
        moves.name = "ProbeMoves";
        const auto param = [](const char* name, ParamType type) {
            AnimParameter p;
            p.name = name;
            p.type = type;
            return p;
        };
        // The position in this list is the parameter's identity: the two defaults below use
        // indexes 1 and 2, and the transition's condition names index 3, which is Go. Inserting a
        // parameter in front means renumbering all three.
        moves.parameters = {param("Ready", ParamType::Bool), param("Pace", ParamType::Float),
                            param("Gear", ParamType::Int), param("Go", ParamType::Trigger)};
        moves.parameters[1].defaultFloat = 0.5f;
        moves.parameters[2].defaultInt = 2;
        moves.states.resize(2);
        moves.states[0].name = "Idle";
        moves.states[1].name = "Run";
        AnimTransition go;
        go.from = 0;
        go.to = 1;
        AnimCondition raised;
        raised.parameter = 3;
        go.conditions = {raised};
        moves.transitions = {go};
        ASSERT_TRUE(AnimatorControllerLibrary::Get().Add(std::move(moves)));
    }
    // The recorders are members of the fixture and die with it, so the process-wide opener and the
    // engine's audio must let go of them first.
    void TearDown() override {
        WebOpener::Install(previousOpener);
        eng.audio().SetBackend(nullptr);
        RunState::ResetAll();
    }

    struct Result {
        bool ok;
        std::string out;
    };
    // Parses and runs one script and returns its verdict with everything it printed. Host and
    // runner are new for each call, so line numbers, the frame rate set by fps and the result of
    // the last call do not carry over, while scene, time scale, preferences and held touches do,
    // since they live in the engine. No mouse or screenshot hook is set, which makes the run
    // headless.
    Result Run(const std::string& script) {
        script::ScriptHost host;
        host.engine = &eng;
        host.web = &web;
        host.soundsPlayed = [this] {
            std::vector<std::string> names;
            for (const auto& s : sound.played()) names.push_back(s.clip);
            return names;
        };
        std::ostringstream out;
        script::ScriptRunner runner(host, out);
        const bool ok = runner.Run(script::ParseScript(script));
        return {ok, out.str()};
    }
    // Expects a scene with the named object to be loaded, as the lookups are dereferenced
    // directly. The reference should not be kept across a scene load, which replaces the
    // component.
    ScriptProbe& Probe(const char* object = "Logic") {
        return *eng.Find(object)->GetComponent<ScriptProbe>();
    }
};

std::string FirstLine(const std::string& s) {
    // Without a line break find returns npos, and substr then gives the whole text.
    return s.substr(0, s.find('\n'));
}

TEST_F(ScriptFixture, ExpectLinesSayOkOrWhatTheyFound) {
    struct Case {
        const char* line;
        const char* result;  // after "<ok|FAIL> 2 <line>"
        bool pass;
    };
    // A missing preference is reported as missing and not compared as 0, so TotalScore == 0 fails.
    // count takes a class or an object name: two components are ScriptProbes, and the hidden
    // object counts as one. A static can be read by both expect field and expect static.
    const Case cases[] = {
        {"expect field ScriptProbe.count == 0", "", true},
        {"expect field ScriptProbe.count == 1", ": found 0", false},
        {"expect field Other/ScriptProbe.count >= 10", "", true},
        {"expect field ScriptProbe.speed < 1.5", ": found 1.5", false},
        {"expect field ScriptProbe.label == \"idle\"", "", true},
        {"expect field ScriptProbe.label != \"idle\"", ": found \"idle\"", false},
        {"expect field ScriptProbe.armed == false", "", true},
        {"expect field ScriptProbe.spot == 1,2,3", "", true},
        {"expect field ScriptProbe.target == null", "", true},
        {"expect field ScriptProbe.caption == Caption", "", true},
        {"expect field ScriptProbe.mode == \"start\"", "", true},
        {"expect static ScriptProbe.runs == 0", "", true},
        {"expect static ScriptProbe.mode == \"fast\"", ": found \"start\"", false},
        {"expect text Caption == \"Ready\"", "", true},
        {"expect text ScriptProbe.caption != \"Ready\"", ": found \"Ready\"", false},
        {"expect text ScriptProbe.label == \"idle\"", "", true},
        {"expect fill Gauge == 0.25", "", true},
        {"expect fill ScriptProbe.gauge < 0.2", ": found 0.25", false},
        {"expect active Fire true", "", true},
        {"expect active ScriptProbe.fire true", "", true},
        {"expect active Hidden true", ": found false", false},
        {"expect interactable Locked false", "", true},
        {"expect interactable Fire false", ": found true", false},
        {"expect timescale == 1", "", true},
        {"expect scene Probe", "", true},
        {"expect scene Menu", ": found \"Probe\"", false},
        {"expect pref TotalScore == 0", ": found no value under \"TotalScore\"", false},
        {"expect absent TotalScore", "", true},
        {"expect played \"beep\"", ": played nothing since the mark", false},
        {"expect not-played \"beep\"", "", true},
        {"expect opened \"https://example.org\"", ": opened nothing since the mark", false},
        {"expect count ScriptProbe == 2", "", true},
        {"expect count Logic == 1", "", true},
        {"expect count Hidden == 1", "", true},
        {"expect count Nobody >= 1", ": found 0", false},
    };
    for (const Case& c : cases) {
        // Leaves the Probe scene first, so each row starts on a newly built one. A load that works
        // prints nothing, which makes the first printed line that of the expect, for example "FAIL
        // 2 expect field ScriptProbe.count == 1: found 0".
        eng.LoadSceneNow("Empty");
        const Result r = Run(std::string("load Probe\n") + c.line);
        EXPECT_EQ(FirstLine(r.out), std::string(c.pass ? "ok 2 " : "FAIL 2 ") + c.line + c.result);
        EXPECT_EQ(r.ok, c.pass) << c.line;
        EXPECT_NE(r.out.find(c.pass ? "1 passed, 0 failed" : "0 passed, 1 failed"), std::string::npos)
            << r.out;
    }
}

TEST_F(ScriptFixture, LinesThatCannotRunAreErrorsNamingWhatIsMissing) {
    struct Case {
        const char* line;
        const char* message;
    };
    // A failed expect means the game has another value; an error means the line itself could not
    // be carried out. Names that are nearly right get a list of the existing ones. The fps row is
    // about frame length: 2 frames a second would need frames of 0.5 seconds, above the 0.33
    // limit.
    const Case cases[] = {
        {"expect field ScriptProb.count == 0", "no class named 'ScriptProb'"},
        {"expect field ScriptProbe.cnt == 0", "ScriptProbe has no field 'cnt' (fields: count, speed,"},
        {"expect field Nobody/ScriptProbe.count == 0", "no object named 'Nobody'"},
        {"expect field Caption/ScriptProbe.count == 0", "object 'Caption' has no ScriptProbe component"},
        {"expect field ScriptProbe.label > 3", "> needs numbers"},
        {"expect field ScriptProbe.count == many", "'many' is not a number"},
        {"expect static ScriptProbe.count == 0", "is a field of each component"},
        {"expect text Gauge == \"x\"", "'Gauge' has no Text"},
        {"expect text Nothing.here == \"x\"", "no object named 'Nothing.here' and no class named 'Nothing'"},
        {"expect fill ScriptProbe.count == 1", "ScriptProbe.count holds a int"},
        {"expect active ScriptProbe.target true", "refers to nothing"},
        {"expect interactable Caption true", "'Caption' has no Button"},
        {"call ScriptProbe.Nope", "ScriptProbe has no operation 'Nope' (operations: Add, Rename,"},
        {"call ScriptProbe.Add", "ScriptProbe.Add takes 1 (int), not 0"},
        {"call ScriptProbe.Clicked 1", "ScriptProbe.Clicked takes no arguments, not 1"},
        {"call ScriptProbe.Add many", "argument 1: 'many' is not a whole number"},
        {"call ScriptProbe.Aim Nobody", "argument 1: no object named 'Nobody'"},
        {"static ScriptProbe.count 3", "is a field of each component, not a run-wide static"},
        {"static ScriptProbe.runs lots", "'lots' is not a whole number (ScriptProbe.runs is int)"},
        {"static ScriptProbe.nope 1", "ScriptProbe has no field 'nope'"},
        {"load Menu", "no scene named 'Menu' (scenes: Empty, Probe)"},
        {"fps 2", "the engine cuts frames longer than 0.33"},
        {"click Nobody", "no object named 'Nobody'"},
        {"click Locked", "refused: 'Locked' is not interactable"},
        {"press Hidden", "refused: 'Hidden' is hidden"},
        {"release Caption", "refused: 'Caption' takes no pointer"},
    };
    for (const Case& c : cases) {
        eng.LoadSceneNow("Empty");
        const Result r = Run(std::string("load Probe\n") + c.line + "\ncall ScriptProbe.Add 5\n");
        const std::string head = std::string("ERROR 2 ") + c.line + ": ";
        // The start of the line is compared exactly and the message only in part, so long lists of
        // names may grow at their end.
        EXPECT_EQ(FirstLine(r.out).substr(0, head.size()), head) << r.out;
        EXPECT_NE(FirstLine(r.out).find(c.message), std::string::npos) << r.out;
        EXPECT_FALSE(r.ok) << c.line;
        // The run stopped at the error: the next line did not run.
        EXPECT_EQ(Probe().count, 0) << c.line;
        EXPECT_NE(r.out.find("0 passed, 1 failed"), std::string::npos) << r.out;
    }
}

TEST_F(ScriptFixture, ParseErrorsRunNothing) {
    const Result r = Run("load Probe\ncall ScriptProbe.Bump\nframes x\nexpect scene Probe\nwait 3\n");
    EXPECT_FALSE(r.ok);
    // The two bad lines hold back the good ones too: no scene is loaded and Bump has not run. The
    // second message lists every command, so adding one to the language changes this text. Errors
    // count as failed in the summary.
    EXPECT_EQ(
        r.out,
        "ERROR 3 frames x: 'x' is not a whole number of at least 0 (frames N)\n"
        "ERROR 5 wait 3: no command named 'wait' (fresh, pref, static, set, load, frames, seconds, "
        "realseconds, "
        "fps, clock, call, click, press, release, key, touch, tilt, accel, place, mark, screenshot, expect)\n"
        "0 passed, 2 failed\n");
    EXPECT_EQ(ScriptProbe::runs, 0);
    EXPECT_EQ(eng.activeScene().name(), "");
}

TEST_F(ScriptFixture, CommandsChangeTheGameAndFreshStartsOver) {
    const Result r =
        Run("load Probe\n"
            "call ScriptProbe.Add 4\n"
            "call Other/ScriptProbe.Add -1\n"
            "call ScriptProbe.Rename \"two words\"\n"
            "call ScriptProbe.Aim Other\n"
            "call ScriptProbe.Bump\n"
            "static ScriptProbe.mode \"fast\"\n"
            "pref int TotalScore 250\n"
            "pref float Volume 0.25\n"
            "pref string VehicleControl \"buttons\"\n"
            "expect pref TotalScore == 250\n"
            "expect pref Volume == 0.25\n"
            "expect pref VehicleControl == \"buttons\"\n"
            "expect static ScriptProbe.mode == \"fast\"\n");
    EXPECT_TRUE(r.ok) << r.out;
    // Logic goes from 0 to 4 and Other from 10 to 9, which shows that the path before the slash
    // picks the component.
    EXPECT_EQ(Probe().count, 4);
    EXPECT_EQ(Probe("Other").count, 9);
    EXPECT_EQ(Probe().label, "two words");
    EXPECT_EQ(Probe().target, eng.Find("Other"));
    EXPECT_EQ(ScriptProbe::runs, 1);
    EXPECT_EQ(eng.prefs().GetInt("TotalScore"), 250);
    EXPECT_EQ(eng.prefs().GetFloat("Volume"), 0.25f);
    EXPECT_EQ(eng.prefs().GetString("VehicleControl"), "buttons");

    // A second Run on the same engine, so whatever fresh does not clear would still be there from
    // the first.
    const Result again =
        Run("fresh\nexpect absent TotalScore\nexpect static ScriptProbe.mode == \"start\"\n");
    EXPECT_TRUE(again.ok) << again.out;
    EXPECT_EQ(ScriptProbe::runs, 0);
    EXPECT_FALSE(eng.prefs().HasKey("VehicleControl"));
}

TEST_F(ScriptFixture, InputCommandsAreSeenFromTheNextFrame) {
    const Result r =
        Run("load Probe\n"
            "key W down\n"
            "touch 3 down 10 20\n"
            "tilt 0 90 0\n"
            "accel 0.5 -1 0\n"
            "frames 1\n");
    ASSERT_TRUE(r.ok) << r.out;
    Input& in = eng.input();
    EXPECT_TRUE(in.GetKey(Key::W));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(10, 20));
    const Quat want = QuatFromEuler({0, 90, 0});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(in.gyroAttitude(), want)), 1.0, 1e-6);
    EXPECT_EQ(in.acceleration(), Vec3(0.5f, -1, 0));

    // Finger 3 is still down from the previous Run. It moves from (10, 20) to (30, 20), hence the
    // delta of (20, 0).
    ASSERT_TRUE(Run("touch 3 move 30 20\nframes 1\n").ok);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(20, 0));
    ASSERT_TRUE(Run("key W up\ntouch 3 up 30 20\nframes 2\n").ok);
    EXPECT_FALSE(in.GetKey(Key::W));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(ScriptFixture, TimeCommandsStepFixedFramesOnTheRightClock) {
    ASSERT_TRUE(Run("load Probe\nfps 50\n").ok);
    // A reference to the live clock, so its values move with each Run; the copies below hold the
    // starting point to subtract.
    const Time& t = eng.time();
    auto frames = t.frameCount;
    double game = t.time, real = t.unscaledTime;

    // fps holds for one run only and is given again here: 10 frames of 1/50 second make 0.2
    // seconds. The runs further down leave it out and get 60 frames a second.
    ASSERT_TRUE(Run("fps 50\nframes 10\n").ok);
    EXPECT_EQ(t.frameCount - frames, 10);
    EXPECT_NEAR(t.unscaledTime - real, 0.2, 1e-5);

    // At half speed, a game second takes two real ones; a real second is half a game one.
    frames = t.frameCount, game = t.time, real = t.unscaledTime;
    ASSERT_TRUE(Run("call ScriptProbe.SetTimeScale 0.5\nseconds 1\n").ok);
    // A frame adds 0.5/60 of a game second, so one game second takes 120 frames; the real second
    // below takes 60 and adds half a game second.
    EXPECT_EQ(t.frameCount - frames, 120);
    EXPECT_NEAR(t.time - game, 1.0, 1e-4);
    frames = t.frameCount, game = t.time, real = t.unscaledTime;
    ASSERT_TRUE(Run("realseconds 1\n").ok);
    EXPECT_EQ(t.frameCount - frames, 60);
    EXPECT_NEAR(t.time - game, 0.5, 1e-4);

    // Game time that stops partway ends the wait with a note; frozen from the start, it is an error.
    const Result partway =
        Run("call ScriptProbe.SetTimeScale 1\ncall ScriptProbe.FreezeLater 0.5\nseconds 3\n");
    EXPECT_TRUE(partway.ok);
    EXPECT_NE(partway.out.find("note 3 seconds 3: game time froze after 0.5"), std::string::npos)
        << partway.out;
    // The time scale of 0 left by the previous Run is what makes this one start frozen. Without
    // the refusal the wait could never end.
    const Result frozen = Run("seconds 1\n");
    EXPECT_FALSE(frozen.ok);
    EXPECT_NE(frozen.out.find("ERROR 1 seconds 1: game time is frozen"), std::string::npos) << frozen.out;
}

TEST_F(ScriptFixture, ClockMovesTheWallClockBothWays) {
    using namespace std::chrono;
    // Taking the system time off each reading cancels the real time that passes between them and
    // leaves only the shift. The shifts add up: 90000 - 100000 = -10000.
    const auto before = eng.wallClock().NowUtc() - system_clock::now();
    ASSERT_TRUE(Run("clock +90000\n").ok);
    EXPECT_NEAR(duration<double>(eng.wallClock().NowUtc() - system_clock::now() - before).count(), 90000, 1);
    ASSERT_TRUE(Run("clock -100000\n").ok);
    EXPECT_NEAR(duration<double>(eng.wallClock().NowUtc() - system_clock::now() - before).count(), -10000, 1);
}

TEST_F(ScriptFixture, ButtonsAreUsedAsATouchWould) {
    // The press and release pair raises armed and lowers it but adds nothing to count, so the
    // total of 2 comes from the two click lines alone.
    const Result r =
        Run("load Probe\n"
            "press Fire\n"
            "expect field ScriptProbe.armed == true\n"
            "release Fire\n"
            "expect field ScriptProbe.armed == false\n"
            "click Fire\n"
            "click Fire\n"
            "expect field ScriptProbe.count == 2\n");
    EXPECT_TRUE(r.ok) << r.out;
    EXPECT_EQ(Probe().count, 2);
}

TEST_F(ScriptFixture, AClickAtAPointIsAMouseClickThere) {
    // Headless, the mouse's touch goes down in one frame and up in the next; what lies under the
    // point takes it, and a point beside every button clicks nothing.
    Result r =
        Run("load Probe\n"
            "click 300 200\n"
            "click 700 200\n"
            "click 5 5\n"
            "expect field ScriptProbe.count == 1\n");
    EXPECT_TRUE(r.ok) << r.out;

    // With a window, the press and the release go to the platform's event queue, a frame apart.
    std::vector<std::string> seen;
    script::ScriptHost host;
    host.engine = &eng;
    // Setting this hook is what switches the click command from the headless touch to window
    // events. The frame count is stored with each event so that their spacing can be checked.
    host.mouseButton = [&](Vec2 at, bool down) {
        seen.push_back(
            fmt::format("{} {} {} at frame {}", down ? "down" : "up", at.x, at.y, eng.time().frameCount));
    };
    std::ostringstream out;
    script::ScriptRunner runner(host, out);
    EXPECT_TRUE(runner.Run(script::ParseScript("click 12 34.5\n"))) << out.str();
    // The click runs one frame after each event. With the count at f afterwards, the press was
    // sent at f - 2 and the release at f - 1.
    const long long f = static_cast<long long>(eng.time().frameCount);
    EXPECT_EQ(seen, (std::vector<std::string>{fmt::format("down 12 34.5 at frame {}", f - 2),
                                              fmt::format("up 12 34.5 at frame {}", f - 1)}));

    // click has two forms, so a line that fits neither reports both.
    r = Run("click 1 2 3\n");
    EXPECT_EQ(FirstLine(r.out), "ERROR 1 click 1 2 3: expected click OBJECT; or expected click X Y");
    r = Run("screenshot shot.png\n");
    EXPECT_EQ(FirstLine(r.out), "ERROR 1 screenshot shot.png: this run has no window to take a picture of");
}

TEST_F(ScriptFixture, SoundsAndWebAddressesCountSinceTheLastMark) {
    const Result r =
        Run("load Probe\n"
            "call ScriptProbe.Beep\n"
            "call ScriptProbe.Visit \"https://example.org/a\"\n"
            "expect played \"beep\"\n"
            "expect opened \"https://example.org/a\"\n"
            "mark\n"
            "expect not-played \"beep\"\n"
            "expect played \"beep\"\n"
            "expect opened \"https://example.org/a\"\n"
            "call ScriptProbe.Beep\n"
            "expect not-played \"beep\"\n");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.out,
              "ok 4 expect played \"beep\"\n"
              "ok 5 expect opened \"https://example.org/a\"\n"
              "ok 7 expect not-played \"beep\"\n"
              "FAIL 8 expect played \"beep\": played nothing since the mark\n"
              "FAIL 9 expect opened \"https://example.org/a\": opened nothing since the mark\n"
              "FAIL 11 expect not-played \"beep\": played \"beep\" since the mark\n"
              "3 passed, 3 failed\n");
}

TEST_F(ScriptFixture, PathsReachListItemsPartsAndReferencesInEveryCommand) {
    const Result r =
        Run("load Probe\n"
            "expect field ScriptProbe.crew.count == 2\n"
            "expect field ScriptProbe.crew[1] == Other\n"
            "expect field ScriptProbe.crew[1].ScriptProbe.count == 10\n"
            "expect field ScriptProbe.peers[0].label == \"second\"\n"
            "expect field ScriptProbe.names[1] == \"b\"\n"
            "expect field ScriptProbe.names.count >= 2\n"
            "expect field ScriptProbe.spot.z == 3\n"
            "expect field ScriptProbe.tint.g == 0.5\n"
            "expect field ScriptProbe.caption.text == \"Ready\"\n"
            "expect field ScriptProbe.caption.Text.color.a == 1\n"
            "expect field Other/ScriptProbe.speed == 1.5\n"
            "expect field Logic.ScriptProbe.fire.Image.fillAmount == 1\n"
            "expect text ScriptProbe.crew[0].ScriptProbe.caption == \"Ready\"\n"
            "expect active ScriptProbe.crew[1] true\n"
            "call ScriptProbe.crew[1].ScriptProbe.Add 5\n"
            "expect field ScriptProbe.peers[0].count == 15\n"
            "click ScriptProbe.fire\n"
            "expect field ScriptProbe.count == 1\n"
            "expect fill ScriptProbe.caption.gameObject == 1\n");
    EXPECT_NE(r.out.find("ok 19"), std::string::npos) << r.out;
    EXPECT_EQ(Probe("Other").count, 15);
    EXPECT_EQ(Probe().count, 1);
}

TEST_F(ScriptFixture, SetWritesFieldsThroughTheTables) {
    const Result r =
        Run("load Probe\n"
            "set ScriptProbe.count 7\n"
            "set Other/ScriptProbe.speed -2.25\n"
            "set ScriptProbe.label \"two\\nlines\"\n"
            "set ScriptProbe.armed true\n"
            "set ScriptProbe.spot 4,5,6\n"
            "set ScriptProbe.spot.y -1\n"
            "set ScriptProbe.tint 1,0,0\n"
            "set ScriptProbe.tint.a 0.5\n"
            "set ScriptProbe.target Other\n"
            "set ScriptProbe.target.ScriptProbe.label \"through\"\n"
            "set ScriptProbe.crew[0] Caption\n"
            "set ScriptProbe.names[0] \"z\"\n"
            "set ScriptProbe.gauge Gauge\n"
            "set ScriptProbe.caption null\n"
            "set ScriptProbe.mode \"fast\"\n"
            "set ScriptProbe.caption.text \"x\"\n");
    // The caption was set to null two lines earlier, so the last line has nothing to write to. The
    // lines before it have taken effect and are checked below.
    EXPECT_NE(
        r.out.find(
            "ERROR 17 set ScriptProbe.caption.text \"x\": 'ScriptProbe.caption' refers to nothing (null)"),
        std::string::npos)
        << r.out;
    const ScriptProbe& p = Probe();
    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(Probe("Other").speed, -2.25f);
    EXPECT_EQ(p.label, "two\nlines");
    EXPECT_TRUE(p.armed);
    // Writing one part leaves the others alone: 4,5,6 followed by y = -1 gives (4, -1, 6).
    EXPECT_EQ(p.spot, Vec3(4, -1, 6));
    EXPECT_EQ(p.tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(p.target, eng.Find("Other"));
    EXPECT_EQ(Probe("Other").label, "through");
    EXPECT_EQ(p.crew[0], eng.Find("Caption"));
    EXPECT_EQ(p.names[0], "z");
    // The script named the object, and the field's type decided which of its components is stored.
    EXPECT_EQ(p.gauge, eng.Find("Gauge")->GetComponent<Image>());
    EXPECT_EQ(p.caption, nullptr);
    EXPECT_EQ(ScriptProbe::mode, "fast");
}

TEST_F(ScriptFixture, SetIsRefusedAsReadingIs) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Values are checked against the type of the field: 3000000000 is above the int limit of
    // 2147483647, and 1e39 is above the largest float, about 3.4e38. The count of a list and the
    // names of components can be read in a path but not assigned.
    const Case cases[] = {
        {"set ScriptProbe.cnt 1", "ScriptProbe has no field 'cnt' (fields: count, speed,"},
        {"set ScriptProb.count 1", "no class named 'ScriptProb'"},
        {"set Nobody/ScriptProbe.count 1", "no object named 'Nobody'"},
        {"set ScriptProbe.count many", "'many' is not a whole number (ScriptProbe.count is int)"},
        {"set ScriptProbe.count 1.5", "is not a whole number"},
        {"set ScriptProbe.count 3000000000", "'3000000000' is not a whole number"},
        {"set ScriptProbe.speed 1e39", "'1e39' is not a number in the range of a float"},
        {"set ScriptProbe.armed yes", "'yes' is not true or false"},
        {"set ScriptProbe.spot 1,2", "'1,2' is not a vector x,y,z"},
        {"set ScriptProbe.spot.w 1", "'ScriptProbe.spot' holds a vector, which has no part 'w'"},
        {"set ScriptProbe.tint.r red", "'red' is not a number"},
        {"set ScriptProbe.target Nobody", "no object named 'Nobody'"},
        {"set ScriptProbe.caption Gauge", "object 'Gauge' has no component that fits ScriptProbe.caption"},
        {"set ScriptProbe.crew[2] Other", "'ScriptProbe.crew' has 2 items, so [2] is past its end"},
        {"set ScriptProbe.crew.count 3", "is worked out from a field and cannot be set"},
        {"set ScriptProbe.count[0] 1", "'ScriptProbe.count' holds a int, not a list"},
        {"set ScriptProbe.crew[x] Other", "'crew[x]' is not NAME or NAME[ITEM]"},
        {"set ScriptProbe.crew[1] 5", "no object named '5'"},
        {"set ScriptProbe.crew[1].ScriptProbe 5", "names an object or component, not a field"},
        {"set ScriptProbe.label.x 1", "'ScriptProbe.label' holds a string, which has no part 'x'"},
        {"set ScriptProbe..label 1", "has an empty part"},
    };
    for (const Case& c : cases) {
        eng.LoadSceneNow("Empty");
        const Result r = Run(std::string("load Probe\n") + c.line + "\ncall ScriptProbe.Add 5\n");
        const std::string head = std::string("ERROR 2 ") + c.line + ": ";
        EXPECT_EQ(FirstLine(r.out).substr(0, head.size()), head) << r.out;
        EXPECT_NE(FirstLine(r.out).find(c.message), std::string::npos) << r.out;
        // A refused write must leave no trace. The three reads cover a rejected number, an index
        // past the end, which must not lengthen the list, and a vector with too few parts, which
        // must not be stored in part. The unchanged count also shows that the third line did not
        // run.
        EXPECT_EQ(Probe().count, 0) << c.line;
        EXPECT_EQ(Probe().crew.size(), 2u) << c.line;
        EXPECT_EQ(Probe().spot, Vec3(1, 2, 3)) << c.line;
    }
}

TEST_F(ScriptFixture, TildeEqualsComparesWithinTheGivenTolerance) {
    struct Case {
        const char* line;
        const char* result;  // after "<ok|FAIL|ERROR> 2 <line>"
        const char* tag;
    };
    // The tolerance includes its edge, as the count of 0 against 1 with tolerance 1 passes. For
    // vectors and colours each part is held to it separately, so one part that is 0.5 off fails
    // the whole. A missing preference is a failure here, while a type that cannot be compared is
    // an error.
    const Case cases[] = {
        {"expect field ScriptProbe.speed ~= 1.4 0.1", "", "ok"},
        {"expect field ScriptProbe.speed ~= 1.4 0.05", ": found 1.5", "FAIL"},
        {"expect field ScriptProbe.count ~= 1 1", "", "ok"},
        {"expect field ScriptProbe.spot ~= 1.1,2,2.9 0.2", "", "ok"},
        {"expect field ScriptProbe.spot ~= 1.1,2,2.5 0.2", ": found (1, 2, 3)", "FAIL"},
        {"expect field ScriptProbe.tint ~= 0.3,0.5,0.7,1 0.06", "", "ok"},
        {"expect field ScriptProbe.tint.b ~= 0.7 0.01", ": found 0.75", "FAIL"},
        {"expect pref TotalScore ~= 10 1", ": found no value under \"TotalScore\"", "FAIL"},
        {"expect timescale ~= 0.9 0.1", "", "ok"},
        {"expect field ScriptProbe.label ~= 1 1", ": ~= needs numbers, vectors or colours", "ERROR"},
        {"expect field ScriptProbe.spot ~= 1,2 1", ": '1,2' is not 3 numbers separated by commas", "ERROR"},
    };
    for (const Case& c : cases) {
        eng.LoadSceneNow("Empty");
        const Result r = Run(std::string("load Probe\n") + c.line);
        // Cuts off any explanation that starts with ", but", so the rows state only the first half
        // of such messages. When it is absent, find returns npos and the whole line is compared.
        EXPECT_EQ(FirstLine(r.out).substr(0, FirstLine(r.out).find(", but")),
                  std::string(c.tag) + " 2 " + c.line + c.result);
    }
}

TEST_F(ScriptFixture, ObjectsArePlacedAndCheckedInSpace) {
    // Rotations are compared as directions, so 450 degrees equals 90. The angle between 90 and 80
    // is 10, inside a tolerance of 11 and outside one of 5. From (1, 2, 3) to (3, 4, 0) the
    // distance is sqrt(4 + 4 + 9), about 4.123. The second place gives no yaw, and the rotation of
    // 90 stays as it was.
    const Result r =
        Run("load Probe\n"
            "place Logic 1 2 3 90\n"
            "expect position Logic == 1 2 3\n"
            "expect position ScriptProbe.crew[0] ~= 1.1 2 2.9 0.2\n"
            "expect position Logic != 1 2 4\n"
            "expect rotation Logic == 0 90 0\n"
            "expect rotation Logic == 0 450 0\n"
            "expect rotation Logic ~= 0 80 0 11\n"
            "expect distance Logic Other ~= 4.12 0.01\n"
            "place Logic 0 0 0\n"
            "expect rotation Logic == 0 90 0\n"
            "expect distance Logic Other == 5\n"
            "expect distance Other ScriptProbe.crew[0] == 5\n"
            "expect position Logic == 0 0 1\n"
            "expect rotation Logic ~= 0 80 0 5\n"
            "expect distance Logic Other < 5\n");
    // Keeps the text from the first failure on, so the passing lines before it are covered only by
    // their total of 10. With no failure at all find returns npos and substr throws, which fails
    // the test too.
    EXPECT_EQ(r.out.substr(r.out.find("FAIL")),
              "FAIL 14 expect position Logic == 0 0 1: found (0, 0, 0)\n"
              "FAIL 15 expect rotation Logic ~= 0 80 0 5: found (0, 90, 0), 10 degrees away\n"
              "FAIL 16 expect distance Logic Other < 5: found 5\n"
              "10 passed, 3 failed\n")
        << r.out;
}

TEST_F(ScriptFixture, AnimatorsAndSoundSourcesAreReadByName) {
    // The trigger still reads true right after it is raised, because the animator acts on it only
    // when a frame runs; the frames line then takes the transition from Idle to Run. Animator and
    // AudioSource can be named without an object, as only Logic has them.
    const Result r =
        Run("load Probe\n"
            "expect anim Logic.Ready == false\n"
            "expect anim Logic.Pace ~= 0.5 0.001\n"
            "expect anim Logic.Gear == 2\n"
            "expect anim Logic.Go == false\n"
            "expect anim-state Logic Idle\n"
            "expect silent Logic\n"
            "call Logic/Animator.SetBool \"Ready\" true\n"
            "call Animator.SetTrigger \"Go\"\n"
            "expect anim ScriptProbe.crew[0].Go == true\n"
            "frames 1\n"
            "expect anim Logic.Ready == true\n"
            "expect anim-state Logic Run\n"
            "call AudioSource.Play\n"
            "set AudioSource.pitch 1.25\n"
            "expect playing Logic\n"
            "expect playing Logic/AudioSource\n"
            "expect field Logic/AudioSource.pitch ~= 1.25 0.001\n"
            "expect silent Logic\n"
            "expect anim-state Logic Idle\n");
    EXPECT_EQ(r.out.substr(r.out.find("FAIL")),
              "FAIL 19 expect silent Logic: found playing \"beep\" (volume 1, pitch 1.25)\n"
              "FAIL 20 expect anim-state Logic Idle: found \"Run\"\n"
              "12 passed, 2 failed\n")
        << r.out;

    struct Case {
        const char* line;
        const char* message;
    };
    const Case refusals[] = {
        {"expect anim Logic.Speed == 1",
         "controller 'ProbeMoves' has no parameter 'Speed' (parameters: Ready, Pace, Gear, Go)"},
        {"expect anim Other.Ready == true", "'Other' has no Animator"},
        {"expect anim-state Logic Walk", "controller 'ProbeMoves' has no state 'Walk' (states: Idle, Run)"},
        {"expect anim Logic.Ready == maybe", "'maybe' is not true or false"},
        {"expect playing Other", "'Other' has no AudioSource"},
        {"expect silent Nobody", "no object named 'Nobody'"},
        {"expect playing ScriptProbe.count", "ScriptProbe.count holds a int, not an object or component"},
    };
    for (const Case& c : refusals) {
        eng.LoadSceneNow("Empty");
        const Result bad = Run(std::string("load Probe\n") + c.line);
        // Here the whole line has to match, including the lists of parameters and states in the
        // order SetUp gives them.
        EXPECT_EQ(FirstLine(bad.out), std::string("ERROR 2 ") + c.line + ": " + c.message);
    }
}

TEST_F(ScriptFixture, CallsPickTheFormByArgumentCountAndKeepTheResult) {
    // Countdown adds to count at 0.5, 1.0 and 1.5 seconds. After 1.1 seconds two steps are done,
    // and after 2.1 in total all three. The field still reads 0 right after the call, since the
    // routine first waits.
    const Result r =
        Run("load Probe\n"
            "call ScriptProbe.Show\n"
            "expect field ScriptProbe.label == \"shown\"\n"
            "call ScriptProbe.Show 3\n"
            "expect field ScriptProbe.label == \"shown 3\"\n"
            "call ScriptProbe.Show 4 \"seen\"\n"
            "expect field ScriptProbe.label == \"seen 4\"\n"
            "call ScriptProbe.Twice 21\n"
            "expect result == 42\n"
            "expect result ~= 40 2\n"
            "call ScriptProbe.Label\n"
            "expect result == \"seen 4\"\n"
            "call Logic/AudioSource.isPlaying\n"
            "expect result == false\n"
            "call ScriptProbe.Countdown 3\n"
            "expect field ScriptProbe.count == 0\n"
            "seconds 1.1\n"
            "expect field ScriptProbe.count == 2\n"
            "seconds 1\n"
            "expect field ScriptProbe.count == 3\n");
    EXPECT_TRUE(r.ok) << r.out;

    struct Case {
        const char* line;
        const char* message;
    };
    // The first Run made many calls, yet "no call has run yet" is expected: a result belongs to
    // the run that produced it. An operation without a return value replaces it with nothing to
    // compare, and a routine counts as such.
    const Case refusals[] = {
        {"call ScriptProbe.Show 1 \"a\" 2",
         "ScriptProbe.Show takes no arguments or 1 (int) or 2 (int, string), not 3"},
        {"call ScriptProbe.Show many", "argument 1: 'many' is not a whole number"},
        {"expect result == 1", "no call has run yet"},
        {"call ScriptProbe.Add 1\nexpect result == 1", "ScriptProbe.Add returns nothing"},
        {"call ScriptProbe.Countdown 1\nexpect result == 1",
         "ScriptProbe.Countdown starts a routine and returns nothing"},
        {"call ScriptProbe.Twice 1\nexpect result == two", "'two' is not a number"},
        {"call ScriptProbe.crew[1].Add 1", "'ScriptProbe.crew[1]' holds a object, not a component"},
    };
    for (const Case& c : refusals) {
        eng.LoadSceneNow("Empty");
        const Result bad = Run(std::string("load Probe\n") + c.line);
        EXPECT_NE(bad.out.find(std::string(": ") + c.message), std::string::npos) << bad.out;
        EXPECT_FALSE(bad.ok) << c.line;
    }
}

TEST_F(ScriptFixture, FreshClearsTheSurvivorsOfSceneLoadsUnlessKept) {
    // Each load of this scene adds another Keeper that later loads do not remove, so the number of
    // keepers tells how many loads have happened since the last clearing.
    eng.RegisterScene("Keeps", [](Scene& s) {
        GameObject& keeper = s.CreateObject("Keeper");
        keeper.AddComponent<ProbeKeeper>();
        s.engine().DontDestroyOnLoad(keeper);
    });
    const auto keepers = [&] {
        int n = 0;
        // Objects already marked as destroyed may still be visited, so they are left out. The
        // condition is a bool and adds 0 or 1.
        eng.ForEachObject([&](GameObject& o) { n += o.name == "Keeper" && !o.destroyed(); });
        return n;
    };
    ASSERT_TRUE(Run("load Keeps\nload Keeps\n").ok);
    EXPECT_EQ(keepers(), 2);
    // The two keepers from before go and the load makes one. With keep on the next Run that one
    // stays and the load adds the second.
    ASSERT_TRUE(Run("fresh\nload Keeps\n").ok);
    EXPECT_EQ(keepers(), 1);
    ASSERT_TRUE(Run("fresh keep\nload Keeps\n").ok);
    EXPECT_EQ(keepers(), 2);
    // A survivor made after the clearing survives the next load again.
    ASSERT_TRUE(Run("fresh\nload Keeps\nload Empty\n").ok);
    EXPECT_EQ(keepers(), 1);
    // What the survivors do as they go stays in the run that is over.
    ASSERT_TRUE(Run("fresh\nexpect absent KeeperGone\nexpect static ScriptProbe.runs == 0\n").ok);
    EXPECT_EQ(keepers(), 0);
}

TEST_F(ScriptFixture, ClockSetsTheWallClockToAnExactDate) {
    using namespace std::chrono;
    ASSERT_TRUE(Run("load Probe\nclock 2027-03-01T23:30:00Z\nframes 10\n").ok);
    const auto march = sys_days{year{2027} / 3 / 1} + hours{23} + minutes{30};
    // Equality is exact even after ten frames: a clock set to a date stands still until a command
    // moves it. A relative step then starts from that date, and 86400 seconds is exactly one day.
    EXPECT_EQ(eng.wallClock().NowUtc(), march);
    ASSERT_TRUE(Run("clock +86400\nseconds 2\n").ok);
    EXPECT_EQ(eng.wallClock().NowUtc(), march + hours{24});
    ASSERT_TRUE(Run("clock 2027-03-01T00:00:00\n").ok);
    EXPECT_EQ(eng.wallClock().NowUtc(), sys_days{year{2027} / 3 / 1});
    // fresh lets the clock run from the system clock again.
    ASSERT_TRUE(Run("fresh\n").ok);
    // The 5 seconds allow for the time between the two readings; a clock still held at 2027 or
    // shifted by a day would be far outside.
    EXPECT_NEAR(duration<double>(eng.wallClock().NowUtc() - system_clock::now()).count(), 0, 5);
}

TEST_F(ScriptFixture, FilesThatCannotBeReadOrHoldNothingAreErrors) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "airlift_script_files";
    // Clears what an interrupted earlier run may have left, since the folder name is fixed.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.drive");
    // Each temporary stream is closed at the end of its statement, so the files are complete
    // before they are read.
    std::ofstream(dir / "comments.drive") << "# nothing to run\n\n";
    std::ofstream(dir / "good.drive") << "load Probe\nexpect scene Probe\n";
    // Web and sound hooks are left unset, as the only script that runs uses just load and expect
    // scene.
    script::ScriptHost host;
    host.engine = &eng;
    struct Case {
        const char* file;
        int code;
        const char* message;
    };
    // The results are exit codes: 2 when there is nothing to run, 0 when all checks pass. A folder
    // counts as unreadable whatever its name ends in, and a file of comments is an error so that
    // an empty script cannot look like a success.
    const Case cases[] = {
        {"folder.drive", 2, "not a file"},
        {"missing.drive", 2, "no such file"},
        {"comments.drive", 2, "has no commands"},
        {"good.drive", 0, "1 passed, 0 failed"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        EXPECT_EQ(script::RunScriptFile(dir / c.file, host, out), c.code) << c.file;
        EXPECT_NE(out.str().find(c.message), std::string::npos) << out.str();
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ScriptFixture, PathsWalkPlainRecordsAndListsOfThem) {
    // A path may pass from a record into a list, on into another record and through an object
    // reference, both for reading and for writing. Writes go to the live record and not to a copy,
    // as the reads after the run show.
    const Result r =
        Run("load Probe\n"
            "expect field ScriptProbe.Panels.count == 2\n"
            "expect field ScriptProbe.Panels[1].TitleMsg == \"Free Cash\"\n"
            "expect field ScriptProbe.Panels[0].msgSpeed ~= 0.2 0.0001\n"
            "expect field ScriptProbe.Panels[0].panel == Caption\n"
            "expect field ScriptProbe.Panels[0].panel.Text.text == \"Ready\"\n"
            "expect active ScriptProbe.Panels[0].panel true\n"
            "expect field ScriptProbe.Panels[1].steps.count == 2\n"
            "expect field ScriptProbe.Panels[1].steps[1].say == \"two\"\n"
            "expect field ScriptProbe.main.first.say == \"hi\"\n"
            "set ScriptProbe.Panels[1].msgSpeed 0.5\n"
            "set ScriptProbe.Panels[0].offset.y 3\n"
            "set ScriptProbe.main.first.say \"yo\"\n"
            "set ScriptProbe.Panels[1].steps[0].say \"uno\"\n"
            "set ScriptProbe.Panels[1].panel Gauge\n"
            "set ScriptProbe.Panels[0].panel.Text.text \"Go\"\n");
    EXPECT_TRUE(r.ok) << r.out;
    const ScriptProbe& p = Probe();
    EXPECT_EQ(p.Panels[1].msgSpeed, 0.5f);
    EXPECT_EQ(p.Panels[0].offset, Vec3(0, 3, 0));
    EXPECT_EQ(p.main.first.say, "yo");
    EXPECT_EQ(p.Panels[1].steps[0].say, "uno");
    EXPECT_EQ(p.Panels[1].panel, eng.Find("Gauge"));
    // The script wrote through Panels[0].panel, and the text is read back through caption, which
    // refers to the same Text.
    EXPECT_EQ(p.caption->text, "Go");

    struct Case {
        const char* line;
        const char* message;
    };
    // A record as a whole can be neither compared nor set, only its fields. A list of records
    // needs an index first, and a single record must not have one. The messages print the field
    // list in the order of ProbePanel's Describe.
    const Case refusals[] = {
        {"expect field ScriptProbe.Panels[2].msgSpeed == 1",
         "'ScriptProbe.Panels' has 2 items, so [2] is past its end"},
        {"expect field ScriptProbe.Panels.msgSpeed == 1",
         "'ScriptProbe.Panels' is a list of ProbePanel records (fields: panel, TitleMsg, msgSpeed, offset, "
         "first, "
         "steps); pick one with [ITEM]"},
        {"expect field ScriptProbe.Panels[0].title == \"\"",
         "ProbePanel has no field 'title' (fields: panel,"},
        {"expect field ScriptProbe.main[0].msgSpeed == 1",
         "'ScriptProbe.main' is a ProbePanel record (fields:"},
        {"expect field ScriptProbe.main == 1", "'ScriptProbe.main' is a ProbePanel record (fields: panel,"},
        {"set ScriptProbe.Panels[0] 1", "'ScriptProbe.Panels[0]' names a ProbePanel record (fields: panel,"},
        {"set ScriptProbe.Panels.count 3",
         "'ScriptProbe.Panels.count' is worked out from a field and cannot be set"},
        {"set ScriptProbe.Panels[0].msgSpeed fast", "'fast' is not a number in the range of a float"},
        {"set ScriptProbe.Panels[1].steps[2].say \"x\"", "'ScriptProbe.Panels[1].steps' has 2 items"},
    };
    for (const Case& c : refusals) {
        eng.LoadSceneNow("Empty");
        const Result bad = Run(std::string("load Probe\n") + c.line);
        EXPECT_NE(FirstLine(bad.out).find(std::string("ERROR 2 ") + c.line + ": " + c.message),
                  std::string::npos)
            << bad.out;
    }
}

TEST_F(ScriptFixture, RotationFieldsReadAndWriteAsEulerDegrees) {
    // Each angle makes a trip through a quaternion, so the checks allow 0.01 for rounding. Setting
    // turn.z alone must leave the other two angles as they read, giving 10,20,0. The word north is
    // refused with the same message as a vector, and the four checks before it still count as
    // passed.
    const Result r =
        Run("load Probe\n"
            "expect field ScriptProbe.turn ~= 0,90,0 0.01\n"
            "expect field ScriptProbe.turn.y ~= 90 0.01\n"
            "set ScriptProbe.turn 10,20,30\n"
            "expect field ScriptProbe.turn ~= 10,20,30 0.01\n"
            "set ScriptProbe.turn.z 0\n"
            "expect field ScriptProbe.turn ~= 10,20,0 0.01\n"
            "set ScriptProbe.turn north\n");
    EXPECT_NE(r.out.find("ERROR 8 set ScriptProbe.turn north: 'north' is not a vector x,y,z"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("4 passed, 1 failed"), std::string::npos) << r.out;
    const Quat want = QuatFromEuler({10, 20, 0});
    EXPECT_NEAR(std::fabs(glm::dot(Probe().turn, want)), 1.0, 1e-5);
}

TEST_F(ScriptFixture, AWaitTooLongForTheTimeScaleIsRefusedBeforeItRuns) {
    // The scale of 0.125 is exact in binary, so the frame counts below are whole numbers without
    // rounding.
    ASSERT_TRUE(Run("load Probe\ncall ScriptProbe.SetTimeScale 0.125\n").ok);
    const auto frames = eng.time().frameCount;
    const Result r = Run("seconds 3600\n");
    // One game second at this scale takes 8 real ones, or 480 frames at 60 a second, so 3600
    // seconds need 3600 * 480 = 1728000 frames. The parser accepts the line, since 3600 is within
    // its own limit; only the runner knows the time scale.
    EXPECT_EQ(FirstLine(r.out),
              "ERROR 1 seconds 3600: at time scale 0.125 that takes 1728000 frames, more than "
              "864000 a line");
    // The count has not moved, so the length is worked out before the first frame and not noticed
    // partway through the wait.
    EXPECT_EQ(eng.time().frameCount, frames);
    EXPECT_TRUE(Run("seconds 1\n").ok);
    EXPECT_EQ(eng.time().frameCount - frames, 480);
}

}  // namespace
