#pragma once
// PCM clips and the library that finds them by name. Clips are made in code (synthesised) and
// registered once at start-up; components keep the pointer, never the name, on frame paths.
// A clip may be registered with its length only and rendered the first time a backend needs its
// samples: the headless game never does, so it starts without synthesising anything.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    /// Interleaved when channels > 1. Read through Pcm(): a clip rendered later fills it on first use.
    mutable std::vector<int16_t> samples;

    /// A clip whose samples are made on first use, `sampleCount` long (all channels).
    static AudioClip Later(std::string name, int sampleRate, size_t sampleCount,
                           std::function<std::vector<int16_t>()> render);
    /// The samples, rendered now if they were left for later.
    const std::vector<int16_t>& Pcm() const;
    bool rendered() const { return !render_; }
    /// Length in seconds at pitch 1 (known before the samples are made).
    float length() const {
        const size_t n = render_ ? count_ : samples.size();
        return sampleRate > 0 && channels > 0
                   ? static_cast<float>(n) / static_cast<float>(sampleRate * channels)
                   : 0.f;
    }

  private:
    mutable std::function<std::vector<int16_t>()> render_;
    size_t count_ = 0;
};

class AudioClipLibrary {
  public:
    /// The run's library.
    static AudioClipLibrary& Get();
    /// Adds or replaces a clip; the returned pointer stays valid for the run.
    const AudioClip* Add(AudioClip clip);
    /// Null (and one log line per name) when there is no such clip.
    const AudioClip* Find(std::string_view name) const;
    size_t size() const { return clips_.size(); }

  private:
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine
