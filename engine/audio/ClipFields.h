#pragma once
// Clip fields in the class tables: a clip travels as its library name and a clip list as a list of
// names, so scene data and the script driver can set and read them by name.
#include "engine/audio/AudioClip.h"
#include "engine/core/ClassInfo.h"

namespace engine {

template <>
struct FieldCodec<const AudioClip*> {
    static Value Encode(const AudioClip* clip) { return clip ? clip->name : std::string(); }
    /// An empty name clears the field; an unknown one is refused (and logged by the library).
    static bool Decode(const Value& v, const AudioClip*& out) {
        const auto* name = std::get_if<std::string>(&v);
        if (!name) return false;
        if (name->empty()) return out = nullptr, true;
        const AudioClip* clip = AudioClipLibrary::Get().Find(*name);
        if (clip) out = clip;
        return clip != nullptr;
    }
};

template <>
struct FieldCodec<std::vector<const AudioClip*>> {
    static Value Encode(const std::vector<const AudioClip*>& clips) {
        StringList names;
        names.reserve(clips.size());
        for (const AudioClip* c : clips) names.push_back(c ? c->name : std::string());
        return names;
    }
    static bool Decode(const Value& v, std::vector<const AudioClip*>& out) {
        const auto* names = std::get_if<StringList>(&v);
        if (!names) return false;
        std::vector<const AudioClip*> clips;
        clips.reserve(names->size());
        for (const std::string& n : *names) {
            const AudioClip* clip = nullptr;
            if (!FieldCodec<const AudioClip*>::Decode(Value(n), clip)) return false;
            clips.push_back(clip);
        }
        out = std::move(clips);
        return true;
    }
};

}  // namespace engine
