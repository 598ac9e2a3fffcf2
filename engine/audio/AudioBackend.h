#pragma once
// What a sound device does for the engine's audio system. The OpenAL backend plays for real; the
// recording backend (headless) writes down what would have played.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

using VoiceId = uint32_t;

struct VoiceParams {
    float gain = 1;  // source volume, 0 when muted
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; returns 0 when it could not play.
    virtual VoiceId Play(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Update(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    /// True while the device still plays the voice (a backend may end voices itself).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
