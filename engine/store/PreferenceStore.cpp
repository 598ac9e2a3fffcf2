#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

enum Kind { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK(kind BETWEEN 0 AND 2), ival INTEGER, rval REAL, tval TEXT) WITHOUT ROWID;";

struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

struct Connection {
    sqlite3* p = nullptr;
    ~Connection() { sqlite3_close(p); }
    operator sqlite3*() const { return p; }
};

}  // namespace

struct PreferenceStore::Impl {
    // Declared first so it closes last, after every statement is finalised.
    Connection db;
    std::filesystem::path file;
    Statement get, upsert, remove, clear;

    bool Exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
            Log().error("preference store: {} ({})", err ? err : "error", sql);
            sqlite3_free(err);
            return false;
        }
        return true;
    }

    bool Prepare(Statement& st, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st.s, nullptr) == SQLITE_OK) return true;
        Log().error("preference store: cannot prepare '{}': {}", sql, sqlite3_errmsg(db));
        return false;
    }

    /// Opens the database and checks it is ours; false when it is not a usable store.
    bool OpenAt(const std::string& name, bool memory) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (memory ? SQLITE_OPEN_MEMORY : 0);
        if (sqlite3_open_v2(name.c_str(), &db.p, flags, nullptr) != SQLITE_OK) return false;
        sqlite3_busy_timeout(db, 2000);
        if (!memory) {
            if (!Exec("PRAGMA journal_mode=WAL;") || !Exec("PRAGMA synchronous=NORMAL;") ||
                !Exec("PRAGMA journal_size_limit=1048576;"))
                return false;
            if (!QuickCheck()) return false;
        }
        return Exec(kSchema) && Prepare(get, "SELECT kind, ival, rval, tval FROM kv WHERE key = ?1") &&
               Prepare(upsert,
                       "INSERT INTO kv(key, kind, ival, rval, tval) VALUES(?1, ?2, ?3, ?4, ?5) "
                       "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ival=excluded.ival, "
                       "rval=excluded.rval, tval=excluded.tval") &&
               Prepare(remove, "DELETE FROM kv WHERE key = ?1") && Prepare(clear, "DELETE FROM kv");
    }

    bool QuickCheck() {
        Statement st;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st.s, nullptr) != SQLITE_OK) return false;
        if (sqlite3_step(st.s) != SQLITE_ROW) return false;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        return text && std::string_view(text) == "ok";
    }

    /// Runs the read statement for key; true when a row of the wanted kind was found.
    bool Find(std::string_view key) const {
        sqlite3_reset(get.s);
        sqlite3_bind_text(get.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        return sqlite3_step(get.s) == SQLITE_ROW;
    }

    void Write(std::string_view key, int kind, sqlite3_int64 i, double r, std::string_view t) {
        sqlite3_reset(upsert.s);
        sqlite3_bind_text(upsert.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert.s, 2, kind);
        if (kind == kInt) sqlite3_bind_int64(upsert.s, 3, i); else sqlite3_bind_null(upsert.s, 3);
        if (kind == kFloat) sqlite3_bind_double(upsert.s, 4, r); else sqlite3_bind_null(upsert.s, 4);
        if (kind == kString)
            sqlite3_bind_text(upsert.s, 5, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        else
            sqlite3_bind_null(upsert.s, 5);
        Step(upsert, key);
    }

    void Step(Statement& st, std::string_view key) {
        const int rc = sqlite3_step(st.s);
        if (rc != SQLITE_DONE) Log().error("preference store: write of '{}' failed: {}", key, sqlite3_errmsg(db));
        sqlite3_reset(st.s);
    }
};

static std::unique_ptr<PreferenceStore::Impl> TryOpen(const std::filesystem::path& file) {
    auto impl = std::make_unique<PreferenceStore::Impl>();
    impl->file = file;
    if (impl->OpenAt(file.string(), false)) return impl;
    return nullptr;
}

static void SetAside(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::filesystem::path aside = file.string() + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log().error("preference store: cannot move '{}' aside: {}", file.string(), ec.message());
        return;
    }
    // The journal files belong to the broken database; move them with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside.string() + suffix, ec);
    }
    Log().warn("preference store: '{}' was not a valid store; moved it to '{}' and starting from defaults",
               file.string(), aside.string());
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (auto impl = TryOpen(file)) return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
    if (std::filesystem::exists(file, ec)) {
        SetAside(file);
        if (auto impl = TryOpen(file)) return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
    }
    Log().error("preference store: cannot open '{}'; progress of this run will not be kept", file.string());
    return InMemory();
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    auto impl = std::make_unique<Impl>();
    if (!impl->OpenAt(":memory:", true)) Log().critical("preference store: in-memory database failed");
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

const std::filesystem::path& PreferenceStore::path() const { return impl_->file; }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (!impl_->Find(key) || sqlite3_column_int(impl_->get.s, 0) != kInt) return defaultValue;
    return static_cast<int>(sqlite3_column_int64(impl_->get.s, 1));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    if (!impl_->Find(key) || sqlite3_column_int(impl_->get.s, 0) != kFloat) return defaultValue;
    return static_cast<float>(sqlite3_column_double(impl_->get.s, 2));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (!impl_->Find(key) || sqlite3_column_int(impl_->get.s, 0) != kString) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(impl_->get.s, 3));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(impl_->get.s, 3))) : std::string();
}

bool PreferenceStore::HasKey(std::string_view key) const { return impl_->Find(key); }

void PreferenceStore::SetInt(std::string_view key, int value) { impl_->Write(key, kInt, value, 0, {}); }
void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Write(key, kFloat, 0, value, {}); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, kString, 0, 0, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_reset(impl_->remove.s);
    sqlite3_bind_text(impl_->remove.s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    impl_->Step(impl_->remove, key);
}

void PreferenceStore::DeleteAll() { impl_->Step(impl_->clear, "*"); }

}  // namespace engine
