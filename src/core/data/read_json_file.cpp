#include "core/data/read_json_file.h"

#include <fstream>

namespace bm {

bool readJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        error = path.string() + ": not valid JSON";
        return false;
    }
    out = std::move(json);
    return true;
}

}  // namespace bm
