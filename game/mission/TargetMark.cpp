#include "game/mission/TargetMark.h"

#include "game/mission/PlayerController.h"

namespace game {

void TargetMark::OnDestroy() {
    // A watcher forgets the mark in TargetGone, so walk a copy.
    const std::vector<PlayerController*> told = watchers;
    for (PlayerController* w : told) w->TargetGone(*this);
}

AIRLIFT_REGISTER(TargetMark);

}  // namespace game
