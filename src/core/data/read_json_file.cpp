#include "core/data/read_json_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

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
    std::string reason = e.what();
    static const std::regex prefix(R"(^.*?parse error( at line \d+, column \d+)?: )");
    reason = std::regex_replace(reason, prefix, "", std::regex_constants::format_first_only);
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) + ": " + reason;
}

bool readJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path.string() + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = path.string() + ": not valid JSON: " + describeJsonError(e, text);
        return false;
    }
    return true;
}

}  // namespace bm
