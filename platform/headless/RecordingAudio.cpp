/*
 * Play writes each start into a bounded history and, unless it is a one-shot, into a separate list
 * of live voices. Update, Stop and the voice queries work on the live list only, while
 * PlayedSinceMark reads the history, so trimming the history ends no voice.
 */
#include "platform/headless/RecordingAudio.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace headless {

engine::VoiceId RecordingAudio::Play(const engine::AudioClip& clip, const engine::VoiceParams& params) {
    if (played_.size() >= kKeptSounds) {
        const size_t drop = kKeptSounds / 2;
        played_.erase(played_.begin(), played_.begin() + static_cast<std::ptrdiff_t>(drop));
        dropped_ += drop;
        // mark_ is an index into played_, so it shifts with the entries: after 512 are dropped, a
        // mark of 700 becomes 188 and one of 300 becomes 0.
        mark_ = mark_ > drop ? mark_ - drop : 0;
    }
    played_.push_back(
        {clip.name, engine_.time().unscaledTime, params.gain, params.pitch, params.loop, params.oneShot});
    const engine::VoiceId id = next_++;
    // The live entry points at the caller's clip, which must therefore outlive the voice until
    // Stop.
    if (!params.oneShot) live_.push_back({id, params, &clip});
    return id;
}

void RecordingAudio::Update(engine::VoiceId voice, const engine::VoiceParams& params) {
    for (auto& l : live_)
        if (l.id == voice) l.params = params;
}

void RecordingAudio::Stop(engine::VoiceId voice) {
    live_.erase(std::remove_if(live_.begin(), live_.end(), [&](const Live& l) { return l.id == voice; }),
                live_.end());
}

bool RecordingAudio::IsPlaying(engine::VoiceId voice) const {
    return Voice(voice) != nullptr;
}

const engine::VoiceParams* RecordingAudio::Voice(engine::VoiceId voice) const {
    for (auto& l : live_)
        if (l.id == voice) return &l.params;
    return nullptr;
}

const engine::VoiceParams* RecordingAudio::Playing(std::string_view clip) const {
    const engine::VoiceParams* loudest = nullptr;
    for (auto& l : live_)
        if (l.clip->name == clip && (!loudest || l.params.gain > loudest->gain)) loudest = &l.params;
    return loudest;
}

bool RecordingAudio::PlayedSinceMark(std::string_view clip) const {
    for (size_t i = mark_; i < played_.size(); ++i)
        if (played_[i].clip == clip) return true;
    return false;
}

}  // namespace headless
