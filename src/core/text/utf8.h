#pragma once
// Walking UTF-8 text by character. Conversations are typed one 16-bit unit at a
// time (a character outside the basic plane takes two steps), but a label must
// only ever be given whole characters, never half of one.
#include <cstddef>
#include <string_view>

namespace bm {

struct Utf8Char {
    size_t bytes = 0;  // length of the character's UTF-8 sequence (1 for a malformed byte)
    int units = 0;     // its length in 16-bit units: 1, or 2 outside the basic plane
};

// The character that starts at `at` (which must be < text.size()).
Utf8Char utf8CharAt(std::string_view text, size_t at);
// The text's length in 16-bit units.
int utf16Length(std::string_view text);

}  // namespace bm
