/*
 * Turns stored whole numbers into values the game can play on, given a fallback and a range by the
 * caller. One process-wide set of keys is shared by these reads and by outside callers of
 * FirstWarningAbout, so a key gets a single warning between resets, whoever meets the bad value
 * first.
 */
#include "game/core/StoredValues.h"

#include <string>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/store/PreferenceStore.h"

namespace game {

namespace {

// Only keys with a bad value land here, so a normal read never touches it.
std::unordered_set<std::string>& WarnedKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}

template <class... Args>
void WarnOnce(std::string_view key, fmt::format_string<Args...> format, Args&&... args) {
    if (FirstWarningAbout(key)) engine::Log().warn(format, std::forward<Args>(args)...);
}

const char* TypeName(engine::PrefType type) {
    switch (type) {
        case engine::PrefType::Float:
            return "a decimal number";
        case engine::PrefType::String:
            return "a text";
        default:
            return "nothing";
    }
}

}  // namespace

int StoredInt(std::string_view key, int fallback, int min, int max, OutOfRange outside) {
    const engine::PreferenceStore& prefs = engine::Engine::Current().prefs();
    const int value = prefs.GetInt(key, fallback);
    // This return comes before the range test, so a fallback outside [min, max] comes back
    // unclamped.
    if (value == fallback) {
        // The fallback also stands for a value of another type; only then is the type asked for.
        const engine::PrefType type = prefs.TypeOf(key);
        if (type != engine::PrefType::None && type != engine::PrefType::Int)
            WarnOnce(key, "stored '{}' holds {}, not a whole number; playing on {}", key, TypeName(type),
                     fallback);
        return fallback;
    }
    if (value >= min && value <= max) return value;
    // With a range of 0 to 3, a stored 7 gives 3 and a stored -2 gives 0; Keep returns both
    // unchanged, though still with the warning.
    const int held = outside == OutOfRange::Keep ? value : value < min ? min : max;
    WarnOnce(key, "stored '{}' is {}, outside {} to {}; playing on {}", key, value, min, max, held);
    return held;
}

bool FirstWarningAbout(std::string_view key) {
    // Asking also records the key: emplace reports true only when it inserted something.
    return WarnedKeys().emplace(key).second;
}

void ResetStoredValueWarnings() {
    WarnedKeys().clear();
}

AIRLIFT_RUN_STATE_RESET(StoredValues, &ResetStoredValueWarnings);

}  // namespace game
