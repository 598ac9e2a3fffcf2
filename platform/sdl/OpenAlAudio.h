#pragma once
// The sound device: OpenAL Soft under the engine's audio system. Every voice is a non-positional
// source with its own gain, pitch and loop flag; clips become AL buffers on first play. Pausing and
// resuming fade the listener over one mixer update (about 10 to 20 ms), and a stopped voice fades
// the same way before it is let go, so none of them clicks. The fades are timed on the mixer's own
// clock where the device has one: a mixer that falls behind (a loaded machine) still mixes each fade
// before the sound stops.
#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace platform::sdl {

class OpenAlAudio final : public engine::AudioBackend {
  public:
    /// Opens the default device; null (with a log line) when none opens, and the game runs silent.
    static std::unique_ptr<OpenAlAudio> Open();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    engine::VoiceId Play(const engine::AudioClip& clip, const engine::VoiceParams& params) override;
    void Update(engine::VoiceId voice, const engine::VoiceParams& params) override;
    void Stop(engine::VoiceId voice) override;
    bool IsPlaying(engine::VoiceId voice) const override;
    void SetListenerVolume(float volume) override;
    void SetPaused(bool paused) override;

    /// Seconds of sound the mixer has produced since the device opened; the wall clock since then
    /// where the device does not say.
    double MixedSeconds() const;

  private:
    OpenAlAudio() = default;
    using Clock = std::chrono::steady_clock;
    struct Voice {
        unsigned source = 0;
        engine::VoiceId id = 0;  // 0: free (or fading out)
        bool waitingForResume = false;
        bool fadingOut = false;
        double silentAt = 0;  // mixed seconds
    };
    Voice* Find(engine::VoiceId id) const;
    unsigned BufferFor(const engine::AudioClip& clip);
    /// The mixed time after which a gain change made now has been ramped in: the update in progress
    /// and the one that ramps.
    double FadeDone() const;
    /// Waits until the mixer has mixed up to `mixed` seconds (a bounded wait: a stalled device does
    /// not hang the game).
    void WaitForMixer(double mixed) const;
    /// True while a voice is taken; a fade-out that has run its course is stopped here.
    bool Busy(Voice& v) const;

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    /// The device's clock query (ALC_SOFT_device_clock), null where it has none.
    void (*clock_)(ALCdevice_struct*, int, int, std::int64_t*) = nullptr;
    Clock::time_point opened_ = Clock::now();
    // Mutable: asking whether a voice plays may retire a finished fade-out.
    mutable std::vector<Voice> voices_;
    std::unordered_map<const engine::AudioClip*, unsigned> buffers_;
    engine::VoiceId nextId_ = 1;
    float volume_ = 1;
    bool paused_ = false;
    int updateHz_ = 50;
};

}  // namespace platform::sdl
