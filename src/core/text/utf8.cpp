#include "core/text/utf8.h"

namespace bm {

Utf8Char utf8CharAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut short or with a stray byte counts as one byte, so walking always ends.
    if (at + length > text.size()) length = 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) length = 1;
    return {length, length == 4 ? 2 : 1};
}

int utf16Length(std::string_view text) {
    int units = 0;
    for (size_t at = 0; at < text.size();) {
        Utf8Char c = utf8CharAt(text, at);
        units += c.units;
        at += c.bytes;
    }
    return units;
}

}  // namespace bm
