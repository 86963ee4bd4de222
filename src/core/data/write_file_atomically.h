#pragma once
// Replaces a small file as a whole or not at all: the text goes into a
// temporary file in the same folder, is synced to disk, and is renamed over
// the old file; then the folder is synced so the rename itself survives a
// power cut. A reader (or a crash at any point) sees either the old file or
// the new one, never a part of either. On failure the temporary file is
// removed, the old file is left as it was, and `error` names the file and the
// reason. The folder is made when missing.
#include <filesystem>
#include <string>
#include <string_view>

namespace bm {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace bm
