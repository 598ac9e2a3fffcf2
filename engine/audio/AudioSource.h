#pragma once
// A sound emitter on an object: clip, play, stop, one-shots, loop, pitch, mute and volume.
// Playback state is kept here on the engine's real clock, so game logic ("is the music still
// playing?") behaves the same with or without a sound device.
#include "engine/audio/AudioBackend.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource : public Behaviour<AudioSource> {
    AIRLIFT_CLASS(AudioSource)
  public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays clip once on top of whatever this source plays; volumeScale multiplies the volume.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    bool isPlaying() const { return playing_; }
    /// Seconds into the clip.
    float time() const { return position_; }

    void SetPitch(float p);
    void SetVolume(float v);
    void SetMute(bool m);
    void SetLoop(bool l);
    /// Sets the clip by library name (designer data); logs when it is unknown.
    void SetClipName(const std::string& name);
    std::string clipName() const { return clip ? clip->name : std::string(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(ClassBuilder<AudioSource>& c);

  private:
    friend class AudioSystem;
    VoiceParams Params() const;
    void PushParams();
    VoiceId voice_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0;
    bool registered_ = false;
};

}  // namespace engine
