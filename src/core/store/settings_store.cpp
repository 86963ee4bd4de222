#include "core/store/settings_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "core/log/log.h"

namespace bm {

namespace {

// Marks the file as ours in the SQLite header ("BMST"), so another program's database
// is never taken for a store and rewritten.
constexpr long long kApplicationId = 0x424D5354;
constexpr long long kSchemaVersion = 1;

std::string createSchemaSql() {
    std::string sql = "BEGIN IMMEDIATE;";
    sql += "PRAGMA application_id = " + std::to_string(kApplicationId) + ";";
    sql += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    // STRICT keeps every value an integer even if the file is edited by hand.
    sql += "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;";
    sql += "COMMIT;";
    return sql;
}

// SQLite's companion files travel with the main file so that a stale journal is never
// played back into the fresh store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix) {
    return std::filesystem::path(path.string() + suffix);
}

bool pathExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

std::string localTimestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// True for a missing or empty file too: SQLite makes a new database there.
bool hasSqliteHeader(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return true;
    if (std::filesystem::file_size(path, ec) == 0 || ec) return true;
    static constexpr char kMagic[] = "SQLite format 3";  // the terminating NUL is part of it
    char head[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && std::equal(head, head + sizeof head, kMagic);
}

// An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool isAbsoluteSetting(const char* value) {
    return value != nullptr && *value != '\0' && std::filesystem::path(value).is_absolute();
}

std::filesystem::path homeDirectory() {
    const char* home = std::getenv("HOME");
    if (isAbsoluteSetting(home)) return home;
    // HOME can be missing under service managers; the user database still knows.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        isAbsoluteSetting(found->pw_dir))
        return found->pw_dir;
    return {};
}

}  // namespace

SettingsStore::SettingsStore(const std::filesystem::path& directory, Log& log) : log_(log) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec || !std::filesystem::is_directory(directory)) {
        log_.error("settings store: cannot create the folder " + directory.string() + " (" +
                   (ec ? ec.message() : std::string("a file of that name is in the way")) +
                   "); progress is kept in memory for this run only");
        openInMemory();
        return;
    }
    filePath_ = directory / kFileName;
    bool existed = pathExists(filePath_);
    std::string problem = openFile();
    if (problem.empty()) {
        persistent_ = true;
        return;
    }
    close();
    if (!existed) {
        log_.error("settings store: cannot create " + filePath_.string() + " (" + problem +
                   "); progress is kept in memory for this run only");
        openInMemory();
        return;
    }
    std::string moveError;
    std::filesystem::path aside = keepAside(moveError);
    if (aside.empty()) {
        log_.error("settings store: " + filePath_.string() + " is not a usable store (" + problem +
                   ") and could not be moved aside (" + moveError +
                   "); it is left untouched and progress is kept in memory for this run only");
        openInMemory();
        return;
    }
    log_.error("settings store: " + filePath_.string() + " is not a usable store (" + problem + "); kept it as " +
               aside.string() + " and started a fresh store");
    std::string freshProblem = openFile();
    if (freshProblem.empty()) {
        persistent_ = true;
        return;
    }
    close();
    log_.error("settings store: cannot create a fresh " + filePath_.string() + " (" + freshProblem +
               "); progress is kept in memory for this run only");
    openInMemory();
}

SettingsStore::~SettingsStore() { close(); }

std::filesystem::path SettingsStore::defaultDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (isAbsoluteSetting(dataHome)) return std::filesystem::path(dataHome) / "brindlemoor";
    std::filesystem::path home = homeDirectory();
    if (!home.empty()) return home / ".local" / "share" / "brindlemoor";
    // No home at all: the working folder is the only place left that is ours.
    std::error_code ec;
    return std::filesystem::current_path(ec) / "brindlemoor";
}

std::string SettingsStore::openFile() {
    // Checked before SQLite sees the file: SQLite would otherwise take a "-wal" file lying
    // beside a foreign file as its own and delete it on close.
    if (!hasSqliteHeader(filePath_)) return "not a database: it lacks the SQLite header";
    int rc = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return "cannot open it: " + lastError();
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game may hold the write lock for a moment; wait rather than fail.
    sqlite3_busy_timeout(db_, 2000);
    if (sqlite3_db_readonly(db_, "main") == 1) return "the file is read-only";
    long long tableCount = 0;
    // The first read of the header: a file that is not SQLite fails here.
    if (!queryInt("SELECT count(*) FROM sqlite_schema", tableCount)) return lastError();
    if (!exec("PRAGMA journal_mode = DELETE") || !exec("PRAGMA synchronous = EXTRA")) return lastError();
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return lastError();
    std::string verdict;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
    } else {
        verdict = lastError();
    }
    sqlite3_finalize(check);
    if (verdict != "ok") return "the integrity check failed: " + verdict;
    std::string schemaProblem = checkOrCreateSchema();
    if (!schemaProblem.empty()) return schemaProblem;
    return prepareStatements();
}

void SettingsStore::openInMemory() {
    filePath_.clear();
    persistent_ = false;
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        !checkOrCreateSchema().empty() || !prepareStatements().empty()) {
        log_.error("settings store: the in-memory store failed too (" + lastError() +
                   "); every key reads as its default");
        close();
    }
}

std::string SettingsStore::checkOrCreateSchema() {
    long long applicationId = 0, version = 0, tableCount = 0;
    if (!queryInt("PRAGMA application_id", applicationId) || !queryInt("PRAGMA user_version", version) ||
        !queryInt("SELECT count(*) FROM sqlite_schema", tableCount))
        return lastError();
    if (applicationId == 0 && version == 0 && tableCount == 0) {
        if (exec(createSchemaSql().c_str())) return {};
        std::string error = lastError();
        exec("ROLLBACK");
        return "cannot write the new store: " + error;
    }
    if (applicationId != kApplicationId)
        return "it is an SQLite database but not a settings store (application id " + std::to_string(applicationId) +
               ")";
    if (version != kSchemaVersion)
        return "it is a settings store of version " + std::to_string(version) + ", this game reads version " +
               std::to_string(kSchemaVersion);
    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('settings')", -1, &columns, nullptr) !=
        SQLITE_OK)
        return lastError();
    std::string found;
    while (sqlite3_step(columns) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(columns, 0);
        const unsigned char* type = sqlite3_column_text(columns, 1);
        found += std::string(name ? reinterpret_cast<const char*>(name) : "") + " " +
                 (type ? reinterpret_cast<const char*>(type) : "") + " " +
                 std::to_string(sqlite3_column_int(columns, 2)) + ";";
    }
    sqlite3_finalize(columns);
    if (found != "key TEXT 1;value INTEGER 0;") return "its table \"settings\" is missing or has other columns";
    return {};
}

std::string SettingsStore::prepareStatements() {
    if (sqlite3_prepare_v3(db_, "SELECT value FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &get_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_,
                           "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                           " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &set_, nullptr) != SQLITE_OK)
        return lastError();
    return {};
}

void SettingsStore::close() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    get_ = set_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::filesystem::path SettingsStore::keepAside(std::string& error) {
    std::string base = filePath_.string() + ".broken-" + localTimestamp();
    std::filesystem::path target = base;
    for (int n = 2; pathExists(target) || pathExists(withSuffix(target, "-journal")); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(filePath_, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = withSuffix(filePath_, suffix);
        if (!pathExists(companion)) continue;
        std::filesystem::rename(companion, withSuffix(target, suffix), ec);
        if (ec) {
            // A fresh store beside a stale journal could be corrupted by it.
            error = "moved the file but not " + companion.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

bool SettingsStore::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SettingsStore::queryInt(const char* sql, long long& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(statement) == SQLITE_ROW;
    if (ok) out = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return ok;
}

std::string SettingsStore::lastError() const {
    if (!db_) return "out of memory";
    return std::string(sqlite3_errmsg(db_)) + " (code " + std::to_string(sqlite3_extended_errcode(db_)) + ")";
}

int SettingsStore::getInt(std::string_view key, int defaultValue) {
    if (!get_) return defaultValue;
    bindKey(get_, key);
    int rc = sqlite3_step(get_);
    int value = defaultValue;
    if (rc == SQLITE_ROW) {
        // Only a hand-edited file can hold a value outside int; the nearest int is the kindest read.
        value = static_cast<int>(std::clamp<long long>(sqlite3_column_int64(get_, 0), INT_MIN, INT_MAX));
    } else if (rc != SQLITE_DONE) {
        log_.warning("settings store: cannot read \"" + std::string(key) + "\" (" + lastError() +
                     "); using the default " + std::to_string(defaultValue));
    }
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return value;
}

void SettingsStore::setInt(std::string_view key, int value) {
    if (!set_) return;
    bindKey(set_, key);
    sqlite3_bind_int(set_, 2, value);
    if (sqlite3_step(set_) != SQLITE_DONE)
        log_.error("settings store: cannot write \"" + std::string(key) + "\" = " + std::to_string(value) + " (" +
                   lastError() + ")");
    sqlite3_reset(set_);
    sqlite3_clear_bindings(set_);
}

bool SettingsStore::hasKey(std::string_view key) {
    if (!get_) return false;
    bindKey(get_, key);
    bool found = sqlite3_step(get_) == SQLITE_ROW;
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    return found;
}

void SettingsStore::deleteAll() {
    if (!db_) return;
    if (!exec("DELETE FROM settings")) log_.error("settings store: cannot wipe (" + lastError() + ")");
}

std::vector<std::pair<std::string, int>> SettingsStore::entries() {
    std::vector<std::pair<std::string, int>> result;
    if (!db_) return result;
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings ORDER BY key", -1, &all, nullptr) != SQLITE_OK) {
        log_.warning("settings store: cannot list the keys (" + lastError() + ")");
        return result;
    }
    while (sqlite3_step(all) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        int length = sqlite3_column_bytes(all, 0);
        result.emplace_back(std::string(key ? key : "", static_cast<size_t>(length)),
                            static_cast<int>(std::clamp<long long>(sqlite3_column_int64(all, 1), INT_MIN, INT_MAX)));
    }
    sqlite3_finalize(all);
    return result;
}

}  // namespace bm
