#include "game/mission/Behave.h"

namespace game {

AIRLIFT_REGISTER(Behave);

}  // namespace game
