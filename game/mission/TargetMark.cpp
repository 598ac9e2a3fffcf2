#include "game/mission/TargetMark.h"

#include "game/mission/PlayerController.h"

namespace game {

void TargetMark::OnDestroy() {
    if (watcher) watcher->TargetGone(*this);
}

AIRLIFT_REGISTER(TargetMark);

}  // namespace game
