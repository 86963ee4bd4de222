/*
 * Callers merge writes into one pending batch under the mutex; a background thread takes the whole
 * batch, commits it with the mutex released, and publishes the batch's last number. A failed batch
 * is merged back with whatever was queued meanwhile and retried after a growing pause. A `last` of
 * 0 marks the pending batch as empty.
 */
#include "core/store/store_writer.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace bm {

namespace {

// Waits between attempts while a commit keeps failing: short at first (a lock held for a
// moment), then at most a second so a locked file is not hammered.
std::chrono::milliseconds backoff(int failures) {
    // The first retry comes with failures = 1 and waits 25 << 1 = 50 ms; five give 800 ms, and six
    // give 1600, cut to 1000. Capping the shift at 6 keeps it from overflowing however long the
    // failures last.
    return std::chrono::milliseconds(std::min(1000, 25 << std::min(failures, 6)));
}

}  // namespace

StoreWriter::StoreWriter(StoreDatabase database) : database_(std::move(database)) {
    thread_ = std::thread([this] { run(); });
}

StoreWriter::~StoreWriter() { finish(); }

void StoreWriter::finish() {
    if (!thread_.joinable()) return;
    {
        // Set under the mutex, or the writer could check the flag, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    thread_.join();
}

uint64_t StoreWriter::set(std::string_view key, int value) {
    uint64_t number;
    {
        std::lock_guard lock(mutex_);
        auto it = queued_.values.find(key);
        if (it != queued_.values.end())
            it->second = value;
        else
            queued_.values.emplace(std::string(key), value);
        // Overwritten writes still count: a=1 (number 1) then a=2 (number 2) commit as one upsert
        // with last 2, which satisfies waits for both.
        number = queued_.last = ++written_;
    }
    work_.notify_one();
    return number;
}

uint64_t StoreWriter::wipe() {
    uint64_t number;
    {
        std::lock_guard lock(mutex_);
        queued_.wipe = true;
        // Values queued earlier would be wiped anyway; those set afterwards stay, since commit()
        // wipes before it upserts.
        queued_.values.clear();
        number = queued_.last = ++written_;
    }
    work_.notify_one();
    return number;
}

bool StoreWriter::waitUntilDurable(uint64_t number, std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, timeout, [&] { return durable() >= number; });
}

std::vector<std::string> StoreWriter::takeMessages() {
    std::lock_guard lock(mutex_);
    return std::exchange(messages_, {});
}

void StoreWriter::note(std::string text) { messages_.push_back(std::move(text)); }

void StoreWriter::requeue(Batch& failed) {
    if (queued_.last == 0) {
        queued_ = std::move(failed);
        return;
    }
    // A wipe queued since supersedes everything before it.
    if (queued_.wipe) return;
    // Newer values win: failed {a:1, b:1} with queued {a:2} becomes {a:2, b:1}, and the failed
    // batch's wipe flag survives.
    for (auto& [key, value] : queued_.values) failed.values.insert_or_assign(key, value);
    failed.last = queued_.last;
    queued_ = std::move(failed);
}

void StoreWriter::run() {
    using Clock = std::chrono::steady_clock;
    int failures = 0;
    std::optional<Clock::time_point> deadline;
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [&] { return stopping_ || queued_.last != 0; });
        if (queued_.last == 0) break;  // stopping with nothing left
        if (stopping_ && !deadline) deadline = Clock::now() + kFinalWait;
        Batch batch = std::exchange(queued_, Batch{});
        lock.unlock();
        bool ok = database_.commit(batch.wipe, batch.values);
        std::string error = ok ? std::string() : database_.error();
        lock.lock();
        if (ok) {
            durable_.store(batch.last, std::memory_order_release);
            done_.notify_all();
            if (failures > 0) note("settings store: saved again after " + std::to_string(failures) + " failed attempts");
            failures = 0;
            continue;
        }
        requeue(batch);
        if (failures++ == 0) note("settings store: cannot save yet (" + error + "); the writes are kept and retried");
        // Checked only after a failed commit, so writes left at exit get at least one attempt.
        if (deadline && Clock::now() >= *deadline) {
            note("settings store: gave up saving " + std::to_string(queued_.values.size()) + " key(s) at exit (" + error + ")");
            break;
        }
        // Woken early only to learn that the store is closing.
        work_.wait_for(lock, backoff(failures), [&] { return stopping_ && !deadline; });
    }
}

}  // namespace bm
