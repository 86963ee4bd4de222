#pragma once
// Limits that every content, script and settings file read as JSON is held to, so that a
// hostile or broken file costs a line of error, never a crash or the machine's memory.
//
// Nesting: nlohmann's parser does not recurse, but copying, comparing and printing a value
// do, and so do the loaders that walk scene trees; the depth is checked on the text before
// anything is built. Excerpts: an error line shows at most kExcerptLength characters of the
// value it complains about.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bm {

// Arrays and objects inside each other, counted from the outermost value as 1.
constexpr int kMaxJsonDepth = 64;
constexpr std::size_t kExcerptLength = 60;

// Empty when `text` nests at most kMaxJsonDepth deep; otherwise "line L, column C: ..."
// naming the bracket that goes one level too deep. Brackets inside strings do not count.
std::string jsonNestingProblem(std::string_view text);

// True for a number that a float holds: finite and within ±3.4e38.
bool isFloatNumber(const nlohmann::json& value);
// A number as a float, held within ±3.4e38 (beyond, the conversion would be undefined).
float jsonFloat(const nlohmann::json& value);

// A name taken from a file (a key, an id), cut to kExcerptLength characters ("..." marks the cut),
// with control characters escaped ("\n", "\x1b") so that it stays on one line.
std::string textExcerpt(std::string_view text);

// The value as compact JSON, cut to kExcerptLength characters ("..." marks the cut); never
// walks more of the value than it prints.
std::string jsonExcerpt(const nlohmann::json& value);

}  // namespace bm
