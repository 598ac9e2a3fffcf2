#pragma once
// A store as a returning player leaves it: the control chooser and the opening cut-scene seen once, so
// a test's mission starts straight into play.
#include "engine/store/PreferenceStore.h"
#include "game/core/PrefKeys.h"

namespace gametest {

inline void AsReturningPlayer(engine::PreferenceStore& prefs) {
    prefs.SetInt(game::keys::ControlsPopUpOnceShow, 1);
    prefs.SetInt(game::keys::ControlSelected, 1);
    prefs.SetInt(game::keys::VideoPlayCounter, 1);
}

}  // namespace gametest
