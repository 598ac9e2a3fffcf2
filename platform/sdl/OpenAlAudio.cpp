#include "platform/sdl/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/core/Log.h"

namespace platform::sdl {

namespace {

constexpr int kVoices = 32;
/// ALC_DEVICE_CLOCK_SOFT: nanoseconds of sound the device has mixed.
constexpr int kDeviceClock = 0x1600;
/// The longest a pause or resume waits for the mixer, in wall seconds: past it the device is taken as
/// stalled and the game goes on (a click rather than a frozen frame).
constexpr double kMixerPatience = 0.5;

void Apply(unsigned source, const engine::VoiceParams& p) {
    alSourcef(source, AL_GAIN, std::max(0.f, p.gain));
    // OpenAL refuses a pitch of 0 and caps high ones; keep inside what it takes.
    alSourcef(source, AL_PITCH, std::clamp(p.pitch, 0.01f, 8.f));
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

// ALSA's error hook: its messages are dropped, the game's own log line says what matters.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

/// Without a sound device OpenAL Soft and the ALSA library it loads each print lines of their own to
/// stderr before the game's "runs silent"; silence both (a log level the player set is kept). ALSA is
/// reached through the loader, as OpenAL Soft reaches it, so nothing links against it.
void QuietSoundLibraries() {
#ifdef __EMSCRIPTEN__
    // The browser's audio is emscripten's own OpenAL over WebAudio: no ALSA, and no loader to reach it.
    return;
#endif
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Kept loaded for the run: the hook lives in the library OpenAL Soft shares.
    static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(&IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open() {
    QuietSoundLibraries();
    std::unique_ptr<OpenAlAudio> a(new OpenAlAudio());
    a->device_ = alcOpenDevice(nullptr);
    if (!a->device_) {
        engine::Log().warn("no sound device opens; the game runs silent");
        return nullptr;
    }
    a->context_ = alcCreateContext(a->device_, nullptr);
    if (!a->context_ || !alcMakeContextCurrent(a->context_)) {
        engine::Log().warn("the sound device gives no context; the game runs silent");
        return nullptr;
    }
    ALCint hz = 0;
    alcGetIntegerv(a->device_, ALC_REFRESH, 1, &hz);
    if (hz > 0) a->updateHz_ = hz;
    if (alcIsExtensionPresent(a->device_, "ALC_SOFT_device_clock"))
        a->clock_ =
            reinterpret_cast<decltype(a->clock_)>(alcGetProcAddress(a->device_, "alcGetInteger64vSOFT"));
    a->opened_ = Clock::now();
    a->voices_.resize(kVoices);
    for (Voice& v : a->voices_) {
        alGenSources(1, &v.source);
        alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sounds are not placed in space
    }
    if (alGetError() != AL_NO_ERROR) {
        engine::Log().warn("the sound device refused its voices; the game runs silent");
        return nullptr;
    }
    engine::Log().info("sound: {}", alcGetString(a->device_, ALC_DEVICE_SPECIFIER));
    return a;
}

OpenAlAudio::~OpenAlAudio() {
    if (context_) {
        for (Voice& v : voices_) {
            alSourceStop(v.source);
            alDeleteSources(1, &v.source);
        }
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

unsigned OpenAlAudio::BufferFor(const engine::AudioClip& clip) {
    if (auto it = buffers_.find(&clip); it != buffers_.end()) return it->second;
    unsigned buffer = 0;
    alGenBuffers(1, &buffer);
    const std::vector<int16_t>& pcm = clip.Pcm();
    alBufferData(buffer, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        engine::Log().error("clip '{}' cannot be played ({} channels, {} Hz)", clip.name, clip.channels,
                            clip.sampleRate);
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    buffers_.emplace(&clip, buffer);
    return buffer;
}

bool OpenAlAudio::Busy(Voice& v) const {
    if (v.fadingOut) {
        if (MixedSeconds() < v.silentAt) return true;
        alSourceStop(v.source);
        v.fadingOut = false;
    }
    if (v.id == 0) return false;
    if (v.waitingForResume) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

OpenAlAudio::Voice* OpenAlAudio::Find(engine::VoiceId id) const {
    for (Voice& v : voices_)
        if (v.id == id && id != 0) return &v;
    return nullptr;
}

double OpenAlAudio::MixedSeconds() const {
    if (clock_) {
        std::int64_t nanoseconds = 0;
        clock_(device_, kDeviceClock, 1, &nanoseconds);
        return static_cast<double>(nanoseconds) * 1e-9;
    }
    return std::chrono::duration<double>(Clock::now() - opened_).count();
}

double OpenAlAudio::FadeDone() const {
    // Without the device's clock the wall clock stands in, with a little slack for the mixer's wake-up.
    const double update = 1.0 / updateHz_;
    return MixedSeconds() + (clock_ ? 2 * update : update + 0.002);
}

void OpenAlAudio::WaitForMixer(double mixed) const {
    const auto giveUp = Clock::now() + std::chrono::duration<double>(kMixerPatience);
    while (MixedSeconds() < mixed && Clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

engine::VoiceId OpenAlAudio::Play(const engine::AudioClip& clip, const engine::VoiceParams& params) {
    if (clip.length() <= 0) return 0;
    const unsigned buffer = BufferFor(clip);
    if (!buffer) return 0;
    Voice* slot = nullptr;
    for (Voice& v : voices_)
        if (!Busy(v)) {
            slot = &v;
            break;
        }
    if (!slot) {
        engine::Log().debug("all {} voices busy; '{}' does not play", voices_.size(), clip.name);
        return 0;
    }
    slot->id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    alSourceStop(slot->source);
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    Apply(slot->source, params);
    // While the game is paused a new sound waits, silent, for the resume.
    slot->waitingForResume = paused_;
    if (!paused_) alSourcePlay(slot->source);
    return slot->id;
}

void OpenAlAudio::Update(engine::VoiceId voice, const engine::VoiceParams& params) {
    if (Voice* v = Find(voice)) Apply(v->source, params);
}

void OpenAlAudio::Stop(engine::VoiceId voice) {
    Voice* v = Find(voice);
    if (!v) return;
    v->id = 0;
    if (v->waitingForResume) {
        v->waitingForResume = false;
        return;
    }
    // Silence it over one update and let it go once that has been mixed.
    alSourcef(v->source, AL_GAIN, 0);
    v->fadingOut = true;
    v->silentAt = FadeDone();
}

bool OpenAlAudio::IsPlaying(engine::VoiceId voice) const {
    Voice* v = Find(voice);
    return v && Busy(*v);
}

void OpenAlAudio::SetListenerVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (!paused_) alListenerf(AL_GAIN, volume_);
}

void OpenAlAudio::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Fade to silence (the mixer ramps the gain over its next update), then hold every voice.
        alListenerf(AL_GAIN, 0);
        WaitForMixer(FadeDone());
        for (Voice& v : voices_) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            if (v.id && state == AL_PLAYING) alSourcePause(v.source);
        }
        return;
    }
    // Resume silent; once the mixer has the voices running, ramp the gain back up.
    for (Voice& v : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (v.id && (state == AL_PAUSED || v.waitingForResume)) alSourcePlay(v.source);
        v.waitingForResume = false;
    }
    WaitForMixer(FadeDone());
    alListenerf(AL_GAIN, volume_);
}

}  // namespace platform::sdl
