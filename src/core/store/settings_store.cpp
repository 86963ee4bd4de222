#include "core/store/settings_store.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "core/log/log.h"
#include "core/store/store_writer.h"

namespace bm {

namespace fs = std::filesystem;

namespace {

// SQLite's companion files travel with the main file so that a stale journal is never
// played back into the fresh store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};
// The leftovers SQLite would play back into the file when it opens it.
constexpr const char* kJournalSuffixes[] = {"-wal", "-journal"};

fs::path withSuffix(const fs::path& path, const std::string& suffix) { return fs::path(path.string() + suffix); }

bool pathExists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

bool isNonEmptyFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

std::string localTimestamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// `base`, or `base`-2, -3 ... : the first name not taken (with or without a journal beside it).
fs::path freeName(const std::string& base) {
    fs::path target = base;
    for (int n = 2; pathExists(target) || pathExists(withSuffix(target, "-journal")) ||
                    pathExists(withSuffix(target, "-wal"));
         ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

// True for a missing or empty file too: SQLite makes a new database there.
bool hasSqliteHeader(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return true;
    if (fs::file_size(path, ec) == 0 || ec) return true;
    static constexpr char kMagic[] = "SQLite format 3";  // the terminating NUL is part of it
    char head[sizeof kMagic] = {};
    std::ifstream in(path, std::ios::binary);
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && std::equal(head, head + sizeof head, kMagic);
}

bool isAbsoluteSetting(const char* value) {
    return value != nullptr && *value != '\0' && fs::path(value).is_absolute();
}

fs::path homeDirectory() {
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

// A private folder under the system's temporary folder, removed with the object.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "brindlemoor-store-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A copy of the store (and, when given, one journal beside it) opened in `folder`, where
// SQLite may play the journal back without touching the original.
struct CopyRead {
    bool readable = false;
    long long identity = 0;
    StoreValues values;
    std::string error;
};

CopyRead readCopy(const fs::path& store, const char* journalSuffix, const fs::path& folder) {
    CopyRead result;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path copy = folder / SettingsStore::kFileName;
    fs::copy_file(store, copy, fs::copy_options::overwrite_existing, ec);
    if (!ec && journalSuffix)
        fs::copy_file(withSuffix(store, journalSuffix), withSuffix(copy, journalSuffix),
                      fs::copy_options::overwrite_existing, ec);
    if (ec) {
        result.error = "cannot copy it: " + ec.message();
        return result;
    }
    StoreDatabase database;
    if (!database.open(copy, false, 0) || !database.prepare(false) || !database.loadAll(result.values)) {
        result.error = database.error();
        return result;
    }
    result.readable = true;
    result.identity = database.identity();
    return result;
}

}  // namespace

SettingsStore::SettingsStore(const fs::path& directory, Log& log, int openWaitMs)
    : log_(log), openWaitMs_(openWaitMs) {
    open(directory);
}

SettingsStore::~SettingsStore() {
    if (!writer_) return;
    writer_->finish();  // commits what is queued
    reportProblems();
}

fs::path SettingsStore::defaultDirectory() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (isAbsoluteSetting(dataHome)) return fs::path(dataHome) / "brindlemoor";
    fs::path home = homeDirectory();
    if (!home.empty()) return home / ".local" / "share" / "brindlemoor";
    // No home at all: the working folder is the only place left that is ours.
    std::error_code ec;
    return fs::current_path(ec) / "brindlemoor";
}

void SettingsStore::open(const fs::path& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory)) {
        useMemoryOnly("cannot create the folder " + directory.string() + " (" +
                      (ec ? ec.message() : std::string("a file of that name is in the way")) + ")");
        return;
    }
    filePath_ = directory / kFileName;
    StoreLock::Result lock = lock_.acquire(withSuffix(filePath_, kLockSuffix));
    if (lock != StoreLock::Result::Held) {
        std::string why;
        std::string situation = lock == StoreLock::Result::TakenByAnother
                                    ? "another copy of the game is saving to " + filePath_.string()
                                    : "the folder " + directory.string() + " cannot be written";
        if (readWithoutSaving(why))
            useReadOnly(situation);
        else
            useMemoryOnly(situation + " and the save cannot be read (" + why + "); it is left as it is");
        return;
    }
    bool existed = pathExists(filePath_);
    std::string journalAside;
    if (existed && checkLeftoverJournals(journalAside) == Leftover::Foreign && journalAside.empty()) {
        // A foreign journal that cannot be moved must not be played back either.
        std::string why;
        if (readWithoutSaving(why))
            useReadOnly(filePath_.string() + " has a journal of another store beside it that cannot be moved");
        else
            useMemoryOnly(filePath_.string() + " cannot be read (" + why + "); it is left as it is");
        return;
    }
    StoreDatabase database;
    if (openForSaving(database)) {
        mode_ = StoreMode::Saving;
        writer_ = std::make_unique<StoreWriter>(std::move(database));
        return;
    }
    const std::string problem = database.error();
    switch (database.fault()) {
        case StoreFault::Busy:
            useMemoryOnly(filePath_.string() + " is locked by another program (" + problem + "); it is left as it is");
            return;
        case StoreFault::Access: {
            std::string why;
            if (readWithoutSaving(why))
                useReadOnly(filePath_.string() + " cannot be written (" + problem + ")");
            else
                useMemoryOnly(filePath_.string() + " cannot be opened (" + problem + "); it is left as it is");
            return;
        }
        case StoreFault::Newer:
        case StoreFault::Other:
        case StoreFault::None:
            useMemoryOnly(filePath_.string() + " cannot be used (" + problem + "); it is left as it is");
            return;
        case StoreFault::NotAStore:
            break;
    }
    if (!existed) {
        useMemoryOnly("cannot create " + filePath_.string() + " (" + problem + ")");
        return;
    }
    database.close();
    std::string moveError;
    fs::path aside = keepAside(moveError);
    if (aside.empty()) {
        useMemoryOnly(filePath_.string() + " is not a usable store (" + problem + ") and could not be moved aside (" +
                      moveError + "); it is left untouched");
        return;
    }
    log_.error("settings store: " + filePath_.string() + " is not a usable store (" + problem + "); kept it as " +
               aside.string() + " and started a fresh store");
    if (openForSaving(database)) {
        mode_ = StoreMode::Saving;
        writer_ = std::make_unique<StoreWriter>(std::move(database));
        return;
    }
    useMemoryOnly("cannot create a fresh " + filePath_.string() + " (" + database.error() + ")");
}

bool SettingsStore::openForSaving(StoreDatabase& database) {
    // Checked before SQLite sees the file: SQLite would otherwise take a "-wal" file lying
    // beside a foreign file as its own and delete it on close.
    if (!hasSqliteHeader(filePath_))
        return database.setFault(StoreFault::NotAStore, "not a database: it lacks the SQLite header");
    if (!database.open(filePath_, false, openWaitMs_)) return false;
    if (database.isReadOnly()) return database.setFault(StoreFault::Access, "the file is read-only");
    if (!database.prepare(true) || !database.loadAll(values_)) return false;
    database.setBusyTimeout(kCommitWaitMs);
    return true;
}

bool SettingsStore::readWithoutSaving(std::string& why) {
    values_.clear();
    if (!pathExists(filePath_)) return true;  // nothing saved yet
    if (!hasSqliteHeader(filePath_)) {
        why = "not a database: it lacks the SQLite header";
        return false;
    }
    StoreDatabase database;
    if (database.open(filePath_, true, openWaitMs_) && database.prepare(false) && database.loadAll(values_))
        return true;
    why = database.error();
    if (database.fault() == StoreFault::NotAStore || database.fault() == StoreFault::Newer) return false;
    // A WAL store in a folder that cannot be written cannot be opened in place; a private copy can.
    database.close();
    ScratchFolder scratch;
    if (scratch.path().empty()) return false;
    const char* journal = nullptr;
    for (const char* suffix : kJournalSuffixes)
        if (isNonEmptyFile(withSuffix(filePath_, suffix))) journal = suffix;
    CopyRead read = readCopy(filePath_, journal, scratch.path() / "with-journal");
    if (journal) {
        CopyRead plain = readCopy(filePath_, nullptr, scratch.path() / "plain");
        if (plain.identity != 0 && (!read.readable || read.identity != plain.identity)) read = std::move(plain);
    }
    if (!read.readable) return false;
    values_ = std::move(read.values);
    return true;
}

void SettingsStore::useReadOnly(const std::string& reason) {
    mode_ = StoreMode::ReadOnly;
    log_.warning("settings store: " + reason + "; progress is read from it but not saved this run");
}

void SettingsStore::useMemoryOnly(const std::string& reason) {
    mode_ = StoreMode::MemoryOnly;
    values_.clear();
    log_.error("settings store: " + reason + "; progress is kept in memory for this run only");
}

SettingsStore::Leftover SettingsStore::checkLeftoverJournals(std::string& aside) {
    Leftover verdict = Leftover::None;
    for (const char* suffix : kJournalSuffixes) {
        fs::path journal = withSuffix(filePath_, suffix);
        if (!isNonEmptyFile(journal)) continue;
        ScratchFolder scratch;
        if (scratch.path().empty()) continue;
        CopyRead plain = readCopy(filePath_, nullptr, scratch.path() / "plain");
        CopyRead replayed = readCopy(filePath_, suffix, scratch.path() / "with-journal");
        // Only a store that carries an identity can tell a stranger's journal: a half-written
        // file, a fresh one (its tables may still be in the log) or a version 1 file being
        // upgraded has none, and there the journal is the way back to a whole store.
        bool foreign = plain.identity != 0 && (!replayed.readable || replayed.identity != plain.identity);
        if (!foreign) {
            if (verdict == Leftover::None) verdict = Leftover::Belongs;
            continue;
        }
        verdict = Leftover::Foreign;
        fs::path target = freeName(journal.string() + ".foreign-" + localTimestamp());
        std::error_code ec;
        fs::rename(journal, target, ec);
        if (ec) {
            log_.error("settings store: " + journal.string() + " does not belong to " + filePath_.string() +
                       " and cannot be moved (" + ec.message() + ")");
            aside.clear();
            return verdict;
        }
        // The index of a write-ahead log goes with it; SQLite rebuilds its own.
        if (std::string(suffix) == "-wal") fs::rename(withSuffix(filePath_, "-shm"), withSuffix(target, "-shm"), ec);
        aside = target.string();
        log_.error("settings store: " + journal.string() + " does not belong to " + filePath_.string() +
                   " (it holds another store's data); kept it as " + aside + " and opened the save without it");
    }
    return verdict;
}

fs::path SettingsStore::keepAside(std::string& error) {
    fs::path target = freeName(filePath_.string() + ".broken-" + localTimestamp());
    std::error_code ec;
    fs::rename(filePath_, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* suffix : kCompanionSuffixes) {
        fs::path companion = withSuffix(filePath_, suffix);
        if (!pathExists(companion)) continue;
        fs::rename(companion, withSuffix(target, suffix), ec);
        if (ec) {
            // A fresh store beside a stale journal could be corrupted by it.
            error = "moved the file but not " + companion.string() + ": " + ec.message();
            return {};
        }
    }
    return target;
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SettingsStore::setInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    if (writer_) lastWrite_ = writer_->set(key, value);
}

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::deleteAll() {
    values_.clear();
    if (writer_) lastWrite_ = writer_->wipe();
}

std::vector<std::pair<std::string, int>> SettingsStore::entries() const { return {values_.begin(), values_.end()}; }

uint64_t SettingsStore::durableWrite() const { return writer_ ? writer_->durable() : 0; }

bool SettingsStore::flush(std::chrono::milliseconds timeout) {
    return writer_ && writer_->waitUntilDurable(lastWrite_, timeout);
}

void SettingsStore::reportProblems() {
    if (!writer_) return;
    for (const std::string& line : writer_->takeMessages()) log_.error(line);
}

}  // namespace bm
