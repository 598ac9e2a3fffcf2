#include <gtest/gtest.h>

#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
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

/// Fields of every kind a script reads, operations it calls and statics it sets.
class ScriptProbe : public Behaviour<ScriptProbe> {
    AIRLIFT_CLASS(ScriptProbe)
  public:
    int count = 0;
    float speed = 1.5f;
    std::string label = "idle";
    bool armed = false;
    Vec3 spot{1, 2, 3};
    GameObject* target = nullptr;
    Text* caption = nullptr;
    Image* gauge = nullptr;
    Button* fire = nullptr;
    static int runs;
    static std::string mode;

    void Add(int n) { count += n; }
    void Rename(const std::string& s) { label = s; }
    void Aim(GameObject* o) { target = o; }
    void Pressed() { armed = true; }
    void Released() { armed = false; }
    void Clicked() { ++count; }
    void Beep() {
        gameObject().GetComponent<AudioSource>()->PlayOneShot(AudioClipLibrary::Get().Find("beep"));
    }
    void Visit(const std::string& address) { OpenURL(address); }
    void SetTimeScale(float s) { engine().time().timeScale = s; }
    void Freeze() { engine().time().timeScale = 0; }
    void FreezeLater(float delay) { Invoke("Freeze", delay); }
    static void Bump() { ++runs; }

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
            .StaticOp("Bump", &ScriptProbe::Bump);
    }
};
int ScriptProbe::runs = 0;
std::string ScriptProbe::mode = "start";
AIRLIFT_REGISTER(ScriptProbe);
AIRLIFT_RUN_STATE_RESET(ScriptProbe, [] {
    ScriptProbe::runs = 0;
    ScriptProbe::mode = "start";
});

GameObject& Widget(Scene& s, GameObject& canvas, const char* name, Vec2 centre) {
    GameObject& o = s.CreateObject(name, &canvas);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = centre;
    rt.sizeDelta = {200, 100};
    return o;
}

Button& MakeButton(Scene& s, GameObject& canvas, GameObject& logic, const char* name, Vec2 centre) {
    GameObject& o = Widget(s, canvas, name, centre);
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    b.onPress.push_back({&logic, "ScriptProbe", "Pressed"});
    b.onRelease.push_back({&logic, "ScriptProbe", "Released"});
    b.onClick.push_back({&logic, "ScriptProbe", "Clicked"});
    return b;
}

void BuildProbeScene(Scene& s) {
    GameObject& logic = s.CreateObject("Logic");
    auto& probe = logic.AddComponent<ScriptProbe>();
    logic.AddComponent<AudioSource>();
    s.CreateObject("Other").AddComponent<ScriptProbe>().count = 10;
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    probe.fire = &MakeButton(s, canvas, logic, "Fire", {300, 200});
    MakeButton(s, canvas, logic, "Locked", {700, 200}).interactable = false;
    MakeButton(s, canvas, logic, "Hidden", {1000, 200}).gameObject().SetActive(false);
    probe.caption = &Widget(s, canvas, "Caption", {300, 500}).AddComponent<Text>();
    probe.caption->text = "Ready";
    probe.gauge = &Widget(s, canvas, "Gauge", {700, 500}).AddComponent<Image>();
    probe.gauge->fillAmount = 0.25f;
    probe.gauge->raycastTarget = false;
}

struct ScriptFixture : ::testing::Test {
    Engine eng;
    headless::RecordingAudio sound{eng};
    RecordingWebOpener web;
    WebOpener* previousOpener = nullptr;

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
    }
    void TearDown() override {
        WebOpener::Install(previousOpener);
        eng.audio().SetBackend(nullptr);
        RunState::ResetAll();
    }

    struct Result {
        bool ok;
        std::string out;
    };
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
    ScriptProbe& Probe(const char* object = "Logic") {
        return *eng.Find(object)->GetComponent<ScriptProbe>();
    }
};

std::string FirstLine(const std::string& s) {
    return s.substr(0, s.find('\n'));
}

TEST_F(ScriptFixture, ExpectLinesSayOkOrWhatTheyFound) {
    struct Case {
        const char* line;
        const char* result;  // after "<ok|FAIL> 2 <line>"
        bool pass;
    };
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
    };
    for (const Case& c : cases) {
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
    EXPECT_EQ(r.out,
              "ERROR 3 frames x: 'x' is not a whole number of at least 0 (frames N)\n"
              "ERROR 5 wait 3: no command named 'wait' (fresh, pref, static, set, load, frames, seconds, "
              "realseconds, "
              "fps, clock, call, click, press, release, key, touch, tilt, accel, place, mark, expect)\n"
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
    EXPECT_EQ(Probe().count, 4);
    EXPECT_EQ(Probe("Other").count, 9);
    EXPECT_EQ(Probe().label, "two words");
    EXPECT_EQ(Probe().target, eng.Find("Other"));
    EXPECT_EQ(ScriptProbe::runs, 1);
    EXPECT_EQ(eng.prefs().GetInt("TotalScore"), 250);
    EXPECT_EQ(eng.prefs().GetFloat("Volume"), 0.25f);
    EXPECT_EQ(eng.prefs().GetString("VehicleControl"), "buttons");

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
    EXPECT_NEAR(std::fabs(glm::dot(in.gyroAttitude(), want)), 1.0, 1e-6);
    EXPECT_EQ(in.acceleration(), Vec3(0.5f, -1, 0));

    ASSERT_TRUE(Run("touch 3 move 30 20\nframes 1\n").ok);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(20, 0));
    ASSERT_TRUE(Run("key W up\ntouch 3 up 30 20\nframes 2\n").ok);
    EXPECT_FALSE(in.GetKey(Key::W));
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(ScriptFixture, TimeCommandsStepFixedFramesOnTheRightClock) {
    ASSERT_TRUE(Run("load Probe\nfps 50\n").ok);
    const Time& t = eng.time();
    auto frames = t.frameCount;
    double game = t.time, real = t.unscaledTime;

    ASSERT_TRUE(Run("fps 50\nframes 10\n").ok);
    EXPECT_EQ(t.frameCount - frames, 10);
    EXPECT_NEAR(t.unscaledTime - real, 0.2, 1e-5);

    // At half speed, a game second takes two real ones; a real second is half a game one.
    frames = t.frameCount, game = t.time, real = t.unscaledTime;
    ASSERT_TRUE(Run("call ScriptProbe.SetTimeScale 0.5\nseconds 1\n").ok);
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
    const Result frozen = Run("seconds 1\n");
    EXPECT_FALSE(frozen.ok);
    EXPECT_NE(frozen.out.find("ERROR 1 seconds 1: game time is frozen"), std::string::npos) << frozen.out;
}

TEST_F(ScriptFixture, ClockMovesTheWallClockBothWays) {
    using namespace std::chrono;
    const auto before = eng.wallClock().NowUtc() - system_clock::now();
    ASSERT_TRUE(Run("clock +90000\n").ok);
    EXPECT_NEAR(duration<double>(eng.wallClock().NowUtc() - system_clock::now() - before).count(), 90000, 1);
    ASSERT_TRUE(Run("clock -100000\n").ok);
    EXPECT_NEAR(duration<double>(eng.wallClock().NowUtc() - system_clock::now() - before).count(), -10000, 1);
}

TEST_F(ScriptFixture, ButtonsAreUsedAsATouchWould) {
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

}  // namespace
