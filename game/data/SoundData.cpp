/*
 * Turns a sound description file into synthesiser recipes and hands them to the clip library.
 * LoadSounds is the outer step: it calls LoadSoundRecipes, which walks the sounds array and builds
 * one recipe per entry, using WaveOf for wave names and Notes for the note strings of tracks.
 * Values are checked as they are read, and the first fault ends the load through Fail, so no
 * partial list comes back.
 */
#include "game/data/SoundData.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "engine/data/DataReader.h"

namespace game {

using engine::DataReader;

namespace {

/// Longest note, in beats; the shipped music holds none above 4.
constexpr float kLongestNote = 64;
/// Longest clip, seconds: every clip is synthesised into memory at start-up.
constexpr float kLongestClip = 120;

// Matches the exact lower-case names. There is no return after Fail, so the function relies on
// Fail not returning.
engine::Wave WaveOf(const DataReader& r, const char* key) {
    const std::string w = r.String(key);
    if (w == "sine") return engine::Wave::Sine;
    if (w == "square") return engine::Wave::Square;
    if (w == "triangle") return engine::Wave::Triangle;
    if (w == "saw") return engine::Wave::Saw;
    if (w == "noise") return engine::Wave::Noise;
    r.Fail(std::string(key) + " must be sine, square, triangle, saw or noise (got \"" + w + "\")");
}

// Splits the string on white space, so "C4:1 -:0.5 E4" gives C4 for one beat, half a beat of rest,
// and E4 with the beats a new SynthNote starts with.
std::vector<engine::SynthNote> Notes(const DataReader& r) {
    std::vector<engine::SynthNote> out;
    std::istringstream in(r.String("notes"));
    std::string token;
    while (in >> token) {
        const size_t colon = token.find(':');
        engine::SynthNote n;
        n.pitch = token.substr(0, colon);
        if (colon != std::string::npos) {
            // The whole length must be a number: "1x", "inf" and "nan" are faults, not 1, inf or nan.
            // (strtof, not from_chars: the browser build's library has no floating-point from_chars.)
            const std::string length = token.substr(colon + 1);
            // The character filter still lets "1e" and "1e99" through. The end check catches the
            // first, because strtof stops at the e, and isfinite catches the second, which
            // overflows to infinity.
            const bool plain =
                !length.empty() && length.find_first_not_of("0123456789.eE+-") == std::string::npos;
            char* end = nullptr;
            n.beats = plain ? std::strtof(length.c_str(), &end) : 0.f;
            if (!plain || end != length.c_str() + length.size() || !std::isfinite(n.beats) || n.beats <= 0 ||
                n.beats > kLongestNote)
                r.Fail(fmt::format("notes: \"{}\" needs a length above 0 and at most {} beats", token,
                                   kLongestNote));
        }
        if (n.pitch != "-" && engine::NoteFrequency(n.pitch) <= 0)
            r.Fail("notes: \"" + token + "\" is not a note like C4:1 or a rest -:1");
        out.push_back(std::move(n));
    }
    return out;
}

}  // namespace

std::vector<engine::SoundRecipe> LoadSoundRecipes(const std::filesystem::path& file) {
    const DataReader doc = DataReader::Load(file);
    std::vector<engine::SoundRecipe> out;
    const auto sounds = doc.Array("sounds", 1, 256);
    // A second clip of one name would replace the first in the library.
    DataReader::RequireUniqueNames(sounds);
    for (const DataReader& s : sounds) {
        engine::SoundRecipe r;
        r.name = s.String("name");
        r.seconds = s.Float("seconds", 0, kLongestClip);
        // Read before the tracks, whose length check divides by it; the lower bound of 20 keeps it
        // away from zero.
        r.tempo = s.FloatOr("tempo", 120, 20, 1000);
        if (s.Has("voices"))
            for (const DataReader& v : s.Array("voices", 1, 16)) {
                engine::SynthVoice sv;
                sv.wave = WaveOf(v, "wave");
                sv.freq = v.FloatOr("freq", 440, 1, 20000);
                sv.freqEnd = v.FloatOr("freqEnd", 0, 0, 20000);
                sv.gain = v.Float("gain", 0, 1);
                sv.start = v.FloatOr("start", 0, 0, 120);
                sv.length = v.FloatOr("length", 0, 0, 120);
                sv.attack = v.FloatOr("attack", 0.005f, 0, 10);
                sv.release = v.FloatOr("release", 0.05f, 0, 10);
                sv.tremoloHz = v.FloatOr("tremoloHz", 0, 0, 200);
                sv.tremoloDepth = v.FloatOr("tremoloDepth", 0, 0, 1);
                r.voices.push_back(sv);
            }
        if (s.Has("tracks"))
            for (const DataReader& t : s.Array("tracks", 1, 8)) {
                engine::SynthTrack st;
                st.wave = WaveOf(t, "wave");
                st.gain = t.Float("gain", 0, 1);
                st.attack = t.FloatOr("attack", 0.01f, 0, 10);
                st.release = t.FloatOr("release", 0.08f, 0, 10);
                st.notes = Notes(t);
                float beats = 0;
                for (const auto& n : st.notes) beats += n.beats;
                // Beats become seconds at 60 / tempo: 240 beats at tempo 120 last exactly 120
                // seconds and pass, at tempo 100 they last 144 and fail. The limit per note is not
                // enough, as one note of 64 beats at tempo 20 already lasts 192 seconds.
                if (beats * 60.f / r.tempo > kLongestClip)
                    t.Fail(fmt::format("notes: {} beats at tempo {} last over {} seconds", beats, r.tempo,
                                       kLongestClip));
                r.tracks.push_back(std::move(st));
            }
        if (r.voices.empty() && r.tracks.empty()) s.Fail("needs voices or tracks");
        // A recipe made of voices alone needs a length of its own; one with a track gets past this
        // check with seconds at 0.
        if (r.seconds <= 0 && r.tracks.empty()) s.Fail("seconds must be above 0 without tracks");
        out.push_back(std::move(r));
    }
    // Must come after the loop, which is where the fields of each sound are read.
    doc.RejectUnreadFields();
    return out;
}

size_t LoadSounds(const std::filesystem::path& file) {
    // The full list is loaded before the first Add, so a fault in the last sound still leaves the
    // library unchanged.
    const auto recipes = LoadSoundRecipes(file);
    // Rendered when a backend first plays them: the headless game never needs the samples.
    for (const auto& r : recipes) engine::AudioClipLibrary::Get().Add(engine::SynthesizeLater(r));
    return recipes.size();
}

}  // namespace game
