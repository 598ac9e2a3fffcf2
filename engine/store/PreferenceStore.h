#pragma once
// The persistent key-value store: 32-bit ints, 32-bit floats and strings under string keys.
//
// SQLite underneath: one table, bound parameters only, WAL journal, every write its own committed
// transaction, so a value is durable once the call returns and a killed process never corrupts
// the file. A file that is not a valid store is moved aside (never deleted) and the game starts
// from defaults.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    /// Opens (or creates) the store file. Never fails: a broken file is set aside and a fresh one
    /// created; if even that fails, an in-memory store is returned and the problem logged.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    /// A store that lives only as long as the object (tests, `fresh` runs).
    static std::unique_ptr<PreferenceStore> InMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// The file behind the store; empty for an in-memory store.
    const std::filesystem::path& path() const;

    struct Impl;

private:
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
