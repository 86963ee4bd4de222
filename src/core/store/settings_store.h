#pragma once
// The persistent settings store: string key -> int, kept in one SQLite file.
//
// Requirements: a write that returns is on disk; a crash or power cut never leaves a
// half-written store; a file that cannot be read is reported and kept aside, never
// silently wiped; the game goes on even when nothing can be written.
//
// How: every setInt() and deleteAll() is one SQLite transaction in rollback-journal mode
// (journal_mode DELETE) with synchronous EXTRA, i.e. FULL plus a sync of the folder after
// the journal is removed, so the commit itself survives a power cut. On open the file is
// checked (it must be SQLite, pass a quick integrity check and carry this store's
// application id, version and table); anything else is renamed to
// "settings.sqlite3.broken-YYYYMMDD-HHMMSS" beside it and a fresh store is made. If no
// file can be made at all, the store lives in memory for this run.
//
// Main thread only: SQLite handles are not shared with other threads.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bm {

class Log;

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.sqlite3";

    // Opens (or creates) `directory`/settings.sqlite3; the directory is created if missing.
    SettingsStore(const std::filesystem::path& directory, Log& log);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $XDG_DATA_HOME/brindlemoor/ when XDG_DATA_HOME is set and absolute, otherwise
    // $HOME/.local/share/brindlemoor/ (the home folder from the user database when HOME is
    // unset or relative).
    static std::filesystem::path defaultDirectory();

    int getInt(std::string_view key, int defaultValue);
    // Durable when it returns; a failed write is logged and the old value stays.
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key);
    // Removes every key in one transaction.
    void deleteAll();
    // Every key with its value, sorted by key (byte order), for the headless dump.
    std::vector<std::pair<std::string, int>> entries();

    // False when the store fell back to memory (nothing survives this run).
    bool isPersistent() const { return persistent_; }
    // The store file, or empty for the in-memory fallback.
    const std::filesystem::path& filePath() const { return filePath_; }

private:
    // Why a file on disk was not accepted as a store; empty when it was.
    std::string openFile();
    void openInMemory();
    std::string checkOrCreateSchema();
    std::string prepareStatements();
    void close();
    // The new name of the file moved aside, or empty (with `error` set) when it could not move.
    std::filesystem::path keepAside(std::string& error);
    bool exec(const char* sql);
    bool queryInt(const char* sql, long long& out);
    std::string lastError() const;

    Log& log_;
    std::filesystem::path filePath_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
};

}  // namespace bm
