/*
 * Takes an exclusive flock on a file without waiting, and keeps it by leaving the descriptor open
 * until the destructor closes it.
 */
#include "core/store/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace bm {

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::close(fd_);
}

StoreLock::Result StoreLock::acquire(const std::filesystem::path& lockFile) {
    // O_CLOEXEC keeps programs started later from inheriting the descriptor, which could hold the
    // lock past this process.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file that exists but is not writable still carries the lock.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return Result::Unavailable;
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first, because close() may change errno.
        int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::TakenByAnother : Result::Unavailable;
    }
    fd_ = fd;
    return Result::Held;
}

}  // namespace bm
