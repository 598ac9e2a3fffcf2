#include "game/mission/GameOverUI.h"

namespace game {

AIRLIFT_REGISTER(GameOverUI);

}  // namespace game
