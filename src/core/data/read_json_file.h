#pragma once
// Reads a content file as JSON. On failure `error` names the file and says whether it could
// not be read or is not JSON, and `out` is left as it was.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace bm {

bool readJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error);

}  // namespace bm
