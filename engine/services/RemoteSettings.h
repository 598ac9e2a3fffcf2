#pragma once
// The platform's remote settings: values read by key. By default they come from a local JSON file of
// booleans and integers (data/remote_settings.json); tests install their own values.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class RemoteSettings {
  public:
    bool HasKey(std::string_view key) const;
    /// The value under key; fallback when absent or of another type.
    bool GetBool(std::string_view key, bool fallback = false) const;
    int GetInt(std::string_view key, int fallback = 0) const;

    void SetBool(std::string key, bool value) { values_[std::move(key)] = value; }
    void SetInt(std::string key, int value) { values_[std::move(key)] = value; }
    void Clear() { values_.clear(); }

    /// Reads a flat JSON object of booleans and integers; throws DataError naming the file and key.
    static RemoteSettings FromFile(const std::filesystem::path& file);

    /// The run's settings (empty until loaded or set).
    static RemoteSettings& Current();

  private:
    std::map<std::string, std::variant<bool, int>, std::less<>> values_;
};

}  // namespace engine
