// SPDX-License-Identifier: GPL-3.0-or-later
#include "config.h"

#include <gtest/gtest.h>

namespace {

// Feeds TOML text from memory to parse_config and checks either the resulting Config or the
// ConfigError thrown. The single tests cover accepted input, including absent parts, a byte order
// mark and inline tables, as well as characters that are not blanks. The parameterized suite at
// the end pairs each faulty text with a fragment its error description must contain, so a new
// fault needs only a new table entry.
TEST(ParseConfig, ReadsEveryField) {
    Config config = parse_config(R"(
[general]
command = "engine --fast"
logging = true
[id]
name = "Example Engine 2"
[option]
"Hash Size" = "64"
[[replace_output]]
find = "a"
replace_with = "b"
extra = "ignored"
[[replace_output]]
find = "c"
replace_with = "d"
[[replace_input]]
find = "x"
replace_with = "y"
[misspelt]
command = "other"
)");
    // The `command` under the unknown table [misspelt] must not replace this one.
    EXPECT_EQ(config.general.command, "engine --fast");
    EXPECT_TRUE(config.logging_enabled());
    EXPECT_EQ(config.id.at("name"), "Example Engine 2");
    EXPECT_EQ(config.option.at("Hash Size"), "64");
    // ASSERT rather than EXPECT, because indexing a shorter vector below would be undefined
    // behaviour.
    ASSERT_EQ(config.replace_output.size(), 2u);
    EXPECT_EQ(config.replace_output[0].find, "a");
    EXPECT_EQ(config.replace_output[1].replace_with, "d");
    ASSERT_EQ(config.replace_input.size(), 1u);
}

TEST(ParseConfig, OptionalPartsMayBeAbsentOrEmpty) {
    // In the last text `replace_output` stands before [general], since a key after that header
    // would belong to the table.
    for (const char* text : {"[general]\ncommand = \"e\"\n",
                             "[general]\ncommand = \"e\"\nlogging = false\n[id]\n[option]\n",
                             "replace_output = []\n[general]\ncommand = \"e\"\n"}) {
        Config config = parse_config(text);
        EXPECT_FALSE(config.logging_enabled()) << text;
        EXPECT_TRUE(config.id.empty() && config.option.empty() && config.replace_output.empty()) << text;
    }
}

TEST(ParseConfig, SkipsByteOrderMarkAndKeepsNulInCommand) {
    Config config = parse_config("\xEF\xBB\xBF[general]\ncommand = \"a\\u0000b\"\n");
    // The length is given because a std::string built from the bare literal would stop at the NUL
    // and hold just "a".
    EXPECT_EQ(config.general.command, std::string("a\0b", 3));
}

TEST(ParseConfig, InlineRuleTablesAreAccepted) {
    Config config = parse_config("replace_input = [{find = \"a\", replace_with = \"b\"}]\n[general]\ncommand = \"e\"\n");
    ASSERT_EQ(config.replace_input.size(), 1u);
}

// Characters the TOML reader's generated blank test has no answer for, undefined
// behaviour unless toml_reader.h supplies one: U+00A1, U+3001, U+FEEA. Where a
// blank may stand they are no blank.
TEST(ParseConfig, NonAsciiCharactersWhereABlankMayStand) {
    for (const char* letter : {"\xC2\xA1", "\xE3\x80\x81", "\xEF\xBB\xAA"}) {
        // The backslash at the line's end makes TOML drop the line break and the blanks after it,
        // up to the next character that is not blank. The letter must end that trimming and be
        // kept, so only the blank before the backslash remains in front of it.
        std::string text = std::string("[general]\ncommand = \"\"\"a \\\n  ") + letter + "b\"\"\"\n";
        EXPECT_EQ(parse_config(text).general.command, std::string("a ") + letter + "b");
        // Here the letter stands where a key would begin, and on the next line directly after a
        // value; taken for a blank, it would be skipped and both texts accepted.
        EXPECT_THROW(parse_config(std::string("[general]\ncommand = \"e\"\n") + letter + "\n"), ConfigError) << letter;
        EXPECT_THROW(parse_config(std::string("[general]\ncommand = \"e\"") + letter + "\n"), ConfigError) << letter;
    }
}

struct BadConfig {
    const char* text;
    const char* expected_in_description;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadConfig. Without it a case would be shown as the raw bytes of its two pointers.
void PrintTo(const BadConfig& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.text));
}

class ParseConfigFault : public testing::TestWithParam<BadConfig> {};

TEST_P(ParseConfigFault, IsReportedWithADescription) {
    try {
        parse_config(GetParam().text);
        // Reached only when parse_config returns normally; an exception of another type passes the
        // handler and fails the test too.
        FAIL() << "accepted: " << GetParam().text;
    } catch (const ConfigError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expected_in_description), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ParseConfigFault,
    testing::Values(BadConfig{"", "`general` is missing"},
                    BadConfig{"general = 3\n", "`general` must be a table"},
                    BadConfig{"[general]\nlogging = true\n", "`general.command` is missing"},
                    BadConfig{"[general]\ncommand = 5\n", "`general.command` must be a string"},
                    BadConfig{"[general]\ncommand = \"e\"\nlogging = \"true\"\n", "`general.logging`"},
                    BadConfig{"[general]\ncommand = \"e\"\n[option]\nHash = 64\n", "`option.Hash` must be a string"},
                    BadConfig{"id = \"x\"\n[general]\ncommand = \"e\"\n", "`id` must be a table"},
                    BadConfig{"[general]\ncommand = \"e\"\n[id.name]\nx = \"y\"\n", "`id.name` must be a string"},
                    BadConfig{"[general]\ncommand = \"e\"\n[[replace_output]]\nfind = \"a\"\n",
                              "`replace_output[0].replace_with` is missing"},
                    BadConfig{"replace_input = [1]\n[general]\ncommand = \"e\"\n", "`replace_input[0]` must be a table"},
                    BadConfig{"replace_input = \"a\"\n[general]\ncommand = \"e\"\n", "must be an array of tables"},
                    BadConfig{"[general\ncommand = \"e\"\n", "line 1"},
                    BadConfig{"[general]\ncommand = \"e\"\ncommand = \"f\"\n", "line 3"}));

}  // namespace
