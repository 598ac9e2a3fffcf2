/*
 * Checks which clip each sound operation plays, under which preference switch, and what it does to
 * the looping flag of the one audio source it shares with the others. A registered scene supplies
 * a controller with short synthetic clips, and a recording backend logs whatever is played, so the
 * tests compare log entries and source state instead of listening. The looping flag carries over
 * from one call to the next, which is why the order of calls matters in several tests. The
 * controller also keeps static state, reset around each test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "game/audio/SoundController.h"
#include "platform/headless/RecordingAudio.h"

namespace {

using namespace engine;
using game::SoundController;

// At 1000 samples per second a clip has one sample per millisecond, so the default clip lasts
// exactly one second; the timing tests depend on that. The clip is moved into the global library,
// and the pointer returned is the library's.
const AudioClip* Clip(const std::string& name, float seconds = 1) {
    AudioClip c;
    c.name = name;
    c.sampleRate = 1000;
    c.samples.assign(static_cast<size_t>(seconds * 1000), 100);
    return AudioClipLibrary::Get().Add(std::move(c));
}

/// Scene data of a controller: one clip per slot, named after it, and two clips per pool.
void Dress(SoundController& s) {
    s.menu_music_clip = Clip("menu_music");
    s.ingame_music_clip = Clip("ingame_music");
    s.btn_sound_clip = Clip("btn");
    s.level_complete = Clip("level_complete");
    s.game_over = Clip("game_over");
    s.greenRing = Clip("greenRing");
    s.carCrash = Clip("carCrash");
    s.starsCollect = Clip("starsCollect");
    s.GreetingSoundsList = {Clip("greeting_a"), Clip("greeting_b")};
    s.CrashSoundsList = {Clip("crash_a"), Clip("crash_b")};
    s.TrafficSoundsList = {Clip("traffic_a"), Clip("traffic_b")};
    s.DialogSoundsList = {Clip("dialog_a"), Clip("dialog_b")};
}

struct SoundFixture : ::testing::Test {
    Engine eng;
    headless::RecordingAudio rec{eng};

    void SetUp() override {
        // The controller's run state is static and would otherwise carry over from the previous
        // test, making the next controller look like a second copy.
        SoundController::ResetRunState();
        eng.SetPrefs(PreferenceStore::InMemory());
        eng.audio().SetBackend(&rec);
        eng.RegisterScene("WithSound", [](Scene& scene) {
            GameObject& o = scene.CreateObject("SoundController");
            auto& src = o.AddComponent<AudioSource>();
            // The looping rule needs a source that loops to begin with; the operations that clear
            // the flag would otherwise have no visible effect.
            src.loop = true;
            Dress(o.AddComponent<SoundController>());
        });
    }
    void TearDown() override {
        SoundController::ResetRunState();
        eng.audio().SetBackend(nullptr);  // the recorder goes before the engine's sources
    }

    SoundController& Load() {
        eng.LoadSceneNow("WithSound");
        return *eng.FindObjectOfType<SoundController>();
    }
    static AudioSource& Source(SoundController& s) { return *s.gameObject().GetComponent<AudioSource>(); }
    // Steps in frames of 0.1 seconds. The added 0.5 rounds to the nearest frame, so that a product
    // just below a whole number does not lose one: 1.5 gives 15 frames.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) eng.RunFrame(0.1);
    }
};

// One row of expectations per operation, called through a member pointer. `plays` is a prefix
// because a pool may pick either of its two clips: "crash_" accepts both crash_a and crash_b.
struct OpCase {
    void (SoundController::*op)();
    const char* name;
    const char* switchKey;  // the preference the operation reads
    const char* plays;      // clip name prefix it plays
    bool oneShot;
    bool clearsLoop;
};

const OpCase kOps[] = {
    {&SoundController::MenuMusicPlay, "MenuMusicPlay", "music", "menu_music", false, false},
    {&SoundController::IngameMusicPlay, "IngameMusicPlay", "music", "ingame_music", false, false},
    {&SoundController::LevelCompleteSound, "LevelCompleteSound", "music", "level_complete", false, true},
    {&SoundController::GameOverSound, "GameOverSound", "music", "game_over", false, true},
    {&SoundController::ButtonSoundPlay, "ButtonSoundPlay", "sound", "btn", true, false},
    {&SoundController::GreenRingSoundPlay, "GreenRingSoundPlay", "sound", "greenRing", true, false},
    {&SoundController::StarsSoundPlay, "StarsSoundPlay", "sound", "starsCollect", true, false},
    {&SoundController::CarCrashSoundPlay, "CarCrashSoundPlay", "sound", "carCrash", true, true},
    {&SoundController::GreetingSound, "GreetingSound", "sound", "greeting_", true, false},
    {&SoundController::CrashSound, "CrashSound", "sound", "crash_", true, true},
    {&SoundController::TrafficSound, "TrafficSound", "sound", "traffic_", true, true},
    {&SoundController::DialogSound, "DialogSound", "sound", "dialog_", true, true},
};

TEST_F(SoundFixture, EveryOperationHonoursItsSwitchOnEveryCallAndTheLoopingRule) {
    SoundController& s = Load();
    AudioSource& src = Source(s);
    for (const OpCase& c : kOps) {
        const char* other = std::string(c.switchKey) == "music" ? "sound" : "music";
        // 1 is off and 0 is on. Switching between calls on the same controller proves that the
        // preference is read at every call and not remembered.
        for (int setting : {1, 0}) {
            eng.prefs().SetInt(c.switchKey, setting);
            eng.prefs().SetInt(other, 1);  // the other switch never matters
            // An earlier row may have cleared the flag, so each case starts again from a looping
            // source.
            src.loop = true;
            const size_t before = rec.played().size();
            (s.*c.op)();
            const bool on = setting == 0;
            ASSERT_EQ(rec.played().size(), before + (on ? 1 : 0)) << c.name << " switch " << setting;
            // The flag falls only when the sound really plays. CrashSound clears it with setting 0
            // but leaves it alone with setting 1, and ButtonSoundPlay leaves it alone with both.
            EXPECT_EQ(src.loop, !(on && c.clearsLoop)) << c.name << " switch " << setting;
            if (!on) continue;
            const auto& p = rec.played().back();
            // With a start position of 0, `rfind` can match only at the beginning, which makes
            // this a prefix test.
            EXPECT_EQ(p.clip.rfind(c.plays, 0), 0u) << c.name << " played " << p.clip;
            EXPECT_EQ(p.oneShot, c.oneShot) << c.name;
            if (c.oneShot) {
                EXPECT_EQ(p.gain, 1.f) << c.name;
            } else {
                EXPECT_EQ(src.clipName(), p.clip) << c.name << " replaces the source's clip";
            }
        }
    }
}

TEST_F(SoundFixture, StopMusicCheckStopsWhenMusicIsOffAndStartsTheMenuMusicWhenOn) {
    SoundController& s = Load();
    AudioSource& src = Source(s);
    // Something has to be playing first, or the check for silence below would prove nothing.
    s.IngameMusicPlay();
    eng.prefs().SetInt("music", 1);
    s.StopMusicCheck();
    EXPECT_FALSE(src.isPlaying());
    s.MenuMusicPlay();
    EXPECT_FALSE(src.isPlaying()) << "music off: nothing starts";

    eng.prefs().SetInt("music", 0);  // the options screen turns it back on
    // Limits the next query to what StopMusicCheck itself starts.
    rec.Mark();
    s.StopMusicCheck();
    EXPECT_TRUE(src.isPlaying());
    EXPECT_TRUE(rec.PlayedSinceMark("menu_music"));
}

TEST_F(SoundFixture, AfterACrashSoundTheMusicFinishesItsPassAndLaterTracksPlayOnce) {
    SoundController& s = Load();
    AudioSource& src = Source(s);
    s.IngameMusicPlay();
    // The clip lasts one second, so still playing after 1.5 shows that it has repeated. The crash
    // then comes halfway through the second pass: 0.4 more reaches 1.9 and plays on, another 0.2
    // reaches 2.1, past the end at 2.0.
    Run(1.5);
    EXPECT_TRUE(src.isPlaying()) << "the scene's source loops the music";

    s.CrashSound();
    Run(0.4);
    EXPECT_TRUE(src.isPlaying()) << "the current pass plays on";
    Run(0.2);
    EXPECT_FALSE(src.isPlaying()) << "and does not repeat";

    // Starting a new track does not set the flag again, so this one-second clip is over after 1.1
    // seconds.
    s.MenuMusicPlay();
    Run(1.1);
    EXPECT_FALSE(src.isPlaying()) << "later tracks of the run play once";
}

TEST_F(SoundFixture, EmptyPoolsPlayNothingAndKeepTheLoopingFlagAndOneClipPoolsAlwaysPlayIt) {
    SoundController& s = Load();
    AudioSource& src = Source(s);
    s.CrashSoundsList.clear();
    s.TrafficSoundsList.clear();
    s.DialogSoundsList.clear();
    s.GreetingSoundsList = {Clip("only_hello")};
    const size_t before = rec.played().size();
    s.CrashSound();
    s.TrafficSound();
    s.DialogSound();
    EXPECT_EQ(rec.played().size(), before);
    // These three operations clear the flag when they play, so it must survive when their pools
    // are empty.
    EXPECT_TRUE(src.loop);
    // Repeated calls show that a pool of one gives its single clip each time, with no call left
    // silent.
    for (int i = 0; i < 5; ++i) s.GreetingSound();
    ASSERT_EQ(rec.played().size(), before + 5);
    for (size_t i = before; i < rec.played().size(); ++i) EXPECT_EQ(rec.played()[i].clip, "only_hello");
}

TEST_F(SoundFixture, TheFirstControllerSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    SoundController& first = Load();
    first.MenuMusicPlay();
    const size_t started = rec.played().size();
    // Volume and pause are put in the wrong state on purpose, so that the values checked at the
    // end can only come from the second scene load.
    eng.audio().SetVolume(0);
    eng.audio().SetPaused(true);

    eng.LoadSceneNow("WithSound");
    eng.RunFrame(0.1);  // the copy goes at the end of the frame
    std::vector<SoundController*> all;
    eng.FindObjectsOfType(all);
    ASSERT_EQ(all.size(), 1u);
    // Comparing addresses shows that the survivor is the original controller and not the copy from
    // the second scene.
    EXPECT_EQ(all[0], &first);
    EXPECT_TRUE(Source(first).isPlaying());
    EXPECT_EQ(rec.played().size(), started) << "the menu music did not restart";
    EXPECT_EQ(eng.audio().volume(), 1.f) << "the copy still restores the global volume";
    EXPECT_FALSE(eng.audio().paused());
    EXPECT_TRUE(SoundController::objCreated);
}

}  // namespace

namespace {

TEST_F(SoundFixture, ClipFieldsAreSetAndReadByClipNameThroughTheClassTable) {
    SoundController& s = Load();
    const ClassInfo& cls = s.classInfo();
    // Fields are set by name, so the clips must be in the library first; the returned pointers are
    // not needed.
    Clip("hello_1");
    Clip("hello_2");
    EXPECT_TRUE(cls.FindField("GreetingSoundsList")->set(&s, Value(StringList{"hello_1", "hello_2"})));
    ASSERT_EQ(s.GreetingSoundsList.size(), 2u);
    EXPECT_EQ(s.GreetingSoundsList[1]->name, "hello_2");
    EXPECT_EQ(std::get<std::string>(cls.FindField("menu_music_clip")->get(&s)), "menu_music");
    // An unknown name makes the setter return false without touching the field, unlike the empty
    // name below, which is accepted and clears the slot.
    EXPECT_FALSE(cls.FindField("carCrash")->set(&s, Value(std::string("no_such_clip"))));
    EXPECT_EQ(s.carCrash->name, "carCrash") << "a refused name leaves the field as it was";
    EXPECT_TRUE(cls.FindField("carCrash")->set(&s, Value(std::string())));
    EXPECT_EQ(s.carCrash, nullptr);
}

}  // namespace
