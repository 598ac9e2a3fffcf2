#pragma once
// The currency word of the free-cash popup. Both kinds pay into the same saved total; the name is
// the word printed after amounts.
#include <string_view>

namespace game {

enum class rewards : int { Cash = 0, Gold = 1 };

/// "Cash" or "Gold".
std::string_view NameOf(rewards type);

}  // namespace game
