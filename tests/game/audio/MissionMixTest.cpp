// The mission as the player hears it, through the recording device: the rotor sits under the in-game
// music, and the two switches silence what they own (music: the tracks and, as the flight model
// rules, the engine; sound: the ambient loops, which do not go through the SoundController).
#include <gtest/gtest.h>

#include <cmath>

#include "apps/common/HeadlessGame.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"
#include "game/core/UIController.h"
#include "game/flight/HelicopterController.h"
#include "tests/game/ReturningPlayer.h"

namespace {

/// Root mean square of a clip's samples, full scale 1.
float Rms(const char* name) {
    const engine::AudioClip* clip = engine::AudioClipLibrary::Get().Find(name);
    if (!clip || clip->Pcm().empty()) return 0;
    double sum = 0;
    for (const int16_t s : clip->Pcm()) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(clip->Pcm().size())) / 32768);
}

struct Heard {
    /// Gain times the clip's loudness of the voice playing now; -1 when none plays.
    float music = -1, rotor = -1, wind = -1;
};

/// Two seconds into a mission, airborne, with the two switches as given (0 on, 1 off).
Heard Listen(int music, int sound) {
    engine::RunState::ResetAll();
    app::HeadlessGame game;
    auto& prefs = game.engine().prefs();
    gametest::AsReturningPlayer(prefs);
    prefs.SetInt(game::keys::Music, music);
    prefs.SetInt(game::keys::Sound, sound);
    game::UIController::SelectedMissionMode = 1;
    game::UIController::SelectedLevel = 1;
    game.Load("GamePlay");
    if (auto* heli = game.engine().FindObjectOfType<game::HelicopterController>()) heli->SetEngineForce(18);
    game.RunFor(2);
    const auto level = [&](const char* clip) {
        const engine::VoiceParams* v = game.audio().Playing(clip);
        return v ? v->gain * Rms(clip) : -1.f;
    };
    return {level("music_ingame"), level("rotor_loop"), level("wind_loop")};
}

TEST(MissionMix, TheRotorSitsUnderTheMusicAndEachSwitchSilencesWhatItOwns) {
    const Heard all = Listen(0, 0);
    ASSERT_GT(all.music, 0) << "no in-game music";
    ASSERT_GT(all.rotor, 0) << "no rotor";
    EXPECT_GT(all.wind, 0) << "no ambience";
    // The rotor's noise covers a whole band, the music a few notes: it must stay well below.
    EXPECT_LE(all.rotor, 0.6f * all.music) << "rotor " << all.rotor << " against music " << all.music;
    // ... but not vanish: it is the only sign of the engine's power.
    EXPECT_GE(all.rotor, 0.2f * all.music);

    const Heard noMusic = Listen(1, 0);
    EXPECT_LT(noMusic.music, 0) << "music plays with the music switch off";
    EXPECT_LE(noMusic.rotor, 0) << "the engine sound is muted with the music switch off";
    EXPECT_GT(noMusic.wind, 0) << "the ambience belongs to the sound switch";

    const Heard noSound = Listen(0, 1);
    EXPECT_GT(noSound.music, 0) << "the sound switch leaves the music";
    EXPECT_GT(noSound.rotor, 0) << "the sound switch leaves the engine";
    EXPECT_LE(noSound.wind, 0) << "ambient loops play with the sound switch off";
}

}  // namespace
