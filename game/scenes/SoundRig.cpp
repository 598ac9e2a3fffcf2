/*
 * Builds one object with a looping audio source and a SoundController, then fills the controller's
 * clips and clip lists by name from the shared clip library.
 */
#include "game/scenes/SoundRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/SoundController.h"

namespace game {

namespace {

// The lookup runs while the scene is being built, so the clips must be in the library by then.
const engine::AudioClip* Clip(const char* name) {
    return engine::AudioClipLibrary::Get().Find(name);
}

}  // namespace

void BuildSoundRig(engine::Scene& scene) {
    engine::GameObject& obj = scene.CreateObject("SoundController");
    // Looping is set on the source itself, before the controller is added.
    obj.AddComponent<engine::AudioSource>().loop = true;
    auto& sound = obj.AddComponent<SoundController>();
    sound.menu_music_clip = Clip("music_menu");
    sound.ingame_music_clip = Clip("music_ingame");
    sound.btn_sound_clip = Clip("ui_click");
    sound.level_complete = Clip("level_complete");
    sound.game_over = Clip("game_over");
    sound.greenRing = Clip("green_ring");
    sound.carCrash = Clip("car_crash");
    sound.starsCollect = Clip("star_collect");
    sound.GreetingSoundsList = {Clip("greeting_1"), Clip("greeting_2")};
    sound.CrashSoundsList = {Clip("crash_1"), Clip("crash_2")};
    sound.TrafficSoundsList = {Clip("traffic_horn_1"), Clip("traffic_horn_2")};
    sound.DialogSoundsList = {Clip("dialog_1"), Clip("dialog_2")};
}

}  // namespace game
