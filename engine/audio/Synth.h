#pragma once
// A small synthesiser that renders sound recipes (designer data) into clips: tones with pitch
// sweeps and envelopes, noise bursts, tremolo for rotor loops, and note tracks for jingles and music.
// Everything the game plays is made here, so the headless game has the same clips, with the same
// lengths, as the desktop game.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// One layer of a sound: a wave with a pitch sweep and an envelope.
struct SynthVoice {
    Wave wave = Wave::Sine;
    float freq = 440, freqEnd = 0;  // Hz; freqEnd 0 keeps freq
    float gain = 0.5f;
    float start = 0;   // seconds into the clip
    float length = 0;  // 0 lasts to the end of the clip
    float attack = 0.005f, release = 0.05f;
    float tremoloHz = 0, tremoloDepth = 0;  // amplitude wobble (rotor chop)
};

/// A melody or bass line: notes like "C4", "F#3" or "-" (rest), each lasting `beats`.
struct SynthNote {
    std::string pitch;
    float beats = 1;
};

struct SynthTrack {
    Wave wave = Wave::Triangle;
    float gain = 0.3f;
    float attack = 0.01f, release = 0.08f;
    std::vector<SynthNote> notes;
};

struct SoundRecipe {
    std::string name;
    float seconds = 0.5f;  // tracks stretch the clip to fit their notes when longer
    float tempo = 120;     // beats per minute for tracks
    int sampleRate = 22050;
    std::vector<SynthVoice> voices;
    std::vector<SynthTrack> tracks;
};

/// Frequency of a note name ("A4" = 440 Hz); 0 for a rest or an unknown name.
float NoteFrequency(const std::string& pitch);
/// Renders the recipe into a mono clip, normalised so it never clips.
AudioClip Synthesize(const SoundRecipe& recipe);
/// The same clip, with its length known now and its samples rendered on first use.
AudioClip SynthesizeLater(SoundRecipe recipe);

}  // namespace engine
