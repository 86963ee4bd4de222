#pragma once
// Reads a content file as JSON. On failure `error` names the file and says whether it could
// not be read (a folder, a FIFO, too large), nests too deep or is not JSON; for a syntax
// error it gives the line and column of the fault ("level.json: not valid JSON: line 3,
// column 5: ..."). `out` is then left as it was.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bm {

bool readJsonFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error);
// The same for text already in memory; `file` names it in the error.
bool parseJsonText(std::string_view text, const std::string& file, nlohmann::json& out, std::string& error);

// "line L, column C: what is wrong" for a parse error of nlohmann::json reading `text`, or for
// a number in it that is too large for a double (out_of_range 406).
std::string describeJsonError(const nlohmann::json::parse_error& e, std::string_view text);
std::string describeJsonError(const nlohmann::json::out_of_range& e, std::string_view text);

}  // namespace bm
