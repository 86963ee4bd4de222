/*
 * Checks how UTF-8 text is cut into characters and measured in 16-bit units, first for single
 * sequences, then for whole strings. A byte that starts no complete sequence is taken alone as one
 * unit, so a walk over broken text still advances and ends.
 */
#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace bm {
namespace {

TEST(Utf8Test, EachCharacterIsItsWholeSequenceAndItsCountOf16BitUnits) {
    struct Case {
        const char* what;
        std::string text;
        size_t bytes;
        int units;
    };
    const Case cases[] = {
        {"ASCII", "a", 1, 1},
        {"two bytes", "\xC3\xA9", 2, 1},
        {"three bytes", "\xE2\x80\xA6", 3, 1},
        {"outside the basic plane", "\xF0\x9F\x8C\x9F", 4, 2},
        {"a stray continuation byte", "\x80", 1, 1},
        {"a sequence cut short", "\xF0\x9F", 1, 1},
        {"a lead byte before ASCII", "\xC3" "a", 1, 1},
    };
    for (const Case& c : cases) {
        Utf8Char ch = utf8CharAt(c.text, 0);
        EXPECT_EQ(ch.bytes, c.bytes) << c.what;
        EXPECT_EQ(ch.units, c.units) << c.what;
    }
}

TEST(Utf8Test, TheLengthCountsUnitsAndWalkingMalformedTextEnds) {
    EXPECT_EQ(utf16Length(""), 0);
    EXPECT_EQ(utf16Length("Key used!"), 9);
    // The units are 1 + 2 + 1 + 1 = 5. The literal is split before b because b is a hex digit and
    // would extend the escape.
    EXPECT_EQ(utf16Length("a\xF0\x9F\x8C\x9F" "b\xC3\xA9"), 5);
    EXPECT_EQ(utf16Length("\xE2\x80\xA6\xE2\x80\xA6"), 2);
    EXPECT_EQ(utf16Length("\xF0\x9F\x8C"), 3) << "each byte of a broken sequence counts alone";
}

}  // namespace
}  // namespace bm
