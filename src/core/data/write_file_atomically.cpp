/*
 * Writes the text to a uniquely named temporary file, syncs it and renames it over the target.
 * Each step runs only while the earlier ones succeeded, and the first error code is the one
 * reported.
 */
#include "core/data/write_file_atomically.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bm {

namespace fs = std::filesystem;

namespace {

std::string reason(int code) { return std::strerror(code); }

// Loops because write may take only part of the text: if 4 of 10 bytes go out, the next call
// starts at byte 4 with 6 left. Empty text succeeds at once, and `code` is set only on failure.
bool writeAll(int fd, std::string_view text, int& code) {
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            code = errno;
            return false;
        }
        at += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void syncFolder(const fs::path& folder) {
    // Some file systems cannot sync a folder; the file itself is already safe then.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeFileAtomically(const fs::path& path, std::string_view text, std::string& error) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) {
        error = path.string() + ": cannot make the folder " + folder.string() + " (" +
                (ec ? ec.message() : std::string("a file of that name is in the way")) + ")";
        return false;
    }
    // mkstemp needs the six X's at the end and replaces them in place, so afterwards this string
    // holds the real name for the rename and the unlink.
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = path.string() + ": cannot write in " + folder.string() + " (" + reason(errno) + ")";
        return false;
    }
    int code = 0;
    bool ok = writeAll(fd, text, code);
    if (ok && ::fsync(fd) != 0) {
        code = errno;
        ok = false;
    }
    // mkstemp makes the file private; a settings file is as readable as any other.
    if (ok) ::fchmod(fd, 0644);
    // Runs even after a failed write so the descriptor is released, but does not replace an
    // earlier error code.
    if (::close(fd) != 0 && ok) {
        code = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        error = path.string() + ": not saved (" + reason(code) + "); the old file is kept";
        return false;
    }
    // The new file is already in place, so a folder that cannot be synced does not turn the result
    // into a failure.
    syncFolder(folder);
    return true;
}

}  // namespace bm
