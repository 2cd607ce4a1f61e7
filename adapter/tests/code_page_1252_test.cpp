// SPDX-License-Identifier: GPL-3.0-or-later
#include "code_page_1252.h"

#include "utf8.h"

#include <gtest/gtest.h>

namespace {

// Compares the UTF-8 for chosen strings exactly, then converts all byte values except zero in one
// string and checks only that the result is valid UTF-8.
TEST(CodePage1252, MapsEveryByteToUtf8) {
    struct Case {
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {"name J\xF6rg", "name J\xC3\xB6rg"},                                  // Latin-1's half of the page
        {"\x80 \x8A\x9C \x99", "\xE2\x82\xAC \xC5\xA0\xC5\x93 \xE2\x84\xA2"},  // euro, S and oe, trade mark
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // unassigned: the C1 control
        {"\x9F\xA0\xFF", "\xC5\xB8\xC2\xA0\xC3\xBF"},
        {"\xFF\xFE broken", "\xC3\xBF\xC3\xBE broken"},
        {"plain ascii", "plain ascii"},
    };
    for (const Case& c : cases) EXPECT_EQ(code_page_1252_to_utf8(c.bytes), c.utf8) << c.bytes;

    std::string all;
    // The counter is an int so that it can reach 256 and end the loop; an unsigned char would wrap
    // to 0.
    for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    EXPECT_TRUE(is_valid_utf8(code_page_1252_to_utf8(all)));
}

}  // namespace
