/*
 * Checks a store of integer values by key, kept in one SQLite file, mostly by what remains on disk
 * and in the log. A typical test opens a store in an inner scope, lets its destructor finish the
 * writes, then opens the folder again and compares. Other tests prepare damaged, foreign, locked
 * or newer files with raw bytes or raw SQL, or fork processes that are killed or compete for one
 * folder. A write is readable at once but durable later, so tests that need it on disk while the
 * store is open call flush() or look at durableWrite().
 */
#include "core/store/settings_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder and its own log. Stores that share the log add to the same
// entries, so a test that has checked the expected lines clears the log before it asks for silence
// from the next store.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the six X, so the pattern has to be a writable string
        // and is the folder's path afterwards.
        std::string pattern = (fs::temp_directory_path() / "bm-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        log_.setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path storeFile() const { return dir_ / SettingsStore::kFileName; }

    // Finds the stores that were set aside. Their -journal, -wal and -shm files carry the same
    // prefix and are left out, so that one broken store counts once however many companions moved
    // with it.
    std::vector<fs::path> asideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            bool companion = name.ends_with("-journal") || name.ends_with("-wal") || name.ends_with("-shm");
            if (name.rfind("settings.sqlite3.broken-", 0) == 0 && !companion) found.push_back(entry.path());
        }
        return found;
    }

    int errorCount() const {
        int count = 0;
        for (const auto& e : log_.entries()) count += e.level == LogLevel::Error;
        return count;
    }

    void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Builds a foreign SQLite file with raw SQL, as another program (or an old build) would.
    void makeSqliteFile(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The message is allocated by SQLite, so it is copied before it is freed. The connection
        // is closed before the check, because a failed ASSERT returns from the function at once.
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    fs::path dir_;
    Log log_;
};

TEST_F(SettingsStoreTest, WritesSurviveReopenAndMissingKeysGiveTheDefault) {
    {
        SettingsStore store(dir_, log_);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.filePath(), storeFile());
        // A missing key gives the caller's own default, 0 here and 2 on the next line, and asking
        // for it does not create it: hasKey() still says no afterwards.
        EXPECT_EQ(store.getInt("NumberOfCoins", 0), 0);
        EXPECT_EQ(store.getInt("levelAt", 2), 2);
        EXPECT_FALSE(store.hasKey("NumberOfCoins"));
        store.setInt("NumberOfCoins", 17);
        store.setInt("NumberOfCoins", 42);  // overwrite, not a second row
        store.setInt("IsFlyOn", 1);
        store.setInt("ErCoins", -5);
        EXPECT_EQ(store.getInt("NumberOfCoins", 0), 42);
    }
    SettingsStore reopened(dir_, log_);
    EXPECT_TRUE(reopened.isPersistent());
    EXPECT_EQ(reopened.getInt("NumberOfCoins", 0), 42);
    EXPECT_EQ(reopened.getInt("IsFlyOn", 0), 1);
    EXPECT_EQ(reopened.getInt("ErCoins", 0), -5);
    EXPECT_TRUE(reopened.hasKey("IsFlyOn"));
    EXPECT_FALSE(reopened.hasKey("IsUmbrellaOn"));
    EXPECT_EQ(reopened.getInt("IsUmbrellaOn", 7), 7);
    // Four writes on three keys leave three entries, as the second write to NumberOfCoins replaced
    // the first.
    EXPECT_EQ(reopened.entries().size(), 3u);
    EXPECT_TRUE(log_.entries().empty());
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(SettingsStoreTest, ExtremeValuesRoundTrip) {
    {
        SettingsStore store(dir_, log_);
        store.setInt("max", INT_MAX);
        store.setInt("min", INT_MIN);
        store.setInt("zero", 0);
    }
    SettingsStore store(dir_, log_);
    EXPECT_EQ(store.getInt("max", 0), INT_MAX);
    EXPECT_EQ(store.getInt("min", 0), INT_MIN);
    // The default of 9 tells a stored 0 apart from a missing key.
    EXPECT_EQ(store.getInt("zero", 9), 0);
    EXPECT_TRUE(store.hasKey("zero"));
}

TEST_F(SettingsStoreTest, WipeRemovesEveryKeyDurably) {
    {
        SettingsStore store(dir_, log_);
        for (int n = 1; n <= 8; ++n) store.setInt("IsPicture" + std::to_string(n) + "On", 1);
        store.setInt("levelAt", 5);
        store.deleteAll();
        EXPECT_TRUE(store.entries().empty());
        EXPECT_FALSE(store.hasKey("levelAt"));
        EXPECT_EQ(store.getInt("levelAt", 2), 2);
        store.setInt("NumberOfCoins", 3);  // the store stays usable after a wipe
    }
    SettingsStore reopened(dir_, log_);
    // The wipe and the write after it must reach the file in the order they were made. If the wipe
    // landed last, NumberOfCoins would be gone; if it were lost, the eight pictures and levelAt
    // would still be here.
    ASSERT_EQ(reopened.entries().size(), 1u);
    EXPECT_EQ(reopened.entries()[0], (std::pair<std::string, int>{"NumberOfCoins", 3}));
    EXPECT_EQ(reopened.getInt("IsPicture3On", 0), 0);
}

TEST_F(SettingsStoreTest, EntriesAreSortedByKey) {
    SettingsStore store(dir_, log_);
    store.setInt("levelAt", 4);
    store.setInt("IsFlyOn", 1);
    store.setInt("NumberOfCoins", 10);
    store.setInt("ErCoins", 2);
    // The order goes by character code, where capitals come before small letters, so levelAt
    // stands last although L comes before N in the alphabet.
    std::vector<std::pair<std::string, int>> expected = {
        {"ErCoins", 2}, {"IsFlyOn", 1}, {"NumberOfCoins", 10}, {"levelAt", 4}};
    EXPECT_EQ(store.entries(), expected);
}

TEST_F(SettingsStoreTest, KeysWithSqlCharactersAreStoredVerbatim) {
    // The last key has a zero byte inside. Its length of 10 is given (3 letters, the zero byte, 6
    // letters), because a string made from the bare literal would end after "nul".
    const std::vector<std::string> keys = {
        "it's",      "\"quoted\"",     "x'); DROP TABLE settings; --", "1 OR 1=1", "%", "_", "",
        "a b\tc\nd", "Schlüssel-ключ", std::string("nul\0inside", 10),
    };
    {
        SettingsStore store(dir_, log_);
        for (size_t i = 0; i < keys.size(); ++i) store.setInt(keys[i], static_cast<int>(i) + 100);
    }
    SettingsStore store(dir_, log_);
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 100);
    }
    // A default-made view has a null data pointer, and SQLite binds a null text pointer as NULL,
    // which would match no row.
    EXPECT_EQ(store.getInt(std::string_view{}, -1), 106) << "an empty view is the empty key, not NULL";
    // Wildcards and prefixes must not match other keys.
    EXPECT_FALSE(store.hasKey("it"));
    // This would be found if the key with the zero byte had been cut short at that byte.
    EXPECT_FALSE(store.hasKey("nul"));
    EXPECT_FALSE(store.hasKey("*"));
    EXPECT_EQ(store.entries().size(), keys.size());
    EXPECT_TRUE(log_.entries().empty());
}

TEST_F(SettingsStoreTest, MissingDirectoriesAreCreated) {
    fs::path nested = dir_ / "a" / "b" / "brindlemoor";
    {
        SettingsStore store(nested, log_);
        EXPECT_TRUE(store.isPersistent());
        store.setInt("levelAt", 3);
    }
    EXPECT_TRUE(fs::is_regular_file(nested / SettingsStore::kFileName));
    SettingsStore reopened(nested, log_);
    EXPECT_EQ(reopened.getInt("levelAt", 0), 3);
}

// One kind of file that cannot serve as a store. The name becomes part of the test's name, where
// GoogleTest accepts letters, digits and underscores; the reason is a piece of text that the log
// line must contain.
struct UnusableFile {
    const char* name;
    // Writes the unusable store file; empty SQL means "write these bytes instead".
    std::string sql;
    std::string bytes;
    const char* reason;
};

class SettingsStoreUnusableFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(SettingsStoreUnusableFileTest, IsKeptAsideAndAFreshStoreIsUsed) {
    const UnusableFile& c = GetParam();
    if (c.sql.empty())
        writeFile(storeFile(), c.bytes);
    else
        makeSqliteFile(c.sql);
    // Read before the store opens, because opening moves the file away and puts a fresh one in its
    // place.
    std::string original = readFile(storeFile());
    {
        SettingsStore store(dir_, log_);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.getInt("NumberOfCoins", 0), 0);
        store.setInt("NumberOfCoins", 9);
    }
    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), original) << "the old file must be kept byte for byte";
    // One broken file gives a single log line, which has to tell the player where the file was,
    // where it is now and why it was refused.
    ASSERT_EQ(log_.entries().size(), 1u);
    const std::string& line = log_.entries()[0].text;
    EXPECT_EQ(log_.entries()[0].level, LogLevel::Error);
    EXPECT_NE(line.find(storeFile().string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;

    log_.clear();
    // The second open has to find a healthy store: the 9 is there, nothing more is logged and no
    // second file is set aside.
    SettingsStore reopened(dir_, log_);
    EXPECT_EQ(reopened.getInt("NumberOfCoins", 0), 9);
    EXPECT_TRUE(log_.entries().empty());
    EXPECT_EQ(asideFiles().size(), 1u);
}

// The cases fail at different depths. The first two are no SQLite files; the third is one, but
// without the store's application_id. The others carry the id and a version, so that the refusal
// has to come from their tables. The store_meta case uses version 2, since a version 1 store has
// no such table and is upgraded instead of being refused.
INSTANTIATE_TEST_SUITE_P(
    UnusableFiles, SettingsStoreUnusableFileTest,
    ::testing::Values(UnusableFile{"GarbageBytes", "", std::string(3000, '\x5a') + "garbage, not a database",
                                   "not a database"},
                      UnusableFile{"TextFile", "", "NumberOfCoins=12\nlevelAt=3\n", "not a database"},
                      UnusableFile{"OtherProgramsDatabase", "CREATE TABLE scores (name TEXT, points INT);", "",
                                   "not a settings store"},
                      UnusableFile{"WrongColumns",
                                   "PRAGMA application_id = 1112363860; PRAGMA user_version = 1;"
                                   "CREATE TABLE settings (k TEXT, v REAL);",
                                   "", "other columns"},
                      UnusableFile{"MissingTable",
                                   "PRAGMA application_id = 1112363860; PRAGMA user_version = 1;"
                                   "CREATE TABLE other (x);",
                                   "", "missing"},
                      UnusableFile{"MissingMetaTable",
                                   "PRAGMA application_id = 1112363860; PRAGMA user_version = 2;"
                                   "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);",
                                   "", "store_meta"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, DamagedPagesOfARealStoreAreDetected) {
    { SettingsStore store(dir_, log_); }
    // Enough rows for several b-tree pages, written in one go to keep the test fast.
    makeSqliteFile(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO settings SELECT 'key' || i, i FROM n;");
    // Keep page 1 intact so SQLite accepts the file, then scribble over the pages behind it.
    std::string bytes = readFile(storeFile());
    // With pages of 4096 bytes this leaves at least three behind the first one to damage; a
    // smaller file would hardly test the check of the data pages.
    ASSERT_GE(bytes.size(), 4u * 4096u);
    // A fixed pattern gives the same damage in each run. The cast keeps the low byte: 4096 * 37 is
    // a multiple of 256 and gives 0, the next bytes are 37, 74 and so on.
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
    writeFile(storeFile(), bytes);
    SettingsStore store(dir_, log_);
    EXPECT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(log_.contains("integrity check failed")) << log_.entries().at(0).text;
    EXPECT_TRUE(store.isPersistent());
    // None of the 2000 rows is carried over: a damaged store is replaced by an empty one, not read
    // in part.
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(SettingsStoreTest, EveryBrokenFileGetsItsOwnAsideName) {
    // Each round overwrites the fresh store that the round before left behind, so the same path
    // breaks three times in quick succession. Two equal names would cost one of the earlier files.
    for (int round = 0; round < 3; ++round) {
        writeFile(storeFile(), "broken store number " + std::to_string(round) + std::string(600, '#'));
        SettingsStore store(dir_, log_);
        EXPECT_TRUE(store.isPersistent());
    }
    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    // "broken store number 0" is 21 characters long, so the cut keeps the round's digit and drops
    // the padding. The sort is needed because a directory is listed in no fixed order.
    for (const auto& path : aside) contents.push_back(readFile(path).substr(0, 21));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents,
              (std::vector<std::string>{"broken store number 0", "broken store number 1", "broken store number 2"}));
}

TEST_F(SettingsStoreTest, CompanionFilesTravelWithTheBrokenFile) {
    writeFile(storeFile(), std::string(2048, '\x01'));
    // SQLite finds these two by their names beside the main file. Left behind, they would lie next
    // to the fresh store and be taken for its own log. Different fill bytes and lengths show a
    // mix-up of the files.
    writeFile(dir_ / "settings.sqlite3-wal", std::string(1024, '\x02'));
    writeFile(dir_ / "settings.sqlite3-shm", std::string(512, '\x03'));
    {
        SettingsStore store(dir_, log_);
        store.setInt("levelAt", 4);
    }
    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0].string() + "-wal"), std::string(1024, '\x02'));
    EXPECT_EQ(readFile(aside[0].string() + "-shm"), std::string(512, '\x03'));
    // The fresh store's own log is folded back into it when it closes.
    EXPECT_FALSE(fs::exists(dir_ / "settings.sqlite3-wal"));
    SettingsStore reopened(dir_, log_);
    EXPECT_EQ(reopened.getInt("levelAt", 0), 4);
}

TEST_F(SettingsStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    fs::path blocked = dir_ / "not-a-folder";
    // A plain file in the folder's place stops the store even when the tests run as root, which a
    // file mode would not.
    writeFile(blocked, "a file where the data folder should be");
    SettingsStore store(blocked, log_);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(store.filePath().empty());
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(log_.contains(blocked.string()));
    EXPECT_TRUE(log_.contains("in memory"));
    // Without a file the store still takes writes, reads and wipes for as long as it lives.
    store.setInt("NumberOfCoins", 5);
    EXPECT_EQ(store.getInt("NumberOfCoins", 0), 5);
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("NumberOfCoins"));
    EXPECT_EQ(readFile(blocked), "a file where the data folder should be");
}

// Kills a process in the middle of its writes, again and again: every write the store had
// reported durable must be in the file afterwards, and the file must open as a store.
TEST_F(SettingsStoreTest, KilledWritersNeverLoseADurableWrite) {
    constexpr int kTrials = 300;
    // The fixed seed repeats the same delays in each run; where a kill lands still depends on the
    // machine.
    std::mt19937 random(1224);
    int killedAfterADurableWrite = 0;
    int previous = 0;  // the coins found after the last kill
    for (int trial = 0; trial < kTrials; ++trial) {
        // The child sends the values it knows to be durable through this pipe. What it has sent
        // stays readable after it is killed.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child must not leave this block by returning, or it would go on as a second test run
        // and remove the folder in TearDown(). It writes until it is killed; _exit() is for
        // failures and skips destructors.
        if (child == 0) {
            close(fds[0]);
            Log childLog;
            childLog.setEcho(false);
            SettingsStore store(dir_, childLog);
            if (!store.isPersistent()) _exit(3);
            const int base = store.getInt("NumberOfCoins", 0);
            // The last run may have been killed between its two keys; they agree again first.
            store.setInt("ErCoins", base);
            int acknowledged = -1;
            for (int value = base + 1;; ++value) {
                store.setInt("NumberOfCoins", value);
                store.setInt("ErCoins", value);
                // Write 1 realigns; then two writes per value: every value up to
                // (durable - 1) / 2 past the base is wholly on disk.
                uint64_t written = store.durableWrite();
                if (written == 0) continue;
                // With a base of 10, write 1 sets ErCoins to 10, writes 2 and 3 store 11, writes 4
                // and 5 store 12. If 4 writes are durable, 3 / 2 gives 1 and the result is 11, as
                // 12 is half done; with 5 it is 12. Zero is skipped above because written - 1 is
                // unsigned and would wrap around.
                int durable = base + static_cast<int>((written - 1) / 2);
                if (durable == acknowledged) continue;
                acknowledged = durable;
                // A write as small as an int goes into a pipe in one piece, so a kill cannot leave
                // half a number for the parent to read.
                if (write(fds[1], &acknowledged, sizeof acknowledged) != sizeof acknowledged) _exit(1);
            }
        }
        // The parent must give up its copy of the write end. Otherwise the pipe would stay open
        // after the child's death and the read loop after the kill would block forever.
        close(fds[1]);
        int acknowledged = -1, value = 0;
        // Half the kills come at a random moment after the start (the open included); the
        // other half wait until the writer has made a value durable, so that kills during
        // writes happen however slow the machine or the disk is.
        if (trial % 2 == 1) {
            pollfd ready{fds[0], POLLIN, 0};
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            // The first report may be the base itself, which equals the coins found after the last
            // kill and proves no new write. So the wait goes on until a larger value arrives, the
            // child closes the pipe or 30 seconds have passed.
            while (acknowledged <= previous && std::chrono::steady_clock::now() < deadline &&
                   poll(&ready, 1, 100) >= 0) {
                if ((ready.revents & POLLIN) && read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
                if (ready.revents & (POLLHUP | POLLERR)) break;
            }
        }
        // Up to 25 milliseconds more, so that the kill falls at varying points of the writer's
        // work.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 25000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A writer that ended by itself hit one of its _exit() calls; the trial would then say
        // nothing about kills.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        while (read(fds[0], &value, sizeof value) == sizeof value) acknowledged = value;
        close(fds[0]);

        SettingsStore store(dir_, log_);
        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_TRUE(store.isPersistent());
        ASSERT_TRUE(log_.entries().empty()) << log_.entries()[0].text;
        ASSERT_TRUE(asideFiles().empty());
        int coins = store.getInt("NumberOfCoins", 0);
        int erCoins = store.getInt("ErCoins", 0);
        // The file may hold more than was reported, since the kill can fall between a commit and
        // its report. It must not hold less.
        ASSERT_GE(coins, acknowledged) << "a write reported durable was lost";
        // A commit holds whole batches; the writer may take one between the two keys.
        ASSERT_TRUE(erCoins == coins || erCoins == coins - 1) << erCoins << " against " << coins;
        killedAfterADurableWrite += acknowledged > previous;
        previous = coins;
    }
    // Many kills must land while writes are being made, not only while the store opens:
    // the trials that wait for a durable value make sure of that on any machine.
    EXPECT_GT(killedAfterADurableWrite, kTrials / 4);
}

// Two stores on one folder are two copies of the game: the first saves, the second reads
// the same progress and saves nothing, and neither touches the other's data.
TEST_F(SettingsStoreTest, ASecondCopyOnTheFolderReadsTheSaveAndDoesNotWrite) {
    SettingsStore first(dir_, log_);
    first.setInt("NumberOfCoins", 42);
    // The 42 has to be on disk before the second store opens, because that store reads the file
    // and not the first one's memory.
    ASSERT_TRUE(first.flush(std::chrono::seconds(10)));
    Log secondLog;
    secondLog.setEcho(false);
    {
        SettingsStore second(dir_, secondLog);
        EXPECT_EQ(second.mode(), StoreMode::ReadOnly);
        EXPECT_EQ(second.getInt("NumberOfCoins", 0), 42);
        second.setInt("NumberOfCoins", 1);
        EXPECT_EQ(second.getInt("NumberOfCoins", 0), 1) << "a copy that does not save still plays on";
        // The wipe clears what the second copy sees, not the file. flush() then returns false, as
        // this copy's writes are not going to be saved.
        second.deleteAll();
        EXPECT_FALSE(second.flush(std::chrono::milliseconds(1)));
    }
    ASSERT_EQ(secondLog.entries().size(), 1u);
    EXPECT_EQ(secondLog.entries()[0].level, LogLevel::Warning);
    EXPECT_TRUE(secondLog.contains("another copy of the game")) << secondLog.entries()[0].text;
    EXPECT_TRUE(secondLog.contains("not saved"));
    // The first store was open the whole time and has to go on saving after the second has closed,
    // without a line in its log.
    first.setInt("levelAt", 4);
    ASSERT_TRUE(first.flush(std::chrono::seconds(10)));
    EXPECT_TRUE(log_.entries().empty());
    EXPECT_TRUE(asideFiles().empty());
}

// Copies of the game started at the same moment on a fresh folder, many times over. Each
// copy stays open until both have said how they run, as two games played side by side
// would: a slow machine that starts one copy late must not let it save after the other quit.
TEST_F(SettingsStoreTest, TwoCopiesStartingTogetherBothRunAndOneSaves) {
    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        fs::path folder = dir_ / ("round" + std::to_string(round));
        // Closing "go" starts both copies, closing "release" lets them quit, and each copy answers
        // through its own "said" pipe.
        int go[2], release[2], said[2][2];
        ASSERT_EQ(pipe(go), 0);
        ASSERT_EQ(pipe(release), 0);
        pid_t copies[2];
        for (int copy = 0; copy < 2; ++copy) {
            ASSERT_EQ(pipe(said[copy]), 0);
            copies[copy] = fork();
            ASSERT_GE(copies[copy], 0);
            if (copies[copy] != 0) {
                close(said[copy][1]);
                continue;
            }
            // A child inherits the write ends too. If it kept them, the pipes whose closing it
            // waits for would stay open and it would wait forever.
            close(go[1]);
            close(release[1]);
            close(said[copy][0]);
            char byte;
            if (read(go[0], &byte, 1) != 0) _exit(9);  // both start when the pipe closes
            Log childLog;
            childLog.setEcho(false);
            SettingsStore store(folder, childLog);
            store.setInt("NumberOfCoins", 100 + copy);
            bool saved = store.flush(std::chrono::seconds(60));
            // The answer is 0 for a copy that saves and has flushed, 5 for one that saves but
            // could not flush in time, 1 for one that reads without saving and 2 for any other
            // mode.
            char code = store.mode() == StoreMode::Saving ? (saved ? 0 : 5) : store.mode() == StoreMode::ReadOnly ? 1 : 2;
            if (write(said[copy][1], &code, 1) != 1) _exit(8);
            while (read(release[0], &byte, 1) > 0) {
            }
            _exit(0);
        }
        close(go[0]);
        // No byte is sent: closing the last write end makes the waiting read() in both children
        // return 0 at about the same time.
        close(go[1]);
        close(release[0]);
        int codes[2];
        for (int copy = 0; copy < 2; ++copy) {
            // If a copy dies without an answer, its code stays 99 and the check of the larger code
            // fails.
            char code = 99;
            codes[copy] = read(said[copy][0], &code, 1) == 1 ? code : 99;
            close(said[copy][0]);
        }
        // Both answers are in, so the copies may close. They are waited for before the parent
        // opens the folder, because a copy that still ran would keep the parent's store from
        // saving.
        close(release[1]);
        for (int copy = 0; copy < 2; ++copy) {
            int status = 0;
            waitpid(copies[copy], &status, 0);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        // A smaller code of 0 and a larger one of 1 mean one copy of each kind, whichever was
        // quicker.
        ASSERT_EQ(std::min(codes[0], codes[1]), 0) << "one copy saves";
        ASSERT_EQ(std::max(codes[0], codes[1]), 1) << "the other reads without saving";
        for (const auto& entry : fs::directory_iterator(folder))
            ASSERT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
        SettingsStore store(folder, log_);
        ASSERT_TRUE(store.isPersistent());
        // Copy 0 wrote 100 and copy 1 wrote 101; the file must hold the number of the copy that
        // said it saves.
        EXPECT_EQ(store.getInt("NumberOfCoins", 0), codes[0] == 0 ? 100 : 101);
    }
    EXPECT_TRUE(log_.entries().empty());
}

// A version 1 store in rollback-journal mode, as older builds wrote it.
void makeVersion1Store(const fs::path& file, int coins) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // There is no store_meta table here, which a version 2 file is refused for lacking.
    std::string sql =
        "PRAGMA application_id = 1112363860; PRAGMA user_version = 1;"
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;"
        "INSERT INTO settings VALUES ('NumberOfCoins', " +
        std::to_string(coins) + ");";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(SettingsStoreTest, AFileLockedByAnotherProgramIsLeftAloneThenReadOnceFree) {
    makeVersion1Store(storeFile(), 42);
    std::string original = readFile(storeFile());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    // In rollback-journal mode an exclusive transaction keeps readers out as well, so the store
    // cannot even learn the 42.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SettingsStore store(dir_, log_, 50);
        EXPECT_EQ(store.mode(), StoreMode::MemoryOnly);
        EXPECT_EQ(store.getInt("NumberOfCoins", 0), 0);
        // This 3 stays in memory and must not find its way into the file once the lock is gone;
        // the check for 42 at the end would show it.
        store.setInt("NumberOfCoins", 3);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_EQ(log_.entries().size(), 1u);
    EXPECT_TRUE(log_.contains("locked by another program")) << log_.entries()[0].text;
    EXPECT_TRUE(log_.contains("left as it is"));
    EXPECT_EQ(readFile(storeFile()), original);
    EXPECT_TRUE(asideFiles().empty());
    log_.clear();
    SettingsStore store(dir_, log_);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.getInt("NumberOfCoins", 0), 42) << "the version 1 store is read and upgraded";
    EXPECT_TRUE(log_.entries().empty());
}

// The frame goes on while another program holds the write lock; the write lands once it is free.
TEST_F(SettingsStoreTest, AWriteWaitingOnAnotherProgramsLockIsKeptAndLandsLater) {
    SettingsStore store(dir_, log_);
    store.setInt("NumberOfCoins", 1);
    ASSERT_TRUE(store.flush(std::chrono::seconds(10)));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without waiting for a first change, and changes nothing
    // itself.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("NumberOfCoins", 5);
    EXPECT_EQ(store.getInt("NumberOfCoins", 0), 5) << "reads see the write at once";
    // The writer meets the lock at its own pace: on a starved machine its first attempt can
    // outlast any fixed wait, so the lock is held until the writer has said it cannot save.
    bool durableWhileLocked = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!log_.contains("cannot save yet") && std::chrono::steady_clock::now() < giveUp) {
        // flush() stands on the left of the || so that it runs in each round; the other way round,
        // a first success would stop further calls. One success while the lock is held is enough
        // to fail the test.
        durableWhileLocked = store.flush(std::chrono::milliseconds(20)) || durableWhileLocked;
        store.reportProblems();
    }
    EXPECT_FALSE(durableWhileLocked) << "nothing can be saved while another program holds the lock";
    EXPECT_TRUE(log_.contains("cannot save yet")) << "a write waiting on the lock is reported";
    // The latest write has a higher number than the last durable one, so the store still knows
    // that it owes the 5 to the disk.
    EXPECT_LT(store.durableWrite(), store.lastWrite());
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store.flush(std::chrono::seconds(10)));
    store.reportProblems();
    EXPECT_TRUE(log_.contains("saved again"));
    EXPECT_EQ(store.mode(), StoreMode::Saving);
    // The first store is still open, so the reader counts as a second copy and warns about it; its
    // own log keeps that line out of the other one.
    Log otherLog;
    otherLog.setEcho(false);
    SettingsStore reader(dir_, otherLog);
    EXPECT_EQ(reader.getInt("NumberOfCoins", 0), 5);
}

// Leaves `file` as a crash would: its write-ahead log holds a commit of `sql` that never
// reached the file itself.
std::string walOfAnUncheckpointedCommit(const fs::path& file, const std::string& sql) {
    // The file as it was before the commit, put back at the end.
    std::ifstream before(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(before), std::istreambuf_iterator<char>()};
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // Without automatic checkpoints SQLite does not move the commit from the log into the main
    // file while the connection is open.
    std::string all = "PRAGMA wal_autocheckpoint = 0; BEGIN;" + sql + " UPDATE store_meta SET commits = commits + 1; COMMIT;";
    EXPECT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The log must be read before the connection closes: closing the last connection folds the log
    // into the file and deletes it. That is also why the main file is rewritten afterwards. The
    // caller gets the log's bytes and decides where to put them.
    std::ifstream walFile(file.string() + "-wal", std::ios::binary);
    std::string wal{std::istreambuf_iterator<char>(walFile), std::istreambuf_iterator<char>()};
    sqlite3_close(db);
    std::ofstream restore(file, std::ios::binary | std::ios::trunc);
    restore << bytes;
    return wal;
}

TEST_F(SettingsStoreTest, ALeftoverLogIsPlayedBackOnlyIntoItsOwnStore) {
    fs::path otherDir = dir_ / "other";
    {
        SettingsStore other(otherDir, log_);
        other.setInt("NumberOfCoins", 7);
    }
    // The foreign log adds the key Stranger, which would turn up in the save if the log were
    // played back into the wrong store.
    std::string foreignWal = walOfAnUncheckpointedCommit(otherDir / SettingsStore::kFileName,
                                                         "INSERT INTO settings VALUES ('Stranger', 1);");
    {
        SettingsStore save(dir_, log_);
        save.setInt("NumberOfCoins", 42);
    }
    // The value 43 is in the log alone while the file still says 42, so reading 43 later shows
    // that the log was played back.
    std::string ownWal = walOfAnUncheckpointedCommit(storeFile(), "UPDATE settings SET value = 43;");
    ASSERT_FALSE(foreignWal.empty());
    ASSERT_FALSE(ownWal.empty());
    // Kept because opening the store in the first half may change the file.
    std::string saveBytes = readFile(storeFile());

    writeFile(dir_ / "settings.sqlite3-wal", foreignWal);
    {
        SettingsStore save(dir_, log_);
        EXPECT_TRUE(save.isPersistent());
        EXPECT_EQ(save.getInt("NumberOfCoins", 0), 42);
        EXPECT_FALSE(save.hasKey("Stranger"));
    }
    ASSERT_EQ(log_.entries().size(), 1u);
    EXPECT_TRUE(log_.contains("does not belong")) << log_.entries()[0].text;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().find("-wal.foreign-") != std::string::npos) kept.push_back(entry.path());
    // A foreign log is moved away on its own, under a name with "-wal.foreign-"; the store itself
    // is sound and is not set aside.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0]), foreignWal) << "the foreign log is kept as it was";
    EXPECT_TRUE(asideFiles().empty());

    log_.clear();
    // A log fits the state of the file it was written against, so the two are put back together
    // before the second half.
    writeFile(storeFile(), saveBytes);
    writeFile(dir_ / "settings.sqlite3-wal", ownWal);
    SettingsStore save(dir_, log_);
    EXPECT_EQ(save.getInt("NumberOfCoins", 0), 43) << "the store's own log holds a commit that must not be lost";
    EXPECT_TRUE(log_.entries().empty());
}

TEST_F(SettingsStoreTest, AStoreOfANewerGameIsLeftUntouched) {
    // The application_id is right and the version alone is too high. Such a file is not broken, so
    // it is neither set aside nor rewritten; the store runs in memory and the log names the
    // version.
    makeSqliteFile(
        "PRAGMA application_id = 1112363860; PRAGMA user_version = 9;"
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);");
    std::string original = readFile(storeFile());
    {
        SettingsStore store(dir_, log_);
        EXPECT_EQ(store.mode(), StoreMode::MemoryOnly);
        store.setInt("NumberOfCoins", 3);
    }
    EXPECT_EQ(readFile(storeFile()), original);
    EXPECT_TRUE(asideFiles().empty());
    ASSERT_EQ(log_.entries().size(), 1u);
    EXPECT_TRUE(log_.contains("version 9")) << log_.entries()[0].text;
}

// Runs `body` in a child process that cannot write what it does not own (as "nobody" when
// the tests run as root, whose writes no file mode stops); returns what `body` returned.
std::string inUnprivilegedChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string result = "cannot drop root";
        // The group is changed first, because a process that has given up root may no longer
        // change it. If either step fails, the body does not run and the caller's check fails on
        // the text "cannot drop root".
        if (geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0)) result = body();
        if (write(fds[1], result.data(), result.size()) < 0) _exit(1);
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buffer[512];
    // Reads to the end before waiting for the child. The other way round, a child with more text
    // than the pipe can hold would block in write() while the parent waited for it to end.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    waitpid(child, nullptr, 0);
    return result;
}

TEST_F(SettingsStoreTest, AReadOnlySaveIsReadAndKept) {
    struct Case {
        const char* name;
        bool lockFolder;
    };
    for (const Case& c : {Case{"read-only file", false}, Case{"read-only folder", true}}) {
        SCOPED_TRACE(c.name);
        fs::path folder = dir_ / (c.lockFolder ? "folder" : "file");
        {
            SettingsStore store(folder, log_);
            store.setInt("NumberOfCoins", 42);
            store.setInt("levelAt", 5);
        }
        fs::path file = folder / SettingsStore::kFileName;
        std::string original = readFile(file);
        // mkdtemp makes a folder that its owner alone may enter. Without these rights the
        // unprivileged child could not get through it to the store.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Without write permission on the folder no file can be made beside the store either, such
        // as the -wal and -shm files, so this case is harder than a read-only file.
        if (c.lockFolder)
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        std::string seen = inUnprivilegedChild([&] {
            Log childLog;
            childLog.setEcho(false);
            std::string lines;
            {
                SettingsStore store(folder, childLog);
                store.setInt("NumberOfCoins", 1);
                // The child shares no memory with the parent, so what it saw has to travel as
                // text. The first line holds the mode and levelAt, followed by one line for each
                // log entry.
                lines = "mode " + std::to_string(static_cast<int>(store.mode())) + ", levelAt " +
                        std::to_string(store.getInt("levelAt", 0)) + "\n";
            }
            for (const auto& entry : childLog.entries()) lines += entry.text + "\n";
            return lines;
        });
        // The folder has to be writable again, or TearDown() could not delete what is in it unless
        // it runs as root.
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(seen.substr(0, seen.find('\n')), "mode 1, levelAt 5") << seen;
        // Two line ends are the result line and a single log entry.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n'), 2) << "one line tells why nothing is saved: " << seen;
        EXPECT_NE(seen.find("not saved"), std::string::npos) << seen;
        EXPECT_EQ(readFile(file), original);
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
    }
}

// Sets (or unsets) one environment variable for a test and puts the old value back.
class EnvOverride {
public:
    // The old value is copied, because the pointer from getenv() may no longer hold it after
    // setenv(). The name is kept as a bare pointer, so it must outlive the object, as a literal
    // does.
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // Runs after a failed check as well, so later tests see the real environment. A variable that
    // was not set before is removed again, not left behind empty.
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SettingsStoreDirectoryTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        fs::path expected;
    };
    // A relative XDG_DATA_HOME is passed over and the folder under HOME is used, as if the
    // variable were not set.
    const std::vector<Case> cases = {
        {"/data/xdg", "/home/ana", "/data/xdg/brindlemoor"},
        {"/data/xdg/", "/home/ana", "/data/xdg/brindlemoor"},
        {"relative/xdg", "/home/ana", "/home/ana/.local/share/brindlemoor"},
        {"", "/home/ana", "/home/ana/.local/share/brindlemoor"},
        {std::nullopt, "/home/ana", "/home/ana/.local/share/brindlemoor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("XDG_DATA_HOME=" + c.xdg.value_or("(unset)"));
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        // Both sides are normalized, so that a doubled or trailing slash does not count as a
        // difference.
        EXPECT_EQ(SettingsStore::defaultDirectory().lexically_normal(), c.expected.lexically_normal());
    }
}

TEST(SettingsStoreDirectoryTest, WithoutHomeUsesTheUserDatabase) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    // With both variables unset, the home folder has to come from the system's user records. It
    // depends on the account that runs the tests, so just the form of the path and its last part
    // are checked.
    fs::path dir = SettingsStore::defaultDirectory();
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "brindlemoor");
}

}  // namespace
}  // namespace bm
