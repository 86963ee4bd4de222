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
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/log/log.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bm-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        log_.setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path storeFile() const { return dir_ / SettingsStore::kFileName; }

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
    std::vector<std::pair<std::string, int>> expected = {
        {"ErCoins", 2}, {"IsFlyOn", 1}, {"NumberOfCoins", 10}, {"levelAt", 4}};
    EXPECT_EQ(store.entries(), expected);
}

TEST_F(SettingsStoreTest, KeysWithSqlCharactersAreStoredVerbatim) {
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
    EXPECT_EQ(store.getInt(std::string_view{}, -1), 106) << "an empty view is the empty key, not NULL";
    // Wildcards and prefixes must not match other keys.
    EXPECT_FALSE(store.hasKey("it"));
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
    ASSERT_EQ(log_.entries().size(), 1u);
    const std::string& line = log_.entries()[0].text;
    EXPECT_EQ(log_.entries()[0].level, LogLevel::Error);
    EXPECT_NE(line.find(storeFile().string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;

    log_.clear();
    SettingsStore reopened(dir_, log_);
    EXPECT_EQ(reopened.getInt("NumberOfCoins", 0), 9);
    EXPECT_TRUE(log_.entries().empty());
    EXPECT_EQ(asideFiles().size(), 1u);
}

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
                      UnusableFile{"NewerVersion",
                                   "PRAGMA application_id = 1112363860; PRAGMA user_version = 2;"
                                   "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);",
                                   "", "version 2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, DamagedPagesOfARealStoreAreDetected) {
    { SettingsStore store(dir_, log_); }
    // Enough rows for several b-tree pages, written in one go to keep the test fast.
    makeSqliteFile(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
        " INSERT INTO settings SELECT 'key' || i, i FROM n;");
    // Keep page 1 intact so SQLite accepts the file, then scribble over the pages behind it.
    std::string bytes = readFile(storeFile());
    ASSERT_GE(bytes.size(), 4u * 4096u);
    for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 37);
    writeFile(storeFile(), bytes);
    SettingsStore store(dir_, log_);
    EXPECT_EQ(asideFiles().size(), 1u);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(log_.contains("integrity check failed")) << log_.entries().at(0).text;
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(SettingsStoreTest, EveryBrokenFileGetsItsOwnAsideName) {
    for (int round = 0; round < 3; ++round) {
        writeFile(storeFile(), "broken store number " + std::to_string(round) + std::string(600, '#'));
        SettingsStore store(dir_, log_);
        EXPECT_TRUE(store.isPersistent());
    }
    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& path : aside) contents.push_back(readFile(path).substr(0, 21));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents,
              (std::vector<std::string>{"broken store number 0", "broken store number 1", "broken store number 2"}));
}

TEST_F(SettingsStoreTest, CompanionFilesTravelWithTheBrokenFile) {
    writeFile(storeFile(), std::string(2048, '\x01'));
    writeFile(dir_ / "settings.sqlite3-wal", std::string(1024, '\x02'));
    writeFile(dir_ / "settings.sqlite3-shm", std::string(512, '\x03'));
    SettingsStore store(dir_, log_);
    store.setInt("levelAt", 4);
    std::vector<fs::path> aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0].string() + "-wal"), std::string(1024, '\x02'));
    EXPECT_EQ(readFile(aside[0].string() + "-shm"), std::string(512, '\x03'));
    EXPECT_FALSE(fs::exists(dir_ / "settings.sqlite3-wal"));
    EXPECT_FALSE(fs::exists(dir_ / "settings.sqlite3-shm"));
    EXPECT_EQ(store.getInt("levelAt", 0), 4);
}

TEST_F(SettingsStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    fs::path blocked = dir_ / "not-a-folder";
    writeFile(blocked, "a file where the data folder should be");
    SettingsStore store(blocked, log_);
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(store.filePath().empty());
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(log_.contains(blocked.string()));
    EXPECT_TRUE(log_.contains("in memory"));
    store.setInt("NumberOfCoins", 5);
    EXPECT_EQ(store.getInt("NumberOfCoins", 0), 5);
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("NumberOfCoins"));
    EXPECT_EQ(readFile(blocked), "a file where the data folder should be");
}

// A process killed between two writes must leave a readable store holding the last write
// that returned (or the one in flight, if its commit had already reached the file).
TEST_F(SettingsStoreTest, AKilledWriterLeavesTheLastReturnedWrite) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        Log childLog;
        childLog.setEcho(false);
        SettingsStore store(dir_, childLog);
        for (int value = 1;; ++value) {
            store.setInt("NumberOfCoins", value);
            if (write(pipeFds[1], &value, sizeof value) != sizeof value) _exit(1);
        }
    }
    close(pipeFds[1]);
    int lastReturned = 0, value = 0;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    // poll() keeps the parent from blocking on a writer that never writes.
    pollfd reader{pipeFds[0], POLLIN, 0};
    for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now()) {
        int waitMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count());
        if (poll(&reader, 1, std::max(waitMs, 1)) <= 0) continue;
        if (read(pipeFds[0], &value, sizeof value) != sizeof value) break;
        lastReturned = value;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) lastReturned = value;
    close(pipeFds[0]);
    ASSERT_GT(lastReturned, 0) << "the writer never finished a write";

    SettingsStore store(dir_, log_);
    EXPECT_TRUE(log_.entries().empty());
    EXPECT_TRUE(asideFiles().empty());
    int stored = store.getInt("NumberOfCoins", -1);
    EXPECT_TRUE(stored == lastReturned || stored == lastReturned + 1)
        << "stored " << stored << ", last returned write " << lastReturned;
}

// Sets (or unsets) one environment variable for a test and puts the old value back.
class EnvOverride {
public:
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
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
        EXPECT_EQ(SettingsStore::defaultDirectory().lexically_normal(), c.expected.lexically_normal());
    }
}

TEST(SettingsStoreDirectoryTest, WithoutHomeUsesTheUserDatabase) {
    EnvOverride xdg("XDG_DATA_HOME", std::nullopt);
    EnvOverride home("HOME", std::nullopt);
    fs::path dir = SettingsStore::defaultDirectory();
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "brindlemoor");
}

}  // namespace
}  // namespace bm
