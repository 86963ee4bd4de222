/*
 * Guards the loaders against JSON that nests too deep, numbers too large for a float and values
 * too long for an error line. The nesting check works on raw text, before parsing; the other
 * functions work on parsed values or names. Both excerpt functions write until they pass
 * kExcerptLength and then cut, so one character too many is the signal that "..." is needed.
 */
#include "core/data/json_limits.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace bm {

bool isFloatNumber(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    double d = value.get<double>();
    return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}

float jsonFloat(const nlohmann::json& value) {
    double d = value.is_number() ? value.get<double>() : 0.0;
    // std::clamp would pass NaN through, as its comparisons with NaN are false.
    if (std::isnan(d)) return 0.0f;
    return static_cast<float>(std::clamp(d, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

std::string jsonNestingProblem(std::string_view text) {
    // Both bracket kinds share one counter; whether they pair up correctly is left to the parser.
    int depth = 0, line = 1, column = 0;
    bool inString = false, escaped = false;
    for (char ch : text) {
        ++column;
        if (ch == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            // In "a\"[" the backslash makes the next quote part of the string, so the bracket
            // after it is not counted.
            if (escaped)
                escaped = false;
            else if (ch == '\\')
                escaped = true;
            else if (ch == '"')
                inString = false;
            continue;
        }
        if (ch == '"') {
            inString = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > kMaxJsonDepth)
                return "line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return {};
}

namespace {

// Appends compact JSON until `out` holds more than `budget` characters. Each level written
// adds at least one character, so the recursion is no deeper than the budget.
void appendExcerpt(const nlohmann::json& value, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            // An early return leaves brackets unclosed; the text is over budget by then, so
            // jsonExcerpt() cuts its end off.
            if (out.size() > budget) return;
            if (!first) out += ',';
            first = false;
            appendExcerpt(item, out, budget);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (out.size() > budget) return;
            if (!first) out += ',';
            first = false;
            out += nlohmann::json(it.key()).dump();
            out += ':';
            appendExcerpt(it.value(), out, budget);
        }
        out += '}';
    } else if (value.is_string()) {
        // One byte beyond the budget is kept so that a longer string still overshoots and gets its
        // "...". The cut may split a UTF-8 character, on which dump() would throw without the
        // replace handler.
        const std::string& text = value.get_ref<const std::string&>();
        // Only the part that can show is escaped.
        out += nlohmann::json(text.substr(0, budget + 1)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string textExcerpt(std::string_view text) {
    // Control characters are written as escapes, so that a name with a line break in it
    // cannot break the error's one line (found by fuzz_bindings).
    std::string out;
    for (char c : text) {
        if (out.size() > kExcerptLength) break;
        // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    if (out.size() <= kExcerptLength) return out;
    // 57 characters plus the three dots make exactly 60.
    out.resize(kExcerptLength - 3);
    return out + "...";
}

std::string jsonExcerpt(const nlohmann::json& value) {
    std::string out;
    appendExcerpt(value, out, kExcerptLength);
    if (out.size() > kExcerptLength) {
        out.resize(kExcerptLength - 3);
        out += "...";
    }
    return out;
}

}  // namespace bm
