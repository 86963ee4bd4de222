#include "core/data/read_json_file.h"

#include <algorithm>
#include <regex>

#include "core/data/json_limits.h"
#include "core/data/read_text_file.h"

namespace bm {

namespace {

// "line L, column C" of the character at offset `at` of `text`.
std::string placeIn(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

}  // namespace

std::string describeJsonError(const nlohmann::json::parse_error& e, std::string_view text) {
    // The place is counted here: the library's own line and column are off after a value
    // that ends a line. `e.byte` counts the characters read, the faulty one included.
    // The library's text reads "[json.exception.parse_error.101] parse error at line 3,
    // column 5: syntax error while parsing ..."; only the reason is kept.
    static const std::regex prefix(R"(^.*?parse error( at line \d+, column \d+)?: )");
    const std::string reason = std::regex_replace(e.what(), prefix, "", std::regex_constants::format_first_only);
    return placeIn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + reason;
}

std::string describeJsonError(const nlohmann::json::out_of_range& e, std::string_view text) {
    // A number no double holds (1e999): the library names it, "number overflow parsing
    // '1e999'", without a place; it is found as the first number of that spelling.
    const std::string what = e.what();
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    if (open == std::string::npos || close <= open) return "a number too large";
    const std::string number = what.substr(open + 1, close - open - 1);
    const std::size_t at = text.find(number);
    return (at == std::string_view::npos ? std::string() : placeIn(text, at) + ": ") + "number too large: '" +
           textExcerpt(number) + "'";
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
    } catch (const nlohmann::json::out_of_range& e) {
        error = file + ": not valid JSON: " + describeJsonError(e, text);
        return false;
    }
    return true;
}

}  // namespace bm
