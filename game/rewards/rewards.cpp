/*
 * Gives the printed word for a currency, with "Cash" for anything but Gold.
 */
#include "game/rewards/rewards.h"

namespace game {

std::string_view NameOf(rewards type) {
    return type == rewards::Gold ? "Gold" : "Cash";
}

}  // namespace game
