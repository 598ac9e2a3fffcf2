#include "engine/store/PreferenceStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cctype>
#include <climits>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

enum Kind { kAnyKind = -1, kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL CHECK(kind BETWEEN 0 AND 2), ival INTEGER, rval REAL, tval TEXT) WITHOUT ROWID;";
constexpr std::string_view kColumns = "key,kind,ival,rval,tval";
constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

/// What opening a file found. Only NotAStore lets the file be moved aside: a busy, locked,
/// read-only or unreadable file may be a perfectly good store.
enum class Verdict { Ok, NotAStore, Unavailable, ReadOnly };

struct Outcome {
    Verdict verdict = Verdict::Ok;
    std::string why;
};

Outcome FromCode(int rc, const char* what, sqlite3* db) {
    const int primary = rc & 0xff;
    const bool broken = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    return {broken ? Verdict::NotAStore : Verdict::Unavailable,
            fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

/// Catches what SQLite would silently adopt or cannot name: a folder, or a short or foreign file
/// that SQLite would otherwise overwrite as if it were an empty database.
Outcome ProbeFile(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) return {};
    if (std::filesystem::is_directory(status)) return {Verdict::NotAStore, "it is a folder"};
    if (!std::filesystem::is_regular_file(status)) return {Verdict::NotAStore, "it is not a regular file"};
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {Verdict::Unavailable, ec.message()};
    // An empty file is a new database, or one whose pages all still sit in the WAL.
    if (size == 0) return {};
    std::array<char, kSqliteMagic.size()> head{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return {Verdict::Unavailable, "cannot read it"};
    in.read(head.data(), head.size());
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        std::string_view(head.data(), head.size()) != kSqliteMagic)
        return {Verdict::NotAStore, "it does not start with an SQLite header"};
    return {};
}

struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

struct Connection {
    sqlite3* p = nullptr;
    ~Connection() { sqlite3_close(p); }
    operator sqlite3*() const { return p; }
};

/// A URI that opens the file for reading only. Without a journal beside it the file is all there is,
/// and "immutable" keeps SQLite from creating one: made by a read-only reader, those files would
/// carry the reader's permissions and keep the store unwritable once the file is writable again.
std::string ReadOnlyUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~')
            uri += static_cast<char>(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    std::error_code ec;
    const bool journal = std::filesystem::exists(file.string() + "-wal", ec);
    return uri + (journal ? "?mode=ro" : "?mode=ro&immutable=1");
}

int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
    return sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

struct PreferenceStore::Impl {
    // Declared first so it closes last, after every statement is finalised.
    Connection db;
    std::filesystem::path file;
    Statement get, upsert, remove, clear;
    // Reads can run every frame; a failing store is reported when it starts and stops failing.
    bool readFailing = false;

    int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    /// Runs a query and keeps the first column of its first row as text.
    int QueryText(const char* sql, std::string& out) {
        Statement st;
        int rc = sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return rc;
        rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_OK : rc;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.s, 0));
        out = text ? text : "";
        return SQLITE_OK;
    }

    Outcome OpenFile(const std::filesystem::path& path, std::chrono::milliseconds busyWait) {
        file = path;
        int rc = sqlite3_open_v2(path.string().c_str(), &db.p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) return FromCode(rc, "open", db);
        // SQLite opens a write-protected file read-only without a word; every write would fail.
        if (sqlite3_db_readonly(db, "main") == 1) return {Verdict::ReadOnly, "the file is read-only"};
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, static_cast<int>(busyWait.count()));
        std::string check;
        if ((rc = QueryText("PRAGMA quick_check", check)) != SQLITE_OK) return FromCode(rc, "check", db);
        if (check != "ok")
            return {Verdict::NotAStore, "integrity check: " + check.substr(0, check.find('\n'))};
        // The schema is checked before the journal mode is set: switching to WAL rewrites the
        // header, and a file that turns out not to be ours must be set aside as it was.
        Outcome out = Finish();
        if (out.verdict != Verdict::Ok) return out;
        if ((rc = Exec("PRAGMA journal_mode=WAL;")) != SQLITE_OK) return FromCode(rc, "journal", db);
        if ((rc = Exec("PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=1048576;")) != SQLITE_OK)
            return FromCode(rc, "settings", db);
        return out;
    }

    /// A copy of a store file that cannot be written (read-only, a full disk), in memory: the run
    /// plays on its saved values and keeps its own progress until it ends.
    Outcome CopyIntoMemory(const std::filesystem::path& path, std::chrono::milliseconds busyWait) {
        Connection source;
        int rc = sqlite3_open_v2(ReadOnlyUri(path).c_str(), &source.p, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
        if (rc != SQLITE_OK) return FromCode(rc, "read-only open", source);
        sqlite3_busy_timeout(source, static_cast<int>(busyWait.count()));
        rc = sqlite3_open_v2(":memory:", &db.p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
        if (rc != SQLITE_OK) return FromCode(rc, "open", db);
        sqlite3_backup* copy = sqlite3_backup_init(db, "main", source, "main");
        if (!copy) return {Verdict::Unavailable, fmt::format("copy: {}", sqlite3_errmsg(db))};
        rc = sqlite3_backup_step(copy, -1);
        sqlite3_backup_finish(copy);
        if (rc != SQLITE_DONE) return FromCode(rc, "copy", source);
        std::string check;
        if ((rc = QueryText("PRAGMA quick_check", check)) != SQLITE_OK) return FromCode(rc, "check", db);
        if (check != "ok")
            return {Verdict::NotAStore, "integrity check: " + check.substr(0, check.find('\n'))};
        return Finish();
    }

    Outcome OpenMemory() {
        const int rc =
            sqlite3_open_v2(":memory:", &db.p, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
        if (rc != SQLITE_OK) return FromCode(rc, "open", db);
        return Finish();
    }

    Outcome Finish() {
        Outcome out = EnsureSchema();
        if (out.verdict != Verdict::Ok) return out;
        if (!Prepare(get, "SELECT kind, ival, rval, tval FROM kv WHERE key = ?1") ||
            !Prepare(upsert,
                     "INSERT INTO kv(key, kind, ival, rval, tval) VALUES(?1, ?2, ?3, ?4, ?5) "
                     "ON CONFLICT(key) DO UPDATE SET kind=excluded.kind, ival=excluded.ival, "
                     "rval=excluded.rval, tval=excluded.tval") ||
            !Prepare(remove, "DELETE FROM kv WHERE key = ?1") || !Prepare(clear, "DELETE FROM kv"))
            return {Verdict::Unavailable, fmt::format("prepare: {}", sqlite3_errmsg(db))};
        return {};
    }

    /// Creates the table in an empty database, or checks that an existing one is ours. The
    /// immediate transaction keeps two processes from creating it at once.
    Outcome EnsureSchema() {
        int rc = Exec("BEGIN IMMEDIATE;");
        if (rc != SQLITE_OK) return FromCode(rc, "begin", db);
        Outcome out = CreateOrCheck();
        rc = Exec(out.verdict == Verdict::Ok ? "COMMIT;" : "ROLLBACK;");
        if (out.verdict == Verdict::Ok && rc != SQLITE_OK) return FromCode(rc, "commit", db);
        return out;
    }

    Outcome CreateOrCheck() {
        std::string objects;
        int rc = QueryText("SELECT count(*) FROM sqlite_schema", objects);
        if (rc != SQLITE_OK) return FromCode(rc, "schema", db);
        if (objects == "0") {
            rc = Exec(kSchema);
            return rc == SQLITE_OK ? Outcome{} : FromCode(rc, "create", db);
        }
        std::string columns;
        rc = QueryText(
            "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('kv') ORDER BY cid)",
            columns);
        if (rc != SQLITE_OK) return FromCode(rc, "schema", db);
        if (columns != kColumns) return {Verdict::NotAStore, "it is a database of another schema"};
        return {};
    }

    bool Prepare(Statement& st, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st.s, nullptr) == SQLITE_OK;
    }

    /// Looks key up and hands the row to take when it holds the wanted kind. The statement is reset
    /// before returning: a row left pending would hold a read transaction open for the whole run.
    template <class F>
    bool Read(std::string_view key, int kind, F&& take) {
        sqlite3_stmt* s = get.s;
        if (!s) return false;
        int rc = BindText(s, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(s);
        const bool found = rc == SQLITE_ROW && (kind == kAnyKind || sqlite3_column_int(s, 0) == kind);
        if (found) take(s);
        NoteRead(rc, key);
        sqlite3_reset(s);
        return found;
    }

    void NoteRead(int rc, std::string_view key) {
        const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
        if (failed && !readFailing)
            Log().error("preference store: read of '{}' failed: {}; serving defaults", key,
                        sqlite3_errmsg(db));
        else if (!failed && readFailing)
            Log().info("preference store: reads work again");
        readFailing = failed;
    }

    void Write(std::string_view key, int kind, sqlite3_int64 i, double r, std::string_view t) {
        sqlite3_stmt* s = upsert.s;
        if (!s) return;
        // A failed bind would leave the previous call's value in place, so nothing is written then.
        const bool bound =
            BindText(s, 1, key) == SQLITE_OK && sqlite3_bind_int(s, 2, kind) == SQLITE_OK &&
            (kind == kInt ? sqlite3_bind_int64(s, 3, i) : sqlite3_bind_null(s, 3)) == SQLITE_OK &&
            (kind == kFloat ? sqlite3_bind_double(s, 4, r) : sqlite3_bind_null(s, 4)) == SQLITE_OK &&
            (kind == kString ? BindText(s, 5, t) : sqlite3_bind_null(s, 5)) == SQLITE_OK;
        if (!bound) {
            Log().error("preference store: write of '{}' refused: {}", key, sqlite3_errmsg(db));
            return;
        }
        Step(upsert, key);
    }

    void Step(Statement& st, std::string_view key) {
        if (!st.s) return;
        const int rc = sqlite3_step(st.s);
        if (rc != SQLITE_DONE)
            Log().error("preference store: write of '{}' refused: {}", key, sqlite3_errmsg(db));
        sqlite3_reset(st.s);
    }
};

namespace {

/// A name beside the file that no earlier aside file holds.
std::filesystem::path AsideName(const std::filesystem::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string base = file.string() + ".corrupt-" + std::to_string(stamp);
    std::filesystem::path aside = base;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

bool SetAside(const std::filesystem::path& file, const std::string& why) {
    const std::filesystem::path aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log().error("preference store: '{}' is not a valid store ({}) and cannot be moved aside: {}",
                    file.string(), why, ec.message());
        return false;
    }
    // The journal files belong to the broken database; move them with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, ec)) std::filesystem::rename(side, aside.string() + suffix, ec);
    }
    Log().warn(
        "preference store: '{}' was not a valid store ({}); moved it to '{}' and starting from defaults",
        file.string(), why, aside.string());
    return true;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file,
                                                       std::chrono::milliseconds busyWait) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto attempt = [&](std::unique_ptr<Impl>& impl) {
        Outcome out = ProbeFile(file);
        if (out.verdict != Verdict::Ok) return out;
        impl = std::make_unique<Impl>();
        out = impl->OpenFile(file, busyWait);
        // Closed before anything renames the file.
        if (out.verdict != Verdict::Ok) impl.reset();
        return out;
    };
    std::unique_ptr<Impl> impl;
    Outcome out = attempt(impl);
    if (out.verdict == Verdict::NotAStore && SetAside(file, out.why)) out = attempt(impl);
    if (out.verdict == Verdict::Ok)
        return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
    if (out.verdict == Verdict::ReadOnly || out.verdict == Verdict::Unavailable) {
        // A valid store that cannot be written still has the player's progress: serve it.
        auto copy = std::make_unique<Impl>();
        if (copy->CopyIntoMemory(file, busyWait).verdict == Verdict::Ok) {
            Log().warn(
                "preference store: cannot write '{}' ({}); playing on its saved values, this run's "
                "progress is kept in memory only",
                file.string(), out.why);
            return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(copy)));
        }
    }
    Log().error(
        "preference store: cannot use '{}' ({}); left it untouched, progress of this run will not be kept",
        file.string(), out.why);
    return InMemory();
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    auto impl = std::make_unique<Impl>();
    const Outcome out = impl->OpenMemory();
    if (out.verdict != Verdict::Ok)
        Log().critical("preference store: in-memory database failed: {}", out.why);
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

const std::filesystem::path& PreferenceStore::path() const {
    return impl_->file;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    int value = defaultValue;
    impl_->Read(key, kInt, [&](sqlite3_stmt* s) { value = static_cast<int>(sqlite3_column_int64(s, 1)); });
    return value;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    float value = defaultValue;
    impl_->Read(key, kFloat, [&](sqlite3_stmt* s) {
        // SQLite stores a NaN as NULL.
        value = sqlite3_column_type(s, 2) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                         : static_cast<float>(sqlite3_column_double(s, 2));
    });
    return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string value(defaultValue);
    impl_->Read(key, kString, [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
        value.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 3)));
    });
    return value;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl_->Read(key, kAnyKind, [](sqlite3_stmt*) {});
}

PrefType PreferenceStore::TypeOf(std::string_view key) const {
    PrefType type = PrefType::None;
    impl_->Read(key, kAnyKind, [&](sqlite3_stmt* s) {
        switch (sqlite3_column_int(s, 0)) {
            case kInt:
                type = PrefType::Int;
                break;
            case kFloat:
                type = PrefType::Float;
                break;
            default:
                type = PrefType::String;
                break;
        }
    });
    return type;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    ++revision_;
    impl_->Write(key, kInt, value, 0, {});
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    ++revision_;
    impl_->Write(key, kFloat, 0, value, {});
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    ++revision_;
    impl_->Write(key, kString, 0, 0, value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    ++revision_;
    if (BindText(impl_->remove.s, 1, key) != SQLITE_OK) {
        Log().error("preference store: delete of '{}' refused", key);
        return;
    }
    impl_->Step(impl_->remove, key);
}

void PreferenceStore::DeleteAll() {
    ++revision_;
    impl_->Step(impl_->clear, "*");
}

}  // namespace engine
