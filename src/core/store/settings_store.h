#pragma once
// The persistent settings store: string key -> int, kept in one SQLite file.
//
// Requirements: reads and writes never stall a frame; a write the store has reported
// durable survives a kill or a power cut; a crash never leaves a half-written store; a
// save that is valid is never discarded; only a file that is really not a store is kept
// aside; the game goes on even when nothing can be written.
//
// How: the store holds every key in memory and answers reads from there at once. Writes
// change the memory at once and are committed by a StoreWriter thread, which gathers what
// was written since its last commit into one WAL transaction with full sync. durableWrite()
// tells which writes are on disk; the destructor waits for the rest.
//
// Opening: the folder's StoreLock decides which copy of the game saves. The copy holding
// it checks a leftover journal or write-ahead log before SQLite may play it back (it must
// carry this store's identity; another store's is moved aside unread), checks the file
// (SQLite, intact, this store's application id, version and tables), and keeps it aside
// under "settings.sqlite3.broken-YYYYMMDD-HHMMSS" only when it is not a store at all.
// A copy without the lock, or a read-only file or folder, is read and not saved (one line
// says so). A file locked by another program for longer than the open wait, a store of a
// newer game or a file that cannot be read for any other reason is left as it is, and the
// run keeps its progress in memory (one line says so).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/store/store_database.h"
#include "core/store/store_lock.h"

namespace bm {

class Log;
class StoreWriter;

enum class StoreMode {
    Saving,      // writes go to the file
    ReadOnly,    // the file was read; writes live in memory for this run
    MemoryOnly,  // nothing could be read; writes live in memory for this run
};

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.sqlite3";
    static constexpr const char* kLockSuffix = ".lock";
    // How long opening waits, by default, for another program's lock on the file.
    static constexpr int kOpenWaitMs = 3000;
    // How long each commit of the writer waits for such a lock before it retries later.
    static constexpr int kCommitWaitMs = 250;

    // Opens (or creates) `directory`/settings.sqlite3; the directory is created if missing.
    SettingsStore(const std::filesystem::path& directory, Log& log, int openWaitMs = kOpenWaitMs);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_DATA_HOME/brindlemoor/ when XDG_DATA_HOME is set and absolute, otherwise
    // $HOME/.local/share/brindlemoor/ (the home folder from the user database when HOME is
    // unset or relative).
    static std::filesystem::path defaultDirectory();

    int getInt(std::string_view key, int defaultValue) const;
    // Seen by reads at once; durable shortly after (see durableWrite()).
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    // Removes every key in one transaction.
    void deleteAll();
    // Every key with its value, sorted by key (byte order), for the headless dump.
    std::vector<std::pair<std::string, int>> entries() const;

    // Writes are numbered from 1 in the order made; every write up to durableWrite() is on
    // disk. Without a file both stay 0.
    uint64_t lastWrite() const { return lastWrite_; }
    uint64_t durableWrite() const;
    // Waits until every write made so far is on disk; false when `timeout` passed first or
    // the store does not save.
    bool flush(std::chrono::milliseconds timeout);
    // Logs what the writer thread met since the last call (main thread only).
    void reportProblems();

    StoreMode mode() const { return mode_; }
    // True when writes go to the file.
    bool isPersistent() const { return mode_ == StoreMode::Saving; }
    // The store file, or empty when the folder could not be made.
    const std::filesystem::path& filePath() const { return filePath_; }

private:
    enum class Leftover { None, Belongs, Foreign };

    void open(const std::filesystem::path& directory);
    // Opens the file for saving; on failure `database` says why.
    bool openForSaving(StoreDatabase& database);
    // Reads the file without changing it; false when it cannot be read at all.
    bool readWithoutSaving(std::string& why);
    void useReadOnly(const std::string& reason);
    void useMemoryOnly(const std::string& reason);
    Leftover checkLeftoverJournals(std::string& aside);
    // The new name of the file moved aside, or empty (with `error` set) when it could not move.
    std::filesystem::path keepAside(std::string& error);

    Log& log_;
    const int openWaitMs_;
    std::filesystem::path filePath_;
    StoreMode mode_ = StoreMode::MemoryOnly;
    StoreLock lock_;
    StoreValues values_;
    uint64_t lastWrite_ = 0;
    std::unique_ptr<StoreWriter> writer_;
};

}  // namespace bm
