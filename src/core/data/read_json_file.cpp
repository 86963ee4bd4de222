#include "core/data/read_json_file.h"

#include <algorithm>
#include <regex>

#include "core/data/json_limits.h"
#include "core/data/read_text_file.h"

namespace bm {

std::string describeJsonError(const nlohmann::json::parse_error& e, std::string_view text) {
    // The place is counted here: the library's own line and column are off after a value
    // that ends a line. `e.byte` counts the characters read, the faulty one included.
    const std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3,
    // column 5: syntax error while parsing ..."; only the reason is kept.
    static const std::regex prefix(R"(^.*?parse error( at line \d+, column \d+)?: )");
    const std::string reason = std::regex_replace(e.what(), prefix, "", std::regex_constants::format_first_only);
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": " + reason;
}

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
    try {
        nlohmann::json json = nlohmann::json::parse(text);
        out = std::move(json);
    } catch (const nlohmann::json::parse_error& e) {
        error = file + ": not valid JSON: " + describeJsonError(e, text);
        return false;
    }
    return true;
}

}  // namespace bm
