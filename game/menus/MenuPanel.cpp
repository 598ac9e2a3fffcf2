#include "game/menus/MenuPanel.h"

namespace game {

AIRLIFT_REGISTER(MenuPanel);

}  // namespace game
