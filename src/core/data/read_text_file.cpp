/*
 * Reads a file into a string after ruling out, in order, missing paths, folders, other special
 * files and files over the size limit. These checks use file metadata, so a file they refuse is
 * not opened.
 */
#include "core/data/read_text_file.h"

#include <fstream>
#include <iterator>

namespace bm {

bool readTextFile(const std::filesystem::path& path, std::string& text, std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path.string() + ": cannot be read";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = path.string() + ": is a folder, not a file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path.string() + ": is not a regular file (a FIFO, a device or a socket)";
        return false;
    }
    auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxTextFileBytes) {
        // Shifting by 20 turns bytes into MiB, so the limit of 64u << 20 prints as 64.
        error = path.string() + ": is larger than " + std::to_string(kMaxTextFileBytes >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    // Collected in a local first, so that a read error midway cannot leave half a file in text.
    std::string read{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    text = std::move(read);
    return true;
}

}  // namespace bm
