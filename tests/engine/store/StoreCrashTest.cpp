// A writer process killed at random moments never costs a write that had returned, and never
// leaves a file that fails to open or to pass SQLite's integrity check.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "StoreTestSupport.h"
#include "engine/store/PreferenceStore.h"
#include "tests/NodeSkip.h"

namespace {

using engine::PreferenceStore;

constexpr int kTrials = 60;
constexpr int kBlobs = 16;

std::string BlobKey(int n) {
    return "blob" + std::to_string(n % kBlobs);
}

/// Large enough to spill into overflow pages, and tied to the counter it was written with.
std::string Blob(int n) {
    return std::to_string(n) + ":" + std::string(2000, static_cast<char>('a' + n % 26));
}

/// Runs in the child until killed: each round writes the mirror, a blob and then the counter,
/// and reports the counter to the parent only after all three writes have returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int report) {
    auto store = PreferenceStore::Open(file);
    if (store->path().empty()) _exit(3);
    for (;;) {
        const int n = store->GetInt("counter") + 1;
        store->SetInt("mirror", n);
        store->SetString(BlobKey(n), Blob(n));
        store->SetInt("counter", n);
        if (write(report, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(4);
    }
}

std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

/// Forks a writer, kills it `delay` after its first reported write (or after `delay` from the start
/// when not waitForWrite) and returns the last counter it reported (0 for none). Waiting for a write
/// keeps every trial meaningful on a slow or loaded machine.
int KillWriterAfter(const std::filesystem::path& file, std::chrono::microseconds delay, bool waitForWrite) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe failed";
        return 0;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        RunWriter(file, fds[1]);
    }
    close(fds[1]);
    int last = 0, n = 0;
    if (waitForWrite) {
        pollfd pfd{fds[0], POLLIN, 0};
        if (poll(&pfd, 1, 20000) == 1 && read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n))
            last = n;
        else
            ADD_FAILURE() << "the writer reported no write within 20 s";
    }
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: " << status;
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
    close(fds[0]);
    return last;
}

TEST(StoreCrash, AKilledWriterKeepsEveryReturnedWrite) {
    AIRLIFT_SKIP_UNDER_NODE("it needs a second process to kill");
    storetest::TempDir dir;
    const auto file = dir.path() / "prefs.db";
    std::mt19937 rng(20240611);
    // The first trial may kill the writer while it creates the file.
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int reported = 0, highest = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const int last = trial == 0 ? KillWriterAfter(file, std::chrono::microseconds(500), false)
                                    : KillWriterAfter(file, std::chrono::microseconds(delayUs(rng)), true);
        reported = std::max(reported, last);
        if (!std::filesystem::exists(file)) {
            EXPECT_EQ(reported, 0) << "writes returned but the file is gone";
            continue;
        }
        ASSERT_EQ(IntegrityCheck(file), "ok");
        auto store = PreferenceStore::Open(file);
        ASSERT_EQ(store->path(), file) << "the store should open as itself";
        ASSERT_TRUE(storetest::AsideFiles(file).empty()) << "a valid store was moved aside";
        const int counter = store->GetInt("counter");
        EXPECT_GE(counter, reported) << "a returned write was lost";
        if (counter > 0) {
            const int mirror = store->GetInt("mirror");
            EXPECT_TRUE(mirror == counter || mirror == counter + 1)
                << "mirror " << mirror << ", counter " << counter;
            EXPECT_TRUE(store->GetString(BlobKey(counter)) == Blob(counter)) << "blob of " << counter;
        }
        highest = counter;
    }
    // Every trial after the first saw at least one write return, so the checks above never hold
    // vacuously.
    EXPECT_GE(highest, kTrials - 1);
}

}  // namespace
