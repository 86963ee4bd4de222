#pragma once
// Commits the settings store's writes on a thread of its own, so that a frame never waits
// for a disk sync or for another process's lock.
//
// The main thread queues writes (set, wipe) and goes on; the writer takes everything queued
// since its last commit and commits it as one transaction, then publishes the number of the
// last write it holds durably. A commit that fails (the file is locked, the disk is full)
// keeps its writes queued and is retried; nothing queued is dropped while the store lives.
// On destruction the writer commits what is left, waiting at most `kFinalWait`.
//
// Only the writer touches the SQLite connection once it is handed over.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/store/store_database.h"

namespace bm {

class StoreWriter {
public:
    static constexpr std::chrono::milliseconds kFinalWait{5000};

    explicit StoreWriter(StoreDatabase database);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Each returns the number of this write; writes are numbered from 1 in the order queued.
    uint64_t set(std::string_view key, int value);
    uint64_t wipe();

    // Every write numbered up to this is on disk.
    uint64_t durable() const { return durable_.load(std::memory_order_acquire); }
    // Waits until write `number` is durable; false when `timeout` passed first.
    bool waitUntilDurable(uint64_t number, std::chrono::milliseconds timeout);
    // Commits what is queued (waiting at most kFinalWait) and stops the thread; the
    // destructor does it too. No write may follow.
    void finish();
    // Problems met since the last call, one line each, for the main thread to log.
    std::vector<std::string> takeMessages();

private:
    struct Batch {
        bool wipe = false;
        StoreValues values;
        uint64_t last = 0;  // number of the newest write in the batch
    };

    void run();
    // Puts a failed batch back in front of what was queued since.
    void requeue(Batch& failed);
    void note(std::string text);

    StoreDatabase database_;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    Batch queued_;
    uint64_t written_ = 0;
    std::atomic<uint64_t> durable_{0};
    bool stopping_ = false;
    std::vector<std::string> messages_;
    std::thread thread_;
};

}  // namespace bm
