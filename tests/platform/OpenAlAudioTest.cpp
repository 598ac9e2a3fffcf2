// Sound as it reaches the speakers: OpenAL Soft writes its mix to a wave file (its "wave" driver,
// which runs in real time), and the test reads the file back. The writer falls behind on a loaded
// machine and then mixes its backlog at once, with the sounds as they are by then: the test times
// every step on the mixer's clock, not the wall clock, so the file holds the same sounds either way.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "platform/sdl/OpenAlAudio.h"
#include "tests/NodeSkip.h"

namespace {

constexpr int kRate = 44100;
/// Wall seconds a wait gives the mixer before the device counts as dead.
constexpr double kMixerPatience = 60;

engine::AudioClip Tone(const char* name, float hz, float seconds, float fade) {
    engine::AudioClip c;
    c.name = name;
    c.sampleRate = kRate;
    const int n = static_cast<int>(seconds * kRate);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float env = fade > 0 ? std::min({1.f, t / fade, (seconds - t) / fade}) : 1.f;
        c.samples.push_back(static_cast<int16_t>(16000 * env * std::sin(6.2831853f * hz * t)));
    }
    return c;
}

/// The samples of a 16-bit stereo wave file, both channels mixed, -1..1.
std::vector<float> ReadWave(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out;
    for (size_t i = 12; i + 8 <= bytes.size();) {
        uint32_t size = 0;
        std::memcpy(&size, &bytes[i + 4], 4);
        if (std::string(&bytes[i], 4) == "data") {
            const size_t frames = std::min<size_t>(size, bytes.size() - i - 8) / 4;
            for (size_t f = 0; f < frames; ++f) {
                int16_t l = 0, r = 0;
                std::memcpy(&l, &bytes[i + 8 + f * 4], 2);
                std::memcpy(&r, &bytes[i + 10 + f * 4], 2);
                out.push_back((static_cast<float>(l) + static_cast<float>(r)) / 65536.f);
            }
            break;
        }
        i += 8 + size + (size & 1);
    }
    return out;
}

struct SoundRun {
    size_t begin, end;  // samples
};

/// Stretches of sound, found from the loudness of 10 ms blocks.
std::vector<SoundRun> SoundRuns(const std::vector<float>& s) {
    constexpr size_t kBlock = kRate / 100;
    std::vector<SoundRun> runs;
    bool on = false;
    for (size_t b = 0; b + kBlock <= s.size(); b += kBlock) {
        double sum = 0;
        for (size_t i = b; i < b + kBlock; ++i) sum += s[i] * s[i];
        const bool loud = std::sqrt(sum / kBlock) > 0.02;
        if (loud && !on) runs.push_back({b, b + kBlock});
        if (loud) runs.back().end = b + kBlock;
        on = loud;
    }
    return runs;
}

/// Frequency from the upward zero crossings of the middle half of a run.
double Frequency(const std::vector<float>& s, const SoundRun& r) {
    const size_t a = r.begin + (r.end - r.begin) / 4, b = r.end - (r.end - r.begin) / 4;
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings++ == 0) first = i;
            last = i;
        }
    return crossings > 1 ? (crossings - 1) * static_cast<double>(kRate) / static_cast<double>(last - first)
                         : 0;
}

/// The device, remembering the last voice it was asked to play, so the test can wait for the mixer.
class WatchedDevice final : public engine::AudioBackend {
  public:
    explicit WatchedDevice(engine::AudioBackend& device) : device_(device) {}
    engine::VoiceId Play(const engine::AudioClip& clip, const engine::VoiceParams& params) override {
        return last = device_.Play(clip, params);
    }
    void Update(engine::VoiceId voice, const engine::VoiceParams& params) override {
        device_.Update(voice, params);
    }
    void Stop(engine::VoiceId voice) override { device_.Stop(voice); }
    bool IsPlaying(engine::VoiceId voice) const override { return device_.IsPlaying(voice); }
    void SetListenerVolume(float volume) override { device_.SetListenerVolume(volume); }
    void SetPaused(bool paused) override { device_.SetPaused(paused); }

    engine::VoiceId last = 0;

  private:
    engine::AudioBackend& device_;
};

class OpenAlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::path(::testing::TempDir()) / ("airlift-sound-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        wave = dir / "out.wav";
        std::ofstream(dir / "alsoft.conf")
            << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
            << "frequency = " << kRate << "\n[wave]\nfile = " << wave.string() << "\n";
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /// Runs frames, as the game does, until the mixer has mixed `seconds` more sound. A starved mixer
    /// may lag by seconds; the wall-clock limit only keeps a dead device from hanging the test.
    void RunFor(engine::Engine& e, const platform::sdl::OpenAlAudio& mixer, double seconds) {
        using clock = std::chrono::steady_clock;
        const double until = mixer.MixedSeconds() + seconds;
        const auto giveUp = clock::now() + std::chrono::duration<double>(kMixerPatience + seconds);
        auto last = clock::now();
        while (mixer.MixedSeconds() < until && clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            const auto now = clock::now();
            e.RunFrame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
    }

    /// Runs frames until the mixer has played the device's last voice to its end, then `gap` seconds
    /// of mixing more: the next change lands after this sound in the file, whatever the machine's load.
    void RunPast(engine::Engine& e, const platform::sdl::OpenAlAudio& mixer, const WatchedDevice& device,
                 double gap) {
        using clock = std::chrono::steady_clock;
        const auto giveUp = clock::now() + std::chrono::duration<double>(kMixerPatience);
        while (device.IsPlaying(device.last) && clock::now() < giveUp) RunFor(e, mixer, 0.01);
        RunFor(e, mixer, gap);
    }

    std::filesystem::path dir, wave;
};

TEST_F(OpenAlAudioTest, OneShotPitchAndPauseReachTheSpeakers) {
    AIRLIFT_SKIP_UNDER_NODE("the browser's OpenAL has no wave-file output to listen to");
    const engine::AudioClip tone = Tone("tone", 440, 0.25f, 0.005f);
    const engine::AudioClip loop = Tone("loop", 440, 0.1f, 0);  // 44 whole periods: loops seamlessly
    {
        auto openAl = platform::sdl::OpenAlAudio::Open();
        ASSERT_NE(openAl, nullptr) << "OpenAL's wave writer did not open";
        WatchedDevice device(*openAl);
        engine::Engine e;
        e.audio().SetBackend(&device);
        auto& speaker = e.CreateObject("Speaker").AddComponent<engine::AudioSource>();
        const platform::sdl::OpenAlAudio& mixer = *openAl;
        RunFor(e, mixer, 0.05);
        speaker.PlayOneShot(&tone);
        RunPast(e, mixer, device, 0.15);
        speaker.SetPitch(1.5f);
        speaker.PlayOneShot(&tone);
        RunPast(e, mixer, device, 0.15);
        speaker.SetPitch(1);
        speaker.clip = &loop;
        speaker.loop = true;
        speaker.Play();
        RunFor(e, mixer, 0.25);
        e.audio().SetPaused(true);
        // Longer than the silence the check asks for, by the fades at both ends and a margin.
        RunFor(e, mixer, 0.5);
        e.audio().SetPaused(false);
        RunFor(e, mixer, 0.25);
        speaker.Stop();
        RunFor(e, mixer, 0.05);
        e.audio().SetBackend(nullptr);
    }  // closing the device completes the file

    const std::vector<float> s = ReadWave(wave);
    ASSERT_GT(s.size(), static_cast<size_t>(kRate)) << "the wave file holds too little";
    const std::vector<SoundRun> runs = SoundRuns(s);
    auto seconds = [](size_t samples) { return static_cast<double>(samples) / kRate; };
    std::string heard;
    for (const SoundRun& r : runs)
        heard += " " + std::to_string(seconds(r.begin)) + "-" + std::to_string(seconds(r.end));
    ASSERT_EQ(runs.size(), 4u) << "one-shot, one-shot at pitch 1.5, loop, loop after the pause; heard (s):"
                               << heard;

    EXPECT_NEAR(seconds(runs[0].end - runs[0].begin), 0.25, 0.03) << "the one-shot plays once, whole";
    EXPECT_NEAR(Frequency(s, runs[0]), 440, 8);
    EXPECT_NEAR(Frequency(s, runs[1]), 660, 12) << "pitch 1.5 raises the tone by a fifth";
    EXPECT_NEAR(seconds(runs[1].end - runs[1].begin), 0.25 / 1.5, 0.03) << "and plays it faster";
    EXPECT_NEAR(Frequency(s, runs[2]), 440, 8);
    EXPECT_GT(seconds(runs[3].begin - runs[2].end), 0.22) << "pause silences the output";
    EXPECT_NEAR(Frequency(s, runs[3]), 440, 8) << "and resuming carries on with the loop";

    // No clicks: a sine this loud moves at most ~0.03 per sample; a cut or a jump would move far more.
    float jump = 0;
    size_t where = 0;
    for (size_t i = 1; i < s.size(); ++i)
        if (std::abs(s[i] - s[i - 1]) > jump) jump = std::abs(s[i] - s[i - 1]), where = i;
    EXPECT_LT(jump, 0.08f) << "a click at " << seconds(where) << " s";
}

// No sound device (ALSA, with a configuration that has no default device): the game says once that
// it runs silent, and the libraries underneath do not print their own error lines.
TEST_F(OpenAlAudioTest, WithNoSoundDeviceOnlyTheGamesOwnLineIsPrinted) {
    AIRLIFT_SKIP_UNDER_NODE("it captures stderr");
    std::ofstream(dir / "asound.conf") << "# no devices\n";
    setenv("ALSA_CONFIG_PATH", (dir / "asound.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    unsetenv("ALSOFT_CONF");
    ::testing::internal::CaptureStderr();
    auto device = platform::sdl::OpenAlAudio::Open();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    unsetenv("ALSA_CONFIG_PATH");
    EXPECT_EQ(device, nullptr) << "no device opens";
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AL lib"), std::string::npos) << printed;
}

}  // namespace
