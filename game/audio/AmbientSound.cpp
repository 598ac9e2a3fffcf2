/*
 * Sets the source's mute from the sound switch on enabling, so it also unmutes; without a source
 * it does nothing.
 */
#include "game/audio/AmbientSound.h"

#include "engine/audio/AudioSource.h"
#include "game/core/Constants.h"

namespace game {

void AmbientSound::OnEnable() {
    if (auto* source = gameObject().GetComponent<engine::AudioSource>())
        source->SetMute(!Constants::isSoundOn());
}

AIRLIFT_REGISTER(AmbientSound);

}  // namespace game
