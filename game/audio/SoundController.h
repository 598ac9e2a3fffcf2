#pragma once
// The game's music and sound effects, through the one audio source on this object, honouring the
// player's "music" and "sound" switches on every call. The first controller of the run survives
// every scene load; a copy that a later scene brings removes itself.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundController : public engine::Behaviour<SoundController> {
    AIRLIFT_CLASS(SoundController)
  public:
    // Scene data.
    const engine::AudioClip* menu_music_clip = nullptr;
    const engine::AudioClip* ingame_music_clip = nullptr;
    const engine::AudioClip* btn_sound_clip = nullptr;
    const engine::AudioClip* level_complete = nullptr;
    const engine::AudioClip* game_over = nullptr;
    const engine::AudioClip* greenRing = nullptr;
    const engine::AudioClip* carCrash = nullptr;
    const engine::AudioClip* starsCollect = nullptr;
    std::vector<const engine::AudioClip*> GreetingSoundsList;
    std::vector<const engine::AudioClip*> CrashSoundsList;
    std::vector<const engine::AudioClip*> TrafficSoundsList;
    std::vector<const engine::AudioClip*> DialogSoundsList;

    /// Set once the surviving instance exists.
    static bool objCreated;

    void MenuMusicPlay();
    void IngameMusicPlay();
    void StopMusicCheck();
    void LevelCompleteSound();
    void GameOverSound();
    void ButtonSoundPlay();
    /// Button sounds asked for so far (heard or switched off): lets the skin tell whether a
    /// button's handler already clicked.
    int buttonSoundCount() const { return buttonSounds_; }
    void GreenRingSoundPlay();
    void StarsSoundPlay();
    void CarCrashSoundPlay();
    void GreetingSound();
    void CrashSound();
    void TrafficSound();
    void DialogSound();

    void Awake() override;

    /// Puts the statics back to their values at the start of a run.
    static void ResetRunState();

    static void Describe(engine::ClassBuilder<SoundController>& c);

  private:
    /// Replaces the source's clip with a music clip and plays it.
    void PlayMusic(const engine::AudioClip* clip);
    void OneShot(const engine::AudioClip* clip);
    /// One-shot of a random clip of the pool; false when the pool is empty.
    bool PoolShot(const std::vector<const engine::AudioClip*>& pool);
    void StopLooping();

    engine::AudioSource* source_ = nullptr;
    int buttonSounds_ = 0;
};

}  // namespace game
