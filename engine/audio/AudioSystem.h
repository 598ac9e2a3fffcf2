#pragma once
// The engine's audio: tracks playing sources on the real clock, applies the global listener volume
// and pause, and forwards everything to a backend when one is installed.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem final : public Subsystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    /// Installs the device backend (the engine does not own it); null runs silent.
    void SetBackend(AudioBackend* backend);
    AudioBackend* backend() const { return backend_; }

    /// Global volume 0..1 (the listener's).
    void SetVolume(float v);
    float volume() const { return volume_; }
    /// Global pause: every source holds its place until resumed.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    void EndFrame(Engine& engine) override;

  private:
    friend class AudioSource;
    void Register(AudioSource* s);
    void Unregister(AudioSource* s);

    AudioBackend* backend_ = nullptr;
    std::vector<AudioSource*> sources_;
    float volume_ = 1;
    bool paused_ = false;
};

}  // namespace engine
