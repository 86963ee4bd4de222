#pragma once
// One SQLite connection to a settings store file, with the few statements the store needs.
//
// The file format: the table `settings` (key TEXT -> value INTEGER) and the one-row table
// `store_meta` holding a random identity of this store and a commit counter. Every commit
// rewrites the meta row, so every journal or write-ahead log of a store carries the page with
// its identity; that is how a journal copied from another store is told apart (see
// SettingsStore). Version 1 files (no meta table) are upgraded when opened for writing.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;

namespace bm {

// What went wrong, in the terms the store acts on.
enum class StoreFault {
    None,
    Busy,       // another process holds a lock: retry later, never discard
    Access,     // read-only file or folder, or no permission: read it if possible
    NotAStore,  // not SQLite, damaged, or another program's database: may be kept aside
    Newer,      // a store written by a newer game: left untouched
    Other,      // I/O error, disk full, out of memory: left untouched
};

using StoreValues = std::map<std::string, int, std::less<>>;

class StoreDatabase {
public:
    static constexpr long long kApplicationId = 0x424D5354;  // "BMST" in the SQLite header
    static constexpr long long kSchemaVersion = 2;

    StoreDatabase() = default;
    ~StoreDatabase() { close(); }
    StoreDatabase(StoreDatabase&& other) noexcept;
    StoreDatabase& operator=(StoreDatabase&& other) noexcept;
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // Opens the file; `readOnly` never creates or changes anything. `busyMs` is how long a
    // statement waits for another process's lock before it reports Busy.
    bool open(const std::filesystem::path& file, bool readOnly, int busyMs);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // True when SQLite could open the file only for reading.
    bool isReadOnly() const;
    void setBusyTimeout(int busyMs);

    // Checks the file is a store this game reads (creating the tables in an empty file and
    // upgrading version 1 when `writable`), then switches a writable store to WAL with full
    // sync. On failure, fault() and error() say why.
    bool prepare(bool writable);
    // Every key with its value (none for an empty file); values outside int (a hand-edited
    // file) read as the nearest int.
    bool loadAll(StoreValues& out);
    // The identity in the meta row, or 0 for a version 1 file or when it cannot be read.
    long long identity();

    // One transaction: an optional wipe, then the upserts, then the meta row's counter.
    bool commit(bool wipe, const StoreValues& values);

    // Records a fault found outside SQLite; returns false for the caller to pass on.
    bool setFault(StoreFault fault, std::string text) { return failWith(fault, std::move(text)); }
    StoreFault fault() const { return fault_; }
    const std::string& error() const { return error_; }

private:
    bool exec(const char* sql);
    bool queryInt(const char* sql, long long& out);
    // Records the connection's last error and classifies it.
    bool fail(std::string_view what);
    bool failWith(StoreFault fault, std::string text);
    bool createSchema();
    bool upgradeFromVersion1();
    // prepare()'s reading part: what the file holds, whether it is fresh, and its version.
    bool inspect(bool writable, bool& fresh, long long& version);
    bool checkTables();

    sqlite3* db_ = nullptr;
    bool empty_ = false;  // an empty file: prepare() made no tables in it
    StoreFault fault_ = StoreFault::None;
    std::string error_;
};

}  // namespace bm
