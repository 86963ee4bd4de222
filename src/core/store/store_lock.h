#pragma once
// An advisory lock that says "this process saves the store in this folder". Two copies of
// the game on one folder agree through it: the one that holds it saves, the other reads
// the progress and saves nothing. The lock ends with the process, however it ends.
#include <filesystem>

namespace bm {

class StoreLock {
public:
    enum class Result { Held, TakenByAnother, Unavailable };

    StoreLock() = default;
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // Never waits. Unavailable when the lock file cannot be made (a read-only folder).
    Result acquire(const std::filesystem::path& lockFile);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace bm
