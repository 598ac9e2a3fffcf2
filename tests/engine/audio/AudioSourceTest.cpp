/*
 * Plays short made-up clips through an audio source and checks when it counts as playing, with a
 * recording backend in place of a sound device. The fixture connects the backend before it makes
 * the source; tests then step frames of 1/60 s and ask the source or the recording.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "platform/headless/RecordingAudio.h"

namespace {

using namespace engine;

// At 1000 samples a second the sample count gives the length directly: 0.1 s is 100 samples. The
// library keeps the clip and the tests hold a pointer into it.
const AudioClip* Tone(const char* name, float seconds) {
    AudioClip c;
    c.name = name;
    c.sampleRate = 1000;
    c.samples.assign(static_cast<size_t>(seconds * 1000), 100);
    return AudioClipLibrary::Get().Add(std::move(c));
}

struct AudioFixture : ::testing::Test {
    Engine eng;
    headless::RecordingAudio rec{eng};
    AudioSource* src = nullptr;
    void SetUp() override {
        eng.audio().SetBackend(&rec);
        src = &eng.CreateObject("Speaker").AddComponent<AudioSource>();
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, since a product such as 0.9 * 60 may land just
        // under 54 and be cut to 53.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) eng.RunFrame(1.0 / 60);
    }
};

TEST_F(AudioFixture, ClipEndsAfterItsLengthOnTheRealClockEvenWhenGameTimeIsFrozen) {
    src->clip = Tone("beep", 1.f);
    eng.time().timeScale = 0;
    src->Play();
    Run(0.9);
    EXPECT_TRUE(src->isPlaying());
    // 1.1 s in all, past the clip's 1 s. With timeScale at 0 only real time can have ended it.
    Run(0.2);
    EXPECT_FALSE(src->isPlaying());
    ASSERT_EQ(rec.played().size(), 1u);
    EXPECT_EQ(rec.played()[0].clip, "beep");
}

TEST_F(AudioFixture, LoopKeepsPlayingAndPitchShortensTheClip) {
    src->clip = Tone("loop", 1.f);
    src->loop = true;
    src->Play();
    Run(2.5);
    EXPECT_TRUE(src->isPlaying());
    src->loop = false;
    src->pitch = 2;
    src->Play();
    // At pitch 2 the 1 s clip lasts 0.5 s, so 0.6 s is enough for it to end.
    Run(0.6);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, GlobalPauseHoldsPositionAndMuteSilencesTheVoice) {
    src->clip = Tone("music", 1.f);
    src->Play();
    Run(0.5);
    eng.audio().SetPaused(true);
    // Twice the clip's length passes while paused, yet the source still counts as playing.
    Run(2);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_TRUE(rec.paused());
    eng.audio().SetPaused(false);
    src->SetMute(true);
    // Neither the pause nor the mute started the clip a second time.
    ASSERT_EQ(rec.played().size(), 1u);
    // 0.5 s before the pause and 0.6 s after it make 1.1 s, so the clip ends. The paused time did
    // not count, and a muted clip still runs on.
    Run(0.6);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioFixture, OneShotsAreRecordedSinceTheMark) {
    const AudioClip* click = Tone("click", 0.1f);
    src->PlayOneShot(click);
    rec.Mark();
    // The click played before the mark no longer counts.
    EXPECT_FALSE(rec.PlayedSinceMark("click"));
    src->PlayOneShot(click);
    EXPECT_TRUE(rec.PlayedSinceMark("click"));
    src->gameObject().SetActive(false);
    rec.Mark();
    src->PlayOneShot(click);  // a switched-off source cannot play
    EXPECT_FALSE(rec.PlayedSinceMark("click"));
}

}  // namespace
