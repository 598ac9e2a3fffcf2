/*
 * Builds the mission's opening as a small scene and plays it at a fixed 60 frames a second,
 * watching the script from outside through active flags, fader flags, animator parameters and
 * pending calls. Each test loads the scene and then runs frames, since the script acts only as
 * game time passes. The stored VideoPlayCounter outlives a load and decides whether the opening
 * plays or the mission starts directly. The fader also keeps static state, which the fixture
 * resets around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "game/menus/ScreenFaderSB.h"
#include "game/mission/CharacterBehaviour.h"
#include "game/mission/Task_1.h"
#include "tests/game/mission/PeopleController.h"

namespace {

using namespace engine;
using game::Task_1;

constexpr int kFps = 60;

/// The mission's opening as a scene: every object the script switches, a fader and a HUD panel.
void BuildOpening(Scene& scene) {
    // Objects start in the state the script has to change: Camera2 is off and Camera_Start on, for
    // instance, so a mark waiting for the opposite cannot hold before the script has acted.
    auto obj = [&](const char* name, bool on = true) {
        GameObject& o = scene.CreateObject(name);
        o.SetActive(on);
        return &o;
    };
    GameObject& faderObj = scene.CreateObject("Fader");
    auto& img = faderObj.AddComponent<Image>();
    img.color = {0, 0, 0, 0};
    faderObj.AddComponent<game::ScreenFaderSB>().FaderImage = &img;

    GameObject& camera = scene.CreateObject("Camera");
    auto& music = camera.AddComponent<AudioSource>();
    // Off at first, so that finding it enabled at 29.2 s proves the script switched it on.
    music.SetEnabled(false);

    GameObject* customer = obj("Customer");
    customer->AddComponent<Animator>().SetController(mission_test::PeopleController());
    auto& cb = customer->AddComponent<game::CharacterBehaviour>();
    cb.Initial_Activity = game::CharacterBehaviour::InitialActivity::Discussion;
    cb.Walk = game::CharacterBehaviour::walking::WalkCarryBox;

    auto& t = scene.CreateObject("Opening").AddComponent<Task_1>();
    t.Camera_Start = obj("Camera_Start");
    t.Camera2 = obj("Camera2", false);
    t.Camera3 = obj("Camera3", false);
    t.cameralast = obj("cameralast", false);
    t.customer = customer;
    t.Taxi1 = obj("Taxi1");
    t.Taxi2 = obj("Taxi2", false);
    t.Femeale_EndPoint = obj("Femeale_EndPoint", false);
    t.Animation_Panel = obj("Animation_Panel", false);
    t.SkipBtn = obj("SkipBtn", false);
    t.GamePlay_Panel = obj("GamePlay_Panel", false);
}

struct OpeningFixture : ::testing::Test {
    Engine eng;
    Task_1* task = nullptr;

    void SetUp() override {
        // Static fader state outlives the engine of a single test, so it is cleared before the
        // scene is built and again in TearDown for whichever test runs next.
        game::ScreenFaderSB::ResetRunState();
        eng.SetPrefs(PreferenceStore::InMemory());
        eng.RegisterScene("Opening", BuildOpening);
    }
    void TearDown() override { game::ScreenFaderSB::ResetRunState(); }
    void Load() {
        eng.LoadSceneNow("Opening");
        // Looked up again after every load, because the pointer from the previous load belongs to
        // a scene that has been replaced.
        task = eng.FindObjectOfType<Task_1>();
    }
    void Frame() { eng.RunFrame(1.0 / kFps); }
    // The script switches objects off, so the lookup has to include inactive ones. The result is
    // dereferenced unchecked: the name must be one that BuildOpening creates.
    GameObject& Obj(const char* name) { return *eng.FindIncludingInactive(name); }
    bool On(const char* name) { return Obj(name).activeSelf(); }
    game::ScreenFaderSB& Fader() { return *Obj("Fader").GetComponent<game::ScreenFaderSB>(); }
    Animator& CustomerAnim() { return *Obj("Customer").GetComponent<Animator>(); }
};

TEST_F(OpeningFixture, TheScriptRunsItsThirtyOneSecondChainToTheFrame) {
    Load();
    // Each observation and the second after the script's start at which it must first hold, checked
    // in order: a mark is looked for only once the one before it has been seen.
    struct Mark {
        const char* what;
        double at;
        std::function<bool()> holds;
        // Stays -1 when the mark is never seen, which fails the comparison with its expected
        // frame.
        int64_t frame = -1;
    };
    // The order carries meaning: IsFadeIn alone is awaited at 19.7 s and again at 26.2 s, and only
    // the marks in between, which need the fader to have moved on, tell the two fades apart.
    std::vector<Mark> marks = {
        {"Camera2 shown (Wait2)", 5, [&] { return On("Camera2"); }},
        {"Camera_Start hidden (Wait3)", 6, [&] { return !On("Camera_Start"); }},
        {"Camera2 hidden, fade to dark (Wait4)", 10, [&] { return !On("Camera2") && Fader().IsFadeIn; }},
        {"Camera3 and the customer's call (Wait5)", 12,
         [&] { return On("Camera3") && CustomerAnim().IsTriggerSet("Call") && Fader().IsFadeOut; }},
        {"customer walks (Wait6)", 17, [&] { return CustomerAnim().GetFloat("Walk_ID") == 1.f; }},
        {"second fade to dark (Wait8)", 19.7, [&] { return Fader().IsFadeIn; }},
        {"customer gone, last camera (Wait7)", 20.5, [&] { return !On("Customer") && On("cameralast"); }},
        // Its fade-out meets a screen that is already clear and ends at once.
        {"taxi swapped (Wait9)", 21.2, [&] { return !On("Taxi1") && On("Taxi2") && !Fader().IsFadeOut; }},
        {"third fade to dark (Wait10)", 26.2, [&] { return Fader().IsFadeIn; }},
        {"end point shown (Wait11)", 28.2, [&] { return On("Femeale_EndPoint"); }},
        {"camera sound on (Wait12)", 29.2,
         [&] { return Obj("Camera").GetComponent<AudioSource>()->enabled(); }},
        {"HUD panel shown (GameStart)", 31.2, [&] { return On("GamePlay_Panel") && !On("Animation_Panel"); }},
    };
    // The next Frame() counts as frame 0 of the script, so a mark at 5 s is expected at frame 300.
    const int64_t start = eng.time().frameCount + 1;  // the frame the script starts in
    size_t next = 0;
    // 35 s outlasts the 31.2 s chain, so no call may be left pending after the loop.
    for (int i = 0; i < 35 * kFps; ++i) {
        Frame();
        // A loop rather than a single test, because one frame can satisfy several marks in a row.
        while (next < marks.size() && marks[next].holds())
            marks[next++].frame = eng.time().frameCount - start;
    }
    // Rounding absorbs the floating-point error in products such as 19.7 * 60, which stands for
    // frame 1182.
    for (const Mark& m : marks) EXPECT_EQ(m.frame, std::lround(m.at * kFps)) << m.what;
    EXPECT_EQ(eng.pendingCallCount(), 0u);
    EXPECT_EQ(eng.prefs().GetInt("VideoPlayCounter"), 1);
    EXPECT_EQ(eng.time().timeScale, 1.f);
}

TEST_F(OpeningFixture, TheCustomerWalksOneUnitPerSecondAlongItsForwardAxis) {
    Load();
    GameObject& c = Obj("Customer");
    c.transform().SetLocalEulerAngles({0, 90, 0});  // facing +x
    // The first frame starts the script and the next 1020 bring it to 17 s, where the walk begins.
    // The 120 frames after that should cover 2 units.
    for (int i = 0; i < 17 * kFps + 1; ++i) Frame();
    const Vec3 at17 = c.transform().position();
    for (int i = 0; i < 2 * kFps; ++i) Frame();
    const Vec3 moved = c.transform().position() - at17;
    EXPECT_NEAR(moved.x, 2, 1e-3);
    EXPECT_NEAR(moved.z, 0, 1e-3);
}

TEST_F(OpeningFixture, ASkipAtAnyMomentHandsOverAVisibleMission) {
    // Skipped before any fade, while going dark (Wait4), fully dark before the fade-out that Wait5
    // would start, going dark again (Wait8), and with the screen clear.
    for (const double at : {3.0, 10.5, 11.5, 20.0, 24.0}) {
        SCOPED_TRACE(at);
        // The previous pass left the counter at 1, which would make this load go straight to the
        // mission with no opening to skip.
        eng.prefs().SetInt("VideoPlayCounter", 0);
        Load();
        for (int i = 0; i < static_cast<int>(at * kFps) + 1; ++i) Frame();
        eng.time().timeScale = 0.5f;  // whatever the time scale, skipping sets it back to 1
        task->Skip_Button();
        EXPECT_TRUE(On("GamePlay_Panel"));
        EXPECT_FALSE(On("Animation_Panel"));
        EXPECT_FALSE(On("SkipBtn"));
        EXPECT_EQ(eng.time().timeScale, 1.f);
        // Gives a fade that was under way at the skip time to finish, so both flags must be down
        // and the image clear.
        for (int i = 0; i < 3 * kFps; ++i) Frame();
        EXPECT_FALSE(Fader().IsFadeIn);
        EXPECT_FALSE(Fader().IsFadeOut);
        EXPECT_LE(Obj("Fader").GetComponent<Image>()->color.a, 0.f)
            << "the mission is not behind a dark screen";
        EXPECT_GT(Obj("Fader").GetComponent<Image>()->color.a, -0.1f)
            << "and a later fade-in starts from clear";
        // The earliest skip, at 3 s, leaves about 28 s of the chain. With the 3 s above, 33 s have
        // then passed, so any call that survived the skip would have come due.
        for (int i = 0; i < 30 * kFps; ++i) Frame();
        EXPECT_EQ(eng.pendingCallCount(), 0u) << "nothing of the script runs after the skip";
    }
}

TEST_F(OpeningFixture, PlaysOncePerMenuVisitAndNotOnAReplay) {
    Load();
    Frame();
    EXPECT_TRUE(On("Animation_Panel"));
    EXPECT_TRUE(task->IsInvoking("Wait1"));

    Load();  // replay from the result screen
    Frame();
    EXPECT_FALSE(On("Animation_Panel"));
    EXPECT_TRUE(On("GamePlay_Panel"));
    // Without a name this asks about every call, so no step of the chain may be scheduled on a
    // replay.
    EXPECT_FALSE(task->IsInvoking());

    eng.prefs().SetInt("VideoPlayCounter", 0);  // the main menu starts again
    Load();
    Frame();
    EXPECT_TRUE(On("Animation_Panel"));
    EXPECT_TRUE(On("SkipBtn"));
    EXPECT_EQ(eng.prefs().GetInt("VideoPlayCounter"), 1);
}

}  // namespace
