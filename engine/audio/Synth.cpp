/*
 * Renders sound recipes into 16-bit mono clips. Voices and track notes are all added into one
 * float buffer by AddVoice, a note being turned into a voice first, and the finished mix is scaled
 * and converted at the end. Synthesize and SynthesizeLater both size the clip through ClipSamples,
 * so the length promised early matches the samples rendered later.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Phase counts cycles, not radians, and only its fraction matters. The triangle, for example,
// gives -1 at 0, 0 at 0.25, 1 at 0.5 and 0 at 0.75. Noise ignores phase and advances the caller's
// state, which must not be 0 because the shifts would then yield 0 forever.
float Oscillate(Wave w, float phase, uint32_t& noise) {
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Square:
            return p < 0.5f ? 1.f : -1.f;
        case Wave::Triangle:
            return p < 0.5f ? 4.f * p - 1.f : 3.f - 4.f * p;
        case Wave::Saw:
            return 2.f * p - 1.f;
        case Wave::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.f - 1.f;
    }
    return 0;
}

float Envelope(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0;
    float e = 1;
    if (attack > 0 && t < attack) e = t / attack;
    // Where attack and release overlap, the lower ramp wins: with length 0.1, attack 0.08 and
    // release 0.05, t = 0.07 gives min(0.875, 0.6) = 0.6.
    if (release > 0 && t > length - release) e = std::min(e, (length - t) / release);
    return e;
}

/// A recipe never renders longer than this, whatever it asks for: clips live in memory.
constexpr float kMaxClipSeconds = 120;

/// Seconds held to [0, kMaxClipSeconds], NaN as 0, so a sample count always fits its type.
float BoundSeconds(float s) {
    return s > 0 ? std::min(s, kMaxClipSeconds) : 0.f;
}

void AddVoice(std::vector<float>& out, int rate, const SynthVoice& v, float clipSeconds) {
    // Without a length of its own, a voice fills the rest of the clip: a start of 0.5 in a 2 s
    // clip leaves 1.5 s. A start past the end gives a negative value, bounded to 0.
    const float length = BoundSeconds(v.length > 0 ? v.length : clipSeconds - v.start);
    const float f1 = v.freqEnd > 0 ? v.freqEnd : v.freq;
    // A fixed seed per voice makes the same recipe render the same noise every time.
    uint32_t noise = 0x12345678u;
    float phase = 0;
    const auto first = static_cast<size_t>(BoundSeconds(v.start) * static_cast<float>(rate));
    const auto count = static_cast<size_t>(length * static_cast<float>(rate));
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float k = length > 0 ? t / length : 0;
        const float freq = v.freq + (f1 - v.freq) * k;
        // Summing the phase step by step keeps the wave continuous while the frequency sweeps.
        phase += freq / static_cast<float>(rate);
        float amp = v.gain * Envelope(t, length, v.attack, v.release);
        // The factor swings between 1 and 1 - tremoloDepth, so depth 0.5 dips to half the level.
        if (v.tremoloHz > 0) amp *= 1.f - v.tremoloDepth * 0.5f * (1.f + std::sin(kTwoPi * v.tremoloHz * t));
        out[first + i] += amp * Oscillate(v.wave, phase, noise);
    }
}

float TrackSeconds(const SynthTrack& t, float tempo) {
    float beats = 0;
    for (auto& n : t.notes) beats += n.beats;
    return beats * 60.f / tempo;
}

}  // namespace

float NoteFrequency(const std::string& pitch) {
    if (pitch.empty() || pitch == "-") return 0;
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = pitch[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semis = kSemitone[letter - 'A'];
    size_t i = 1;
    if (i < pitch.size() && (pitch[i] == '#' || pitch[i] == 'b')) semis += pitch[i++] == '#' ? 1 : -1;
    // One octave digit ends the name: "C4x" is no note.
    if (i + 1 != pitch.size() || pitch[i] < '0' || pitch[i] > '8') return 0;
    const int octave = pitch[i] - '0';
    // A lies 9 semitones above C, hence the -9. C4 gives -9, about 261.6 Hz; Bb3 gives -12 + 10 -
    // 9 = -11, about 233.1 Hz.
    const int fromA4 = (octave - 4) * 12 + semis - 9;
    return 440.f * std::pow(2.f, static_cast<float>(fromA4) / 12.f);
}

namespace {

// Only tracks stretch the clip; a voice running past its end is cut off in AddVoice.
float ClipSeconds(const SoundRecipe& r) {
    float seconds = r.seconds;
    for (auto& t : r.tracks) seconds = std::max(seconds, TrackSeconds(t, r.tempo));
    return BoundSeconds(seconds);
}

size_t ClipSamples(const SoundRecipe& r) {
    return static_cast<size_t>(ClipSeconds(r) * static_cast<float>(r.sampleRate));
}

}  // namespace

AudioClip Synthesize(const SoundRecipe& r) {
    const float seconds = ClipSeconds(r);
    std::vector<float> mix(ClipSamples(r), 0.f);
    for (auto& v : r.voices) AddVoice(mix, r.sampleRate, v, seconds);
    const float beat = 60.f / r.tempo;
    for (auto& t : r.tracks) {
        float at = 0;
        for (auto& n : t.notes) {
            const float f = NoteFrequency(n.pitch);
            if (f > 0) {
                SynthVoice v{t.wave, f, 0, t.gain, at, n.beats * beat, t.attack, t.release, 0, 0};
                AddVoice(mix, r.sampleRate, v, seconds);
            }
            // Rests and unknown notes add no voice but still take up their time.
            at += n.beats * beat;
        }
    }
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // Only loud mixes are scaled: a peak of 1.8 gives 0.5, while a peak of 0.9 or less stays as it
    // is. The result then fits int16_t.
    const float scale = peak > 0.9f ? 0.9f / peak : 1.f;
    AudioClip clip;
    clip.name = r.name;
    clip.sampleRate = r.sampleRate;
    clip.channels = 1;
    clip.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) clip.samples[i] = static_cast<int16_t>(mix[i] * scale * 32767.f);
    return clip;
}

AudioClip SynthesizeLater(SoundRecipe recipe) {
    // Count, name and rate are taken before the lambda moves the recipe away.
    const size_t count = ClipSamples(recipe);
    std::string name = recipe.name;
    const int rate = recipe.sampleRate;
    return AudioClip::Later(std::move(name), rate, count,
                            [r = std::move(recipe)] { return std::move(Synthesize(r).samples); });
}

}  // namespace engine
