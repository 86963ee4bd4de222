/*
 * Wraps one SQLite connection that holds integer settings by key. Callers run open(), then
 * prepare(), which judges the file and, when writable, creates or upgrades its tables; only then
 * can loadAll() read the keys and commit() write a batch in one transaction. A step that fails
 * returns false and leaves a StoreFault and a text behind, and SettingsStore chooses from the
 * fault whether the file is moved aside, read without saving or left alone. NotAStore is the
 * verdict that gets a file moved aside, so it must stay reserved for bad content.
 */
#include "core/store/store_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>

namespace bm {

namespace {

// checkTables() compares these column names, types and key positions with a fixed string. Change
// both together, or a store created here is judged NotAStore at its next opening.
constexpr const char* kSettingsTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, WITHOUT ROWID;";
// The CHECK on id limits the table to a single row, which the other statements address as id = 1.
constexpr const char* kMetaTable =
    "CREATE TABLE store_meta (id INTEGER PRIMARY KEY CHECK (id = 1), identity INTEGER NOT NULL,"
    " commits INTEGER NOT NULL) STRICT;";

long long newIdentity() {
    std::random_device device;
    // Two draws, one shifted by 31 bits, are mixed and the mask clears the sign bit, so the result
    // is never negative. Zero is drawn again because identity() returns 0 for "has none".
    long long id = 0;
    while (id == 0) id = static_cast<long long>((static_cast<uint64_t>(device()) << 31) ^ device()) & LLONG_MAX;
    return id;
}

// An empty view may carry no pointer, which SQLite would bind as NULL instead of "".
void bindKey(sqlite3_stmt* statement, std::string_view key) {
    // The view need not end in a NUL, so its length is passed along; SQLITE_TRANSIENT makes SQLite
    // copy the bytes before the call returns.
    sqlite3_bind_text(statement, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

StoreFault classify(int code) {
    // Extended codes keep the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517
    // & 0xff is 5, SQLITE_BUSY.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreFault::Busy;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StoreFault::Access;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
            return StoreFault::NotAStore;
        default:
            return StoreFault::Other;
    }
}

}  // namespace

StoreDatabase::StoreDatabase(StoreDatabase&& other) noexcept { *this = std::move(other); }

StoreDatabase& StoreDatabase::operator=(StoreDatabase&& other) noexcept {
    if (this != &other) {
        close();
        // The source gives up its handle, so its later close() does nothing and the connection has
        // one owner.
        db_ = std::exchange(other.db_, nullptr);
        empty_ = other.empty_;
        fault_ = other.fault_;
        error_ = std::move(other.error_);
    }
    return *this;
}

bool StoreDatabase::open(const std::filesystem::path& file, bool readOnly, int busyMs) {
    close();
    fault_ = StoreFault::None;
    error_.clear();
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    // SQLite usually hands back a handle even when opening fails; it is kept so that fail() can
    // read the message from it, and close() releases it later.
    if (rc != SQLITE_OK) return fail("cannot open it");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMs);
    return true;
}

void StoreDatabase::close() {
    // Finalises the statements cached with SQLITE_PREPARE_PERSISTENT as well.
    if (!db_) return;
    // Asks for the first statement each time, since the previous one no longer exists. With a
    // statement left over, sqlite3_close_v2 would put off the real close, and the file would stay
    // open while the caller renames it.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db_, nullptr); s; s = sqlite3_next_stmt(db_, nullptr)) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// SQLite may open a write-protected file read-only without an error although writing was asked
// for, so success of open() alone does not prove that saving works.
bool StoreDatabase::isReadOnly() const { return db_ && sqlite3_db_readonly(db_, "main") == 1; }

void StoreDatabase::setBusyTimeout(int busyMs) {
    if (db_) sqlite3_busy_timeout(db_, busyMs);
}

bool StoreDatabase::prepare(bool writable) {
    // The header and the tables are read in one read transaction, so they are seen as of one
    // commit even while another copy is creating the store (read outside it, a reader could
    // meet the new tables before the new header and take the file for someone else's).
    if (!exec("BEGIN")) return fail("cannot read it");
    bool fresh = false;
    long long version = 0;
    const bool known = inspect(writable, fresh, version);
    // inspect() has already stored its fault and text, so the rollback cannot disturb them.
    exec(known ? "COMMIT" : "ROLLBACK");
    if (!known) return false;
    if (!writable) return true;
    // WAL with full sync: one sync per commit, and a reader never waits for a writer.
    if (!exec("PRAGMA journal_mode = WAL") || !exec("PRAGMA synchronous = FULL")) return fail("cannot set it up");
    // Both schema steps begin their own transaction, which is why the reading one had to end
    // first; the journal mode cannot switch to WAL inside a transaction either.
    if (fresh) return createSchema();
    if (version == 1) return upgradeFromVersion1();
    return true;
}

bool StoreDatabase::inspect(bool writable, bool& fresh, long long& version) {
    long long applicationId = 0, tableCount = 0;
    // The first read of the header: a file that is not SQLite fails here.
    if (!queryInt("SELECT count(*) FROM sqlite_schema", tableCount) ||
        !queryInt("PRAGMA application_id", applicationId) || !queryInt("PRAGMA user_version", version))
        return fail("cannot read it");
    // All three must be zero: a database with application id 0 but one table of its own is not
    // fresh, and falls through to the NotAStore answer below.
    fresh = applicationId == 0 && version == 0 && tableCount == 0;
    // A fresh file opened for reading gets no tables, so loadAll() must know not to query them.
    empty_ = fresh && !writable;
    if (!fresh) {
        if (applicationId != kApplicationId)
            return failWith(StoreFault::NotAStore, "it is an SQLite database but not a settings store (application id " +
                                                       std::to_string(applicationId) + ")");
        // Tested before the integrity and table checks, so a newer layout is reported as Newer and
        // not as a broken store.
        if (version > kSchemaVersion)
            return failWith(StoreFault::Newer, "it is a settings store of version " + std::to_string(version) +
                                                   ", this game reads up to version " + std::to_string(kSchemaVersion));
        if (version < 1)
            return failWith(StoreFault::NotAStore, "it is a settings store of unknown version " + std::to_string(version));
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail("cannot check it");
        std::string verdict;
        int rc = sqlite3_step(check);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(check, 0);
            // Copied now because the column text is gone once the statement is finalised.
            verdict = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW) return fail("cannot check it");
        if (verdict != "ok") return failWith(StoreFault::NotAStore, "the integrity check failed: " + verdict);
        if (!checkTables()) return false;
    }
    return true;
}

bool StoreDatabase::checkTables() {
    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name, type, pk FROM pragma_table_info('settings')", -1, &columns, nullptr) !=
        SQLITE_OK)
        return fail("cannot read its tables");
    std::string found;
    while (sqlite3_step(columns) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(columns, 0);
        const unsigned char* type = sqlite3_column_text(columns, 1);
        found += std::string(name ? reinterpret_cast<const char*>(name) : "") + " " +
                 (type ? reinterpret_cast<const char*>(type) : "") + " " +
                 std::to_string(sqlite3_column_int(columns, 2)) + ";";
    }
    sqlite3_finalize(columns);
    // A missing table yields no rows, so an empty string, and fails here as well.
    if (found != "key TEXT 1;value INTEGER 0;")
        return failWith(StoreFault::NotAStore, "its table \"settings\" is missing or has other columns");
    long long version = 0, metaRows = 0;
    if (!queryInt("PRAGMA user_version", version)) return fail("cannot read it");
    // Version 1 has no store_meta table; upgradeFromVersion1() adds it after this check.
    if (version >= 2 && !queryInt("SELECT count(*) FROM store_meta WHERE id = 1 AND identity <> 0", metaRows))
        return failWith(StoreFault::NotAStore, "its table \"store_meta\" is missing");
    if (version >= 2 && metaRows != 1) return failWith(StoreFault::NotAStore, "its table \"store_meta\" is empty");
    return true;
}

bool StoreDatabase::createSchema() {
    // The header numbers are set in the same transaction as the tables, so a crash leaves either a
    // whole store or a file that still counts as fresh.
    std::string sql = "BEGIN IMMEDIATE;";
    sql += "PRAGMA application_id = " + std::to_string(kApplicationId) + ";";
    sql += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    // STRICT keeps every value an integer even if the file is edited by hand.
    sql += kSettingsTable;
    sql += kMetaTable;
    sql += "INSERT INTO store_meta VALUES (1, " + std::to_string(newIdentity()) + ", 0);";
    sql += "COMMIT;";
    if (exec(sql.c_str())) return true;
    // Taken before the rollback, which would replace the connection's last error.
    fail("cannot write the new store");
    exec("ROLLBACK");
    return false;
}

bool StoreDatabase::upgradeFromVersion1() {
    std::string sql = "BEGIN IMMEDIATE;";
    sql += kMetaTable;
    sql += "INSERT INTO store_meta VALUES (1, " + std::to_string(newIdentity()) + ", 0);";
    // Raised together with the new table: if the transaction does not commit, the file stays at
    // version 1 and the upgrade runs again at the next opening.
    sql += "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";";
    sql += "COMMIT;";
    if (exec(sql.c_str())) return true;
    fail("cannot upgrade it");
    exec("ROLLBACK");
    return false;
}

bool StoreDatabase::loadAll(StoreValues& out) {
    out.clear();
    if (empty_) return true;
    sqlite3_stmt* all = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &all, nullptr) != SQLITE_OK)
        return fail("cannot read its keys");
    int rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        int length = sqlite3_column_bytes(all, 0);
        // Only a hand-edited file can hold a value outside int; the nearest int is the kindest read.
        out[std::string(key ? key : "", static_cast<size_t>(length))] =
            static_cast<int>(std::clamp<long long>(sqlite3_column_int64(all, 1), INT_MIN, INT_MAX));
    }
    sqlite3_finalize(all);
    // Anything but SQLITE_DONE means the read stopped early; `out` may then hold only some of the
    // keys.
    if (rc != SQLITE_DONE) return fail("cannot read its keys");
    return true;
}

long long StoreDatabase::identity() {
    long long id = 0;
    // A version 1 store lacks the table, so the query fails and the answer is 0, which callers
    // take as "cannot tell".
    if (!queryInt("SELECT identity FROM store_meta WHERE id = 1", id)) return 0;
    return id;
}

bool StoreDatabase::commit(bool wipe, const StoreValues& values) {
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v3(db_,
                           "INSERT INTO settings (key, value) VALUES (?1, ?2)"
                           " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, 0, &upsert, nullptr) != SQLITE_OK)
        return fail("cannot write");
    if (!exec("BEGIN IMMEDIATE")) {
        sqlite3_finalize(upsert);
        return fail("cannot write");
    }
    // The wipe comes before the values: with wipe set and one value a = 1, the table ends up
    // holding just a = 1.
    bool ok = !wipe || exec("DELETE FROM settings");
    for (auto it = values.begin(); ok && it != values.end(); ++it) {
        bindKey(upsert, it->first);
        sqlite3_bind_int(upsert, 2, it->second);
        ok = sqlite3_step(upsert) == SQLITE_DONE;
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    ok = ok && exec("UPDATE store_meta SET commits = commits + 1 WHERE id = 1") && exec("COMMIT");
    if (ok) return true;
    fail("cannot write");
    exec("ROLLBACK");
    return false;
}

bool StoreDatabase::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool StoreDatabase::queryInt(const char* sql, long long& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(statement) == SQLITE_ROW;
    // Without a row `out` keeps what the caller put there.
    if (ok) out = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return ok;
}

bool StoreDatabase::fail(std::string_view what) {
    if (!db_) return failWith(StoreFault::Other, std::string(what) + ": out of memory");
    // SQLite remembers only the latest error of a connection, so call this right after the step
    // that failed.
    int code = sqlite3_extended_errcode(db_);
    return failWith(classify(code),
                    std::string(what) + ": " + sqlite3_errmsg(db_) + " (code " + std::to_string(code) + ")");
}

bool StoreDatabase::failWith(StoreFault fault, std::string text) {
    fault_ = fault;
    error_ = std::move(text);
    return false;
}

}  // namespace bm
