/*
 * Builds the indexed preference keys; the named helpers hand a prefix to a Composite() overload,
 * so the key format is decided in one place.
 */
#include "game/core/PrefKeys.h"

namespace game::keys {

std::string Composite(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

// The '_' keeps index pairs apart: without it (1, 12) and (11, 2) would both end in 112.
std::string Composite(std::string_view prefix, int first, int second) {
    std::string key = Composite(prefix, first);
    key += '_';
    key += std::to_string(second);
    return key;
}

std::string Vehicle(int helicopter) {
    return Composite(VehiclePrefix, helicopter);
}
std::string Upgrade(std::string_view prefix, int helicopter) {
    return Composite(prefix, helicopter);
}
std::string MissionMode(int mode) {
    return Composite(MissionModePrefix, mode);
}
std::string MissionModeStars(int mode, int level) {
    return Composite(MissionModeStarsPrefix, mode, level);
}
std::string LuckyLevelStatus(int position) {
    return Composite(LuckyLevelStatusPrefix, position);
}

}  // namespace game::keys
