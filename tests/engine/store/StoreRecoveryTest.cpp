// A file that is not a valid store is moved aside and the game starts from defaults; a valid store
// that is only locked is never touched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

#include <unistd.h>

#include "StoreTestSupport.h"
#include "engine/store/PreferenceStore.h"
#include "tests/NodeSkip.h"

namespace {

using engine::PreferenceStore;
using namespace std::chrono_literals;

/// A raw connection beside the store's own, for building foreign files and holding locks.
class RawDb {
  public:
    // sqlite3_open creates a missing file, which lets the bad-file table build foreign databases
    // from nothing; an existing store is opened as it is for the lock tests.
    explicit RawDb(const std::filesystem::path& file) { sqlite3_open(file.string().c_str(), &db_); }
    // Closing rolls back an open transaction and drops its locks, so a lock lasts as long as the
    // object that took it.
    ~RawDb() { sqlite3_close(db_); }
    // A copy would close the same connection a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  private:
    sqlite3* db_ = nullptr;
};

/// A store file holding enough keys to span many pages.
void WriteRealStore(const std::filesystem::path& file) {
    auto store = PreferenceStore::Open(file);
    // 400 values of 200 bytes are 80000 bytes, about 20 pages of 4096, so there is enough to cut
    // in half or to clear in the middle.
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    // The recovery test reads this key with default -1; getting 12345 would mean that the damaged
    // file was still being served.
    store->SetInt("TotalScore", 12345);
}

struct BadFile {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// In the "header and junk" row the length 20 counts 15 characters, a zero byte and "junk"; without
// it the string would stop at the zero.
const BadFile kBadFiles[] = {
    {"garbage", [](const auto& f) { storetest::WriteBytes(f, std::string(5000, '\x5a')); }},
    {"one stray byte", [](const auto& f) { storetest::WriteBytes(f, "x"); }},
    {"header and junk",
     [](const auto& f) { storetest::WriteBytes(f, std::string("SQLite format 3\0junk", 20)); }},
    {"truncated store",
     [](const auto& f) {
         WriteRealStore(f);
         // The start of the file survives, so it still carries SQLite's header and the damage has
         // to be noticed further in.
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     }},
    {"zeroed middle of a store",
     [](const auto& f) {
         WriteRealStore(f);
         std::string bytes = storetest::ReadBytes(f);
         // Clears bytes 4096 to 12287, leaving the header at the start and the file's length as
         // they were.
         std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\0');
         storetest::WriteBytes(f, bytes);
     }},
    {"another program's database",
     [](const auto& f) { RawDb(f).Exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"); }},
    {"a kv table of another shape", [](const auto& f) { RawDb(f).Exec("CREATE TABLE kv(k TEXT, v BLOB);"); }},
    {"a folder",
     [](const auto& f) {
         // The file inside gives the test something to compare after the folder has been moved.
         std::filesystem::create_directory(f);
         storetest::WriteBytes(f / "inside.txt", "keep me");
     }},
};

class StoreRecovery : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return dir_.path() / "prefs.db"; }

  private:
    storetest::TempDir dir_;
};

TEST_F(StoreRecovery, AnInvalidFileIsMovedAsideIntactAndDefaultsAreServed) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        // All rows use one path, so what the previous row left goes first; its aside file would
        // otherwise spoil the count of one below. An aside entry may be a folder, hence
        // remove_all.
        std::filesystem::remove_all(file());
        for (const auto& old : storetest::AsideFiles(file())) std::filesystem::remove_all(old);
        bad.make(file());
        // Must be asked before Open, which puts a fresh store file where the folder was.
        const bool folder = std::filesystem::is_directory(file());
        const std::string before =
            folder ? storetest::ReadBytes(file() / "inside.txt") : storetest::ReadBytes(file());

        // Starts after bad.make, because some rows open a store of their own and its log lines
        // must not count.
        storetest::LogCapture log;
        {
            auto store = PreferenceStore::Open(file());
            EXPECT_EQ(store->path(), file()) << "a fresh store should take the file's place";
            EXPECT_EQ(store->GetInt("TotalScore", -1), -1);
            EXPECT_FALSE(store->HasKey("key1"));
            store->SetInt("after", 5);
        }
        EXPECT_TRUE(log.Contains("moved it to"));

        const auto aside = storetest::AsideFiles(file());
        // An assertion, not an expectation, since aside[0] is read next.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE((folder ? storetest::ReadBytes(aside[0] / "inside.txt")
                            : storetest::ReadBytes(aside[0])) == before)
            << "the aside file should hold the original bytes";
        // A second open must accept the fresh store and find the value written to it.
        EXPECT_EQ(PreferenceStore::Open(file())->GetInt("after"), 5);
    }
}

TEST_F(StoreRecovery, ASecondBadFileDoesNotOverwriteTheFirstAside) {
    storetest::WriteBytes(file(), "first bad file");
    PreferenceStore::Open(file()).reset();
    // The first Open left a fresh store here; it makes way for the second bad file.
    std::filesystem::remove(file());
    storetest::WriteBytes(file(), "second bad file");
    PreferenceStore::Open(file()).reset();

    std::vector<std::string> contents;
    for (const auto& aside : storetest::AsideFiles(file())) contents.push_back(storetest::ReadBytes(aside));
    // A directory is listed in no set order, so the contents are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(StoreRecovery, ALockedStoreIsLeftAloneAndTheRunFallsBackToMemory) {
    // The temporary store closes at the end of this statement, leaving the holder below as the
    // only connection when it takes the lock.
    PreferenceStore::Open(file())->SetInt("TotalScore", 777);
    {
        RawDb holder(file());
        // The UPDATE sets ival to itself, so the transaction really writes while the score stays
        // 777.
        ASSERT_EQ(holder.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "UPDATE kv SET ival = ival WHERE key = 'TotalScore';"),
                  SQLITE_OK);
        storetest::LogCapture log;
        auto store = PreferenceStore::Open(file(), 50ms);
        EXPECT_TRUE(store->path().empty()) << "a locked store should not be used";
        EXPECT_TRUE(log.Contains("left it untouched"));
        store->SetInt("TotalScore", 1);
        EXPECT_EQ(store->GetInt("TotalScore"), 1) << "the run still works, in memory";
        EXPECT_TRUE(storetest::AsideFiles(file()).empty());
    }
    // The holder is closed by now. 777 shows that the 1 set during the run stayed in memory.
    EXPECT_EQ(PreferenceStore::Open(file())->GetInt("TotalScore"), 777);
}

TEST_F(StoreRecovery, OpenWaitsOutAShortLock) {
    AIRLIFT_SKIP_UNDER_NODE("it needs a second thread to hold the lock");
    PreferenceStore::Open(file())->SetInt("TotalScore", 42);
    auto holder = std::make_unique<RawDb>(file());
    ASSERT_EQ(holder->Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE kv SET ival = ival WHERE key = 'TotalScore';"),
              SQLITE_OK);
    // Closing is the one way out of exclusive locking in WAL mode.
    std::thread release([&] {
        std::this_thread::sleep_for(150ms);
        holder.reset();
    });
    // No wait is passed, so the default one has to outlast the 150 ms for which the lock is held.
    auto store = PreferenceStore::Open(file());
    // The thread uses holder by reference, so it must end before holder goes out of scope;
    // destroying a thread that was not joined would also end the program.
    release.join();
    EXPECT_EQ(store->path(), file());
    EXPECT_EQ(store->GetInt("TotalScore"), 42);
}

TEST_F(StoreRecovery, ARefusedWriteIsLoggedAndKeepsTheOldValue) {
    auto store = PreferenceStore::Open(file(), 50ms);
    store->SetInt("TotalScore", 300);
    {
        RawDb writer(file());
        // Takes the write lock at once but leaves readers free in WAL mode, so the store's write
        // is refused while its read still gives 300.
        ASSERT_EQ(writer.Exec("BEGIN IMMEDIATE;"), SQLITE_OK);
        storetest::LogCapture log;
        store->SetInt("TotalScore", 550);
        EXPECT_TRUE(log.Contains("write of 'TotalScore' refused"));
        EXPECT_EQ(store->GetInt("TotalScore"), 300) << "reads go on while another process writes";
    }
    // The same handle writes again once the lock is gone: a refusal is not lasting.
    store->SetInt("TotalScore", 550);
    EXPECT_EQ(PreferenceStore::Open(file())->GetInt("TotalScore"), 550);
}

/// How a valid store can refuse writes, and what Open must do with it: play on its saved values in
/// memory, with one log line, and leave the file as it was.
struct Unwritable {
    const char* name;
    /// Makes the store at the file unwritable; the returned object keeps it so while it lives.
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> make;
};

const Unwritable kUnwritable[] = {
    {"another process is writing",
     [](const std::filesystem::path& f) -> std::shared_ptr<void> {
         auto writer = std::make_shared<RawDb>(f);
         EXPECT_EQ(writer->Exec("BEGIN IMMEDIATE;"), SQLITE_OK);
         // Even as shared_ptr<void> it still runs RawDb's destructor, so dropping it releases the
         // write lock.
         return writer;
     }},
    {"a read-only file",
     [](const std::filesystem::path& f) -> std::shared_ptr<void> {
         std::filesystem::permissions(f, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
         // The permissions last by themselves, so there is nothing to hold; the test restores them
         // afterwards.
         return nullptr;
     }},
};

TEST_F(StoreRecovery, AValidStoreThatCannotBeWrittenServesItsValuesAndKeepsTheRunInMemory) {
    for (const Unwritable& c : kUnwritable) {
        SCOPED_TRACE(c.name);
        // Root writes through file permissions, so the read-only case cannot happen for it.
        if (std::string(c.name) == "a read-only file" && geteuid() == 0) continue;
        std::filesystem::remove(file());
        {
            auto saved = PreferenceStore::Open(file());
            saved->SetInt("TotalScore", 777);
            saved->SetString("VehicleControl", "buttons");
        }
        const std::string bytes = storetest::ReadBytes(file());
        {
            // Declared before the store and so destroyed after it: the store also closes while the
            // file is still unwritable.
            auto hold = c.make(file());
            storetest::LogCapture log;
            auto store = PreferenceStore::Open(file(), 50ms);
            EXPECT_TRUE(store->path().empty());
            EXPECT_TRUE(log.Contains("playing on its saved values"));
            EXPECT_EQ(store->GetInt("TotalScore"), 777);
            EXPECT_EQ(store->GetString("VehicleControl"), "buttons");
            store->SetInt("TotalScore", 1000);  // the run's progress, kept in memory
            EXPECT_EQ(store->GetInt("TotalScore"), 1000);
            EXPECT_FALSE(log.Contains("refused"));
        }
        // Gives the owner write access back after the read-only case; without it the reopened
        // store would again have an empty path.
        std::filesystem::permissions(
            file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(storetest::ReadBytes(file()), bytes);
        EXPECT_TRUE(storetest::AsideFiles(file()).empty());
        // Writable again, the file is the store again: the episode left no journal it cannot use.
        auto reopened = PreferenceStore::Open(file());
        EXPECT_EQ(reopened->path(), file());
        EXPECT_EQ(reopened->GetInt("TotalScore"), 777);
    }
}

}  // namespace
