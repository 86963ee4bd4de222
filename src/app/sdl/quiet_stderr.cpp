/*
 * Swaps descriptor 2 for /dev/null and later puts a saved duplicate back; if either the open or
 * the dup fails, saved_ is -1 and nothing is redirected.
 */
#include "app/sdl/quiet_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace bm {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0) return;
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ >= 0) ::dup2(sink, STDERR_FILENO);
    ::close(sink);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace bm
