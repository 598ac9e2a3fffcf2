/*
 * Checks the sound synthesiser by measuring the samples it makes: frequency by counting zero
 * crossings, length, loudness and silence in rests. The recipes are built in place from single
 * voices, tracks of notes or both. The last test compares a clip rendered at once with one
 * rendered on first use.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace engine;

// Counts upward zero crossings to measure a tone's frequency.
float MeasuredHz(const AudioClip& c, float from, float to) {
    const auto a = static_cast<size_t>(from * static_cast<float>(c.sampleRate));
    const auto b = static_cast<size_t>(to * static_cast<float>(c.sampleRate));
    int crossings = 0;
    // The comparison adds 0 or 1, and one full wave crosses upward once. Over the 0.35 s from 0.05
    // to 0.4 a 440 Hz tone gives about 154 crossings. One more or less shifts the result by about
    // 3 Hz, which is why the callers allow a margin.
    for (size_t i = a + 1; i < b; ++i) crossings += c.samples[i - 1] < 0 && c.samples[i] >= 0;
    return static_cast<float>(crossings) / (to - from);
}

TEST(Synth, NoteNames) {
    EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.f);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) is 261.63.
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(NoteFrequency("F#3"), 185.0f, 0.01f);
    EXPECT_FLOAT_EQ(NoteFrequency("-"), 0.f);
    // Zero stands for a rest and also for a name that cannot be read.
    EXPECT_FLOAT_EQ(NoteFrequency("H4"), 0.f);
    EXPECT_FLOAT_EQ(NoteFrequency("C4x"), 0.f);  // a name is read whole
    EXPECT_FLOAT_EQ(NoteFrequency("C44"), 0.f);
}

TEST(Synth, ARecipeOfAbsurdLengthStaysBounded) {
    // Loaders refuse such recipes; the synthesiser still never converts an unbounded length.
    SoundRecipe r;
    r.name = "endless";
    r.seconds = std::numeric_limits<float>::infinity();
    r.voices.push_back({Wave::Sine, 440, 0, 0.5f, 0, 1e30f, 0.005f, 0.05f, 0, 0});
    const AudioClip c = Synthesize(r);
    EXPECT_LE(c.length(), 120.f);
    // NaN is its own case because every ordered comparison with it is false, so a plain upper
    // limit need not catch it.
    r.seconds = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Synthesize(r).samples.size(), 0u);
}

TEST(Synth, ToneHasItsFrequencyAndLength) {
    SoundRecipe r;
    r.name = "tone";
    r.seconds = 0.5f;
    r.voices.push_back({Wave::Sine, 440, 0, 0.5f, 0, 0, 0.005f, 0.05f, 0, 0});
    const AudioClip c = Synthesize(r);
    EXPECT_NEAR(c.length(), 0.5f, 1e-3);
    EXPECT_NEAR(MeasuredHz(c, 0.05f, 0.4f), 440.f, 6.f);
}

TEST(Synth, TracksSetTheLengthAndTheClipNeverClips) {
    SoundRecipe r;
    r.name = "tune";
    // With no seconds given, the notes decide: 2 + 1 + 1 beats at half a second each make the 2 s
    // checked below.
    r.seconds = 0;
    r.tempo = 120;  // half a second a beat
    SynthTrack t;
    t.gain = 1;
    t.notes = {{"A4", 2}, {"-", 1}, {"A5", 1}};
    r.tracks = {t, t};  // two loud layers would overflow without normalising
    const AudioClip c = Synthesize(r);
    EXPECT_NEAR(c.length(), 2.f, 1e-3);
    // A4 sounds from 0 to 1 s, the rest lasts until 1.5 s and A5 fills the remainder. Each window
    // lies inside its note, away from the edges where the tone fades.
    EXPECT_NEAR(MeasuredHz(c, 0.1f, 0.9f), 440.f, 8.f);
    EXPECT_NEAR(MeasuredHz(c, 1.6f, 1.9f), 880.f, 15.f);
    int16_t peak = 0;
    for (int16_t s : c.samples) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_LE(peak, 32767 * 0.91);
    // 1.2 s falls inside the rest.
    EXPECT_LT(std::abs(c.samples[static_cast<size_t>(1.2f * static_cast<float>(c.sampleRate))]), 50)
        << "the rest is silent";
}

TEST(Synth, AClipLeftForLaterHasItsLengthNowAndTheSameSamplesOnFirstUse) {
    SoundRecipe r;
    r.name = "jingle";
    r.seconds = 0.2f;
    r.tempo = 240;
    r.voices.push_back({Wave::Square, 330, 660, 0.4f, 0, 0, 0.005f, 0.05f, 8, 0.5f});
    r.tracks.push_back({Wave::Triangle, 0.3f, 0.01f, 0.08f, {{"C4", 1}, {"-", 0.5f}, {"G4", 1.5f}}});
    const AudioClip now = Synthesize(r);
    const AudioClip later = SynthesizeLater(r);
    // These checks must come before Pcm(), which is the call that renders the samples.
    EXPECT_FALSE(later.rendered());
    EXPECT_FLOAT_EQ(later.length(), now.length()) << "the length is known before rendering";
    EXPECT_EQ(later.Pcm(), now.samples);
    EXPECT_TRUE(later.rendered());
    EXPECT_FLOAT_EQ(later.length(), now.length());
}

}  // namespace
