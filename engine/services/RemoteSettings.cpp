/*
 * Looks up typed settings and loads them from JSON. FromFile builds a separate object and leaves
 * the shared one from Current unchanged, so loaded values reach the run only when a caller assigns
 * them there.
 */
#include "engine/services/RemoteSettings.h"

#include "engine/data/DataReader.h"

namespace engine {

bool RemoteSettings::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool RemoteSettings::GetBool(std::string_view key, bool fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types must match exactly, with no conversion: an integer 1 read as a boolean gives the
    // fallback, although HasKey reports the key as present.
    const bool* b = std::get_if<bool>(&it->second);
    return b ? *b : fallback;
}

int RemoteSettings::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const int* i = std::get_if<int>(&it->second);
    return i ? *i : fallback;
}

RemoteSettings RemoteSettings::FromFile(const std::filesystem::path& file) {
    const DataReader doc = DataReader::Load(file);
    if (!doc.json().is_object()) doc.Fail("expected an object of settings");
    RemoteSettings settings;
    for (const auto& [key, value] : doc.json().items()) {
        // The JSON type decides which getter will later find the value. Anything else, such as 1.5
        // or a nested object, is refused.
        if (value.is_boolean())
            settings.SetBool(key, value.get<bool>());
        else if (value.is_number_integer())
            settings.SetInt(key, value.get<int>());
        else
            doc.Fail(key + ": expected a boolean or an integer");
    }
    return settings;
}

RemoteSettings& RemoteSettings::Current() {
    static RemoteSettings settings;
    return settings;
}

}  // namespace engine
