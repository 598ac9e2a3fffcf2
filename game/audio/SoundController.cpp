/*
 * Plays music by replacing the clip on one shared audio source, and effects as one-shots on that
 * same source. Public methods check the matching switch in Constants and then go through a few
 * private helpers, which do nothing when the source is absent. Awake must run first, since it
 * finds the source and decides whether this object stays for the run. Because music and effects
 * share the source, turning looping off after an effect also affects the music on it.
 */
#include "game/audio/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "game/core/Constants.h"

namespace game {

AIRLIFT_REGISTER(SoundController);
// Without this reset the flag would outlive a run, and the next run's first controller would
// destroy itself as a copy.
AIRLIFT_RUN_STATE_RESET(SoundController, &SoundController::ResetRunState);

bool SoundController::objCreated = false;

void SoundController::ResetRunState() {
    objCreated = false;
}

void SoundController::Awake() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
    if (!source_)
        engine::Log().error("SoundController on '{}' has no audio source; it stays silent",
                            gameObject().name);
    // The flag, not a pointer, marks that a controller already exists; the later one removes its
    // whole game object, not just this component.
    if (objCreated) {
        engine().Destroy(&gameObject());
    } else {
        engine().DontDestroyOnLoad(gameObject());
        objCreated = true;
    }
    // Outside the branch on purpose: a copy about to go also unpauses the audio system and
    // restores full volume, so a scene that brings a controller starts audible.
    engine().audio().SetPaused(false);
    engine().audio().SetVolume(1);
}

void SoundController::PlayMusic(const engine::AudioClip* clip) {
    if (!source_) return;
    source_->clip = clip;
    source_->Play();
}

void SoundController::OneShot(const engine::AudioClip* clip) {
    if (source_) source_->PlayOneShot(clip, 1);
}

bool SoundController::PoolShot(const std::vector<const engine::AudioClip*>& pool) {
    if (pool.empty()) return false;
    // The pool size serves as an exclusive upper bound: with 3 clips the index is 0, 1 or 2. The
    // empty check above keeps the range from being 0 to 0.
    OneShot(pool[static_cast<size_t>(engine::GameRandom().Range(0, static_cast<int>(pool.size())))]);
    return true;
}

void SoundController::StopLooping() {
    if (source_) source_->SetLoop(false);
}

void SoundController::MenuMusicPlay() {
    if (Constants::isMusicOn()) PlayMusic(menu_music_clip);
}

void SoundController::IngameMusicPlay() {
    if (Constants::isMusicOn()) PlayMusic(ingame_music_clip);
}

// Applies the music switch: off stops the source, on starts the menu music whatever clip was set
// before.
void SoundController::StopMusicCheck() {
    if (!Constants::isMusicOn()) {
        if (source_) source_->Stop();
        return;
    }
    MenuMusicPlay();
}

// This jingle follows the music switch, not the sound switch, since it replaces the music clip.
// Looping is turned off so that it plays through once.
void SoundController::LevelCompleteSound() {
    if (!Constants::isMusicOn()) return;
    PlayMusic(level_complete);
    StopLooping();
}

void SoundController::GameOverSound() {
    if (!Constants::isMusicOn()) return;
    PlayMusic(game_over);
    StopLooping();
}

void SoundController::ButtonSoundPlay() {
    // Counted before the switch is checked, so a click still registers while sound is off.
    ++buttonSounds_;
    if (Constants::isSoundOn()) OneShot(btn_sound_clip);
}

void SoundController::GreenRingSoundPlay() {
    if (Constants::isSoundOn()) OneShot(greenRing);
}

void SoundController::StarsSoundPlay() {
    if (Constants::isSoundOn()) OneShot(starsCollect);
}

// Looping is turned off whenever sound is on, whereas the pooled crash, traffic and dialog sounds
// do so only if their pool had a clip to play.
void SoundController::CarCrashSoundPlay() {
    if (!Constants::isSoundOn()) return;
    OneShot(carCrash);
    StopLooping();
}

// Unlike the other pooled sounds, a greeting leaves looping as it is, so PoolShot's result is not
// needed.
void SoundController::GreetingSound() {
    if (Constants::isSoundOn()) PoolShot(GreetingSoundsList);
}

void SoundController::CrashSound() {
    if (Constants::isSoundOn() && PoolShot(CrashSoundsList)) StopLooping();
}

void SoundController::TrafficSound() {
    if (Constants::isSoundOn() && PoolShot(TrafficSoundsList)) StopLooping();
}

void SoundController::DialogSound() {
    if (Constants::isSoundOn() && PoolShot(DialogSoundsList)) StopLooping();
}

// Lists the clips, the flag and the public sound methods by name; the source is left out because
// Awake looks it up.
void SoundController::Describe(engine::ClassBuilder<SoundController>& c) {
    c.Field("menu_music_clip", &SoundController::menu_music_clip)
        .Field("ingame_music_clip", &SoundController::ingame_music_clip)
        .Field("btn_sound_clip", &SoundController::btn_sound_clip)
        .Field("level_complete", &SoundController::level_complete)
        .Field("game_over", &SoundController::game_over)
        .Field("greenRing", &SoundController::greenRing)
        .Field("carCrash", &SoundController::carCrash)
        .Field("starsCollect", &SoundController::starsCollect)
        .Field("GreetingSoundsList", &SoundController::GreetingSoundsList)
        .Field("CrashSoundsList", &SoundController::CrashSoundsList)
        .Field("TrafficSoundsList", &SoundController::TrafficSoundsList)
        .Field("DialogSoundsList", &SoundController::DialogSoundsList)
        .StaticField("objCreated", &SoundController::objCreated)
        .StaticOp("ResetRunState", &SoundController::ResetRunState)
        .Op("MenuMusicPlay", &SoundController::MenuMusicPlay)
        .Op("IngameMusicPlay", &SoundController::IngameMusicPlay)
        .Op("StopMusicCheck", &SoundController::StopMusicCheck)
        .Op("LevelCompleteSound", &SoundController::LevelCompleteSound)
        .Op("GameOverSound", &SoundController::GameOverSound)
        .Op("ButtonSoundPlay", &SoundController::ButtonSoundPlay)
        .Op("GreenRingSoundPlay", &SoundController::GreenRingSoundPlay)
        .Op("StarsSoundPlay", &SoundController::StarsSoundPlay)
        .Op("CarCrashSoundPlay", &SoundController::CarCrashSoundPlay)
        .Op("GreetingSound", &SoundController::GreetingSound)
        .Op("CrashSound", &SoundController::CrashSound)
        .Op("TrafficSound", &SoundController::TrafficSound)
        .Op("DialogSound", &SoundController::DialogSound);
}

}  // namespace game
