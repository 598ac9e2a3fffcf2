#pragma once
// PCM clips and the library that finds them by name. Clips are made in code (synthesised) and
// registered once at start-up; components keep the pointer, never the name, on frame paths.
#include <cstdint>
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
    std::vector<int16_t> samples;  // interleaved when channels > 1

    /// Length in seconds at pitch 1.
    float length() const {
        return sampleRate > 0 && channels > 0
                   ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels)
                   : 0.f;
    }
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
