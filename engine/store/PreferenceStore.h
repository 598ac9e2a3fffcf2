#pragma once
// The persistent key-value store: 32-bit ints, 32-bit floats and strings under string keys.
//
// SQLite underneath: one table, bound parameters only, WAL journal, every write its own committed
// transaction, so a value survives a killed process once the call returns (synchronous=NORMAL: a
// power cut may lose the last writes, never the file). A file that is not a valid store (not a
// database, corrupt, someone else's schema, a folder) is moved aside, never deleted, and the game
// starts from defaults. A valid store that cannot be written (read-only, busy, a full disk) is left
// untouched and the run plays on a copy of its values in memory (or on defaults when even reading
// fails). Failures are logged; no call throws.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// What a key holds.
enum class PrefType { None, Int, Float, String };

class PreferenceStore {
  public:
    /// How long an open or a write waits for another process's lock before giving up.
    static constexpr std::chrono::milliseconds kDefaultBusyWait{2000};

    /// Opens (or creates) the store file. Never fails: a broken file is set aside and a fresh one
    /// created; if the file cannot be used at all, an in-memory store is returned and the problem logged.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file,
                                                 std::chrono::milliseconds busyWait = kDefaultBusyWait);
    /// A store that lives only as long as the object (tests, `fresh` runs).
    static std::unique_ptr<PreferenceStore> InMemory();

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Reads return the default when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Floats round-trip exactly, infinities included; a NaN reads back as a NaN and -0 as 0.
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// True when the key holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// The type of the key's value; None when absent.
    PrefType TypeOf(std::string_view key) const;

    /// Writes replace the key's value and type; a refused write is logged and leaves the old value.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Counts the writes and deletions asked of this store (refused ones too), so a display that
    /// follows a value every frame can skip its reads while nothing has been written, and a platform
    /// that must copy the file elsewhere after a write (the browser's IndexedDB) can compare it
    /// between frames instead of hooking every write.
    uint64_t revision() const { return revision_; }

    /// The file behind the store; empty for an in-memory store (including the fallback of Open).
    const std::filesystem::path& path() const;

    struct Impl;

  private:
    explicit PreferenceStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    uint64_t revision_ = 0;
};

}  // namespace engine
