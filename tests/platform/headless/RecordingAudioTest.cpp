/*
 * Plays far more one-shot sounds than the recorder keeps and checks that its list stays within the
 * limit while the total count and the mark remain right.
 */
#include "platform/headless/RecordingAudio.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace {

TEST(RecordingAudio, ALongRunKeepsOnlyTheLatestStarts) {
    engine::Engine eng;
    headless::RecordingAudio rec(eng);
    engine::AudioClip clip;
    engine::VoiceParams oneShot;
    oneShot.oneShot = true;
    const size_t plays = headless::RecordingAudio::kKeptSounds * 5 + 7;
    for (size_t i = 0; i < plays; ++i) {
        clip.name = i + 1 == plays ? "last" : "tick";
        // True when three plays are left, so the marked stretch holds two ticks and then "last".
        if (i + 3 == plays) rec.Mark();
        rec.Play(clip, oneShot);
        ASSERT_LE(rec.played().size(), headless::RecordingAudio::kKeptSounds);
    }
    EXPECT_EQ(rec.playedCount(), plays);
    EXPECT_EQ(rec.played().back().clip, "last");
    // The mark moves with the dropped starts: it still covers the last three.
    EXPECT_TRUE(rec.PlayedSinceMark("last"));
    rec.Mark();
    EXPECT_FALSE(rec.PlayedSinceMark("last"));
}

}  // namespace
