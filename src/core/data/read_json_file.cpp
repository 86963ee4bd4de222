#include "core/data/read_json_file.h"

#include "core/data/json_limits.h"
#include "core/data/read_text_file.h"

namespace bm {

bool readJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!readTextFile(path, text, error)) return false;
    return parseJsonText(text, path.string(), out, error);
}

bool parseJsonText(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error) {
    if (std::string problem = jsonNestingProblem(text); !problem.empty()) {
        error = file + ": " + problem;
        return false;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    out = std::move(json);
    return true;
}

}  // namespace bm
