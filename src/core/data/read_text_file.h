#pragma once
// Reads a whole content, script or settings file. Only a regular file is opened: a folder
// cannot be read, and a FIFO or a device would wait for a writer or never end.
#include <cstdint>
#include <filesystem>
#include <string>

namespace bm {

// Larger files are refused before they are read into memory.
constexpr std::uintmax_t kMaxTextFileBytes = 64u << 20;

// On failure `error` is "<path>: <why>" and `text` is left as it was.
bool readTextFile(const std::filesystem::path& path, std::string& text, std::string& error);

}  // namespace bm
