#pragma once
// A sound "device" for tests and the headless runner: plays nothing, writes down every voice started
// and stopped, so tests can ask what the player would have heard. It keeps the latest kKeptSounds
// starts, so a long run does not grow without end.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {
class Engine;
}

namespace headless {

struct PlayedSound {
    std::string clip;
    double realTime = 0;  // engine real seconds when it started
    float gain = 1, pitch = 1;
    bool loop = false, oneShot = false;
};

class RecordingAudio final : public engine::AudioBackend {
  public:
    /// Starts kept for played(); older ones are dropped, the oldest half at a time.
    static constexpr size_t kKeptSounds = 1024;

    explicit RecordingAudio(const engine::Engine& engine) : engine_(engine) {}

    engine::VoiceId Play(const engine::AudioClip& clip, const engine::VoiceParams& params) override;
    void Update(engine::VoiceId voice, const engine::VoiceParams& params) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }

    /// The latest starts, oldest first (at most kKeptSounds).
    const std::vector<PlayedSound>& played() const { return played_; }
    /// Every start since the device was made, dropped ones included.
    size_t playedCount() const { return dropped_ + played_.size(); }
    /// Starts a new window for PlayedSinceMark.
    void Mark() { mark_ = played_.size(); }
    /// True when a clip of this name started since the last Mark (audible or muted).
    bool PlayedSinceMark(std::string_view clip) const;
    float listenerVolume() const { return listenerVolume_; }
    bool paused() const { return paused_; }
    /// Current parameters of a voice still playing (null when stopped).
    const engine::VoiceParams* Voice(engine::VoiceId voice) const;
    /// The clip of the loudest voice of that name still playing, with its current parameters (gain 0
    /// when muted); null when none plays. One-shots are not followed.
    const engine::VoiceParams* Playing(std::string_view clip) const;

  private:
    struct Live {
        engine::VoiceId id;
        engine::VoiceParams params;
        const engine::AudioClip* clip;
    };
    const engine::Engine& engine_;
    std::vector<PlayedSound> played_;
    std::vector<Live> live_;
    size_t mark_ = 0;
    size_t dropped_ = 0;
    engine::VoiceId next_ = 1;
    float listenerVolume_ = 1;
    bool paused_ = false;
};

}  // namespace headless
