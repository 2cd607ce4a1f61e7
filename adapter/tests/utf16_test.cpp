// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf16.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversion between UTF-8 and UTF-16 in both directions, including how each treats
// malformed text: one replaces bad bytes and carries on, the other stops and reports failure.
TEST(Utf16, RoundTripsEveryLengthOfSequence) {
    // One, two, three and four bytes; the last becomes a surrogate pair.
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    std::u16string utf16 = utf8_to_utf16(text);
    EXPECT_EQ(utf16, (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, u'z'}));
    std::string back;
    EXPECT_TRUE(append_utf8(utf16, back));
    EXPECT_EQ(back, text);
}

TEST(Utf16, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(utf8_to_utf16("a\xFF" "b"), (std::u16string{u'a', 0xFFFD, u'b'}));
    EXPECT_EQ(utf8_to_utf16("\xC3"), (std::u16string{0xFFFD}));                     // cut short
    EXPECT_EQ(utf8_to_utf16("\xED\xA0\x80"), (std::u16string{0xFFFD, 0xFFFD, 0xFFFD}));  // a surrogate
}

TEST(Utf16, UnpairedSurrogatesAreRefused) {
    // A high half at the end, a low half alone, and a high half followed by an ordinary letter.
    for (std::u16string bad : {std::u16string{u'a', 0xD800}, std::u16string{0xDC00}, std::u16string{0xD800, u'b'}}) {
        std::string out;
        EXPECT_FALSE(append_utf8(bad, out));
    }
    std::string out;
    // The text before the bad unit has already been appended when the call fails.
    EXPECT_FALSE(append_utf8(std::u16string{u'o', u'k', 0xDFFF}, out));
    EXPECT_EQ(out, "ok");
}

}  // namespace
