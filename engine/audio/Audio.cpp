/*
 * Keeps each source's playback state on the engine's unscaled clock and mirrors it to a sound
 * backend when one is installed. Play, Pause and the setters change the source's own fields, then
 * pass the resulting parameters to its voice, where voice id 0 means there is none. EndFrame moves
 * every playing source forward and wraps or ends its clip, so isPlaying gives an answer without a
 * device too. A source joins the system's list when first enabled and leaves it only when
 * destroyed.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

AIRLIFT_REGISTER(AudioSource);

// --- library ---

AudioClip AudioClip::Later(std::string name, int sampleRate, size_t sampleCount,
                           std::function<std::vector<int16_t>()> render) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.count_ = sampleCount;
    clip.render_ = std::move(render);
    return clip;
}

// Const to callers, but the first call fills the mutable samples. Clearing render_ makes later
// calls return the stored data and switches length() from count_ to samples.size(), which the
// resize keeps equal.
const std::vector<int16_t>& AudioClip::Pcm() const {
    if (render_) {
        samples = render_();
        samples.resize(count_);  // the length was promised before the samples existed
        render_ = nullptr;
    }
    return samples;
}

AudioClipLibrary& AudioClipLibrary::Get() {
    static AudioClipLibrary library;
    return library;
}

const AudioClip* AudioClipLibrary::Add(AudioClip clip) {
    auto& slot = clips_[clip.name];
    if (slot) {
        *slot = std::move(clip);  // keep the address: sources hold it
    } else {
        slot = std::make_unique<AudioClip>(std::move(clip));
    }
    return slot.get();
}

const AudioClip* AudioClipLibrary::Find(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    if (it == clips_.end()) {
        Log().warn("no audio clip named '{}'", name);
        return nullptr;
    }
    return it->second.get();
}

// --- source ---

VoiceParams AudioSource::Params() const {
    // Muting sends gain 0 and leaves volume alone, so a source at 0.8 returns to 0.8 when unmuted.
    return {mute ? 0.f : volume, pitch, loop, false};
}

void AudioSource::PushParams() {
    auto* b = engine().audio().backend();
    if (b && voice_) b->Update(voice_, Params());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log().warn("audio source on '{}' is disabled and cannot play", gameObject().name);
        return;
    }
    if (!clip) return;
    // Ends the previous voice first; its id is overwritten below and could not be stopped
    // afterwards.
    Stop();
    playing_ = true;
    paused_ = false;
    position_ = 0;
    if (auto* b = engine().audio().backend()) voice_ = b->Play(*clip, Params());
}

void AudioSource::Stop() {
    if (auto* b = engine().audio().backend(); b && voice_) b->Stop(voice_);
    voice_ = 0;
    playing_ = false;
    paused_ = false;
    position_ = 0;
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    playing_ = false;
    // The voice is silenced, not stopped, so its id survives for UnPause to restore the gain.
    // position_ holds meanwhile because EndFrame skips sources that are not playing.
    if (auto* b = engine().audio().backend(); b && voice_) b->Update(voice_, {0.f, pitch, loop, false});
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
    PushParams();
}

// The voice id is not kept, so Stop, Pause and later setter calls do not reach a one-shot, and
// isPlaying ignores it. Volume 0.5 with volumeScale 0.5 plays at gain 0.25.
void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Log().warn("audio source on '{}' is disabled and cannot play", gameObject().name);
        return;
    }
    if (auto* b = engine().audio().backend())
        b->Play(*oneShot, {mute ? 0.f : volume * volumeScale, pitch, false, true});
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    PushParams();
}
void AudioSource::SetVolume(float v) {
    volume = Clamp01(v);
    PushParams();
}
void AudioSource::SetMute(bool m) {
    mute = m;
    PushParams();
}
void AudioSource::SetLoop(bool l) {
    loop = l;
    PushParams();
}

// An unknown name leaves clip null, and Play then does nothing. A known one is heard from the next
// Play.
void AudioSource::SetClipName(const std::string& name) {
    clip = AudioClipLibrary::Get().Find(name);
}

void AudioSource::OnEnable() {
    // OnDisable does not unregister, so this guard stops a re-enabled source from being listed
    // twice and advanced twice per frame.
    if (!registered_) {
        engine().audio().Register(this);
        registered_ = true;
    }
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (registered_) engine().audio().Unregister(this);
    registered_ = false;
}

void AudioSource::Describe(ClassBuilder<AudioSource>& c) {
    c.Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("SetClipName", &AudioSource::SetClipName)
        .Op("isPlaying", &AudioSource::isPlaying)
        .Op("clipName", &AudioSource::clipName);
}

// --- system ---

AudioSystem::AudioSystem() {
    sources_.reserve(64);
}
AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(AudioBackend* backend) {
    backend_ = backend;
    // Volume and pause may have been set while no backend was installed, so the new one is brought
    // up to date here.
    if (backend_) {
        backend_->SetListenerVolume(volume_);
        backend_->SetPaused(paused_);
    }
}

void AudioSystem::SetVolume(float v) {
    volume_ = Clamp01(v);
    if (backend_) backend_->SetListenerVolume(volume_);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    if (backend_) backend_->SetPaused(paused_);
}

void AudioSystem::Register(AudioSource* s) {
    sources_.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void AudioSystem::EndFrame(Engine& engine) {
    if (paused_) return;
    const float dt = engine.time().unscaledDeltaTime;
    for (AudioSource* s : sources_) {
        if (!s->playing_ || !s->clip) continue;
        const float len = s->clip->length();
        // Pitch scales progress: 0.5 s at pitch 2 moves 1 s into the clip. A negative pitch counts
        // as 0 and holds the position.
        s->position_ += dt * std::max(0.f, s->pitch);
        if (s->position_ < len) continue;
        // A looping clip of zero length takes the ending branch, since fmod by 0 would give NaN.
        // Otherwise the overshoot is kept: 2.1 s into a 2 s clip becomes 0.1 s.
        if (s->loop && len > 0) {
            s->position_ = std::fmod(s->position_, len);
        } else {
            s->playing_ = false;
            s->position_ = 0;
            if (backend_ && s->voice_) backend_->Stop(s->voice_);
            s->voice_ = 0;
        }
    }
}

}  // namespace engine
