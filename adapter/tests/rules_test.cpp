// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern_translation.h"
#include "rules.h"

#include <gtest/gtest.h>

namespace {

// Checks how rules rewrite a line, how patterns are translated before they are compiled, and how
// faulty patterns are reported. Most cases are rows of a table, run through a helper that builds a
// list with a single rule and applies it to one line. The later tests go beyond that helper: they
// chain several rules, look at the translated pattern text itself, and ask for the description of
// a fault. The death test at the end shows that a fault met while applying rules ends the process.
std::string rewrite(const std::string& find, const std::string& replace_with, const std::string& line) {
    std::vector<Replacement> list{{find, replace_with}};
    RuleList rules(list, Direction::engine_output);
    return apply_rules(line, rules);
}

struct RuleCase {
    const char* find;
    const char* replace_with;
    const char* line;
    // The whole line after rewriting, not just the replaced part.
    const char* expected;
};

// GoogleTest finds this by argument type and names the case with it; otherwise it would dump the
// struct's bytes, which are mere pointers. PrintToString escapes what is not printable.
void PrintTo(const RuleCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.find) + " => " + c.replace_with);
}

class ApplyRule : public testing::TestWithParam<RuleCase> {};

// One rule replaces one match per line: "a" to "b" makes "baa" of "aaa", not "bbb".
TEST_P(ApplyRule, RewritesTheFirstMatch) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(rewrite(c.find, c.replace_with, c.line), c.expected) << c.find << " -> " << c.replace_with;
}

// "x*" matches the empty text at the start, hence "Pabc". Some literals are split, as in "\xA9"
// "c", because a hex escape takes in every hex digit that follows and would swallow the c.
INSTANTIATE_TEST_SUITE_P(
    Matching, ApplyRule,
    testing::Values(RuleCase{"a", "b", "aaa", "baa"},
                    RuleCase{"x*", "P", "abc", "Pabc"},
                    RuleCase{"nomatch", "X", "line", "line"},
                    RuleCase{"a|ab", "X", "abc", "Xbc"},          // leftmost-first, not longest
                    RuleCase{"a+?", "X", "aaa", "Xaa"},           // lazy repetition
                    RuleCase{"(?U)a+", "X", "aaa", "Xaa"},        // swapped greediness
                    RuleCase{"(?i)HELLO", "hi", "say Hello", "say hi"},
                    RuleCase{"^b", "X", "ab", "ab"},
                    RuleCase{"b$", "X", "ab", "aX"},
                    RuleCase{"\\bcat\\b", "dog", "concat cat", "concat dog"},
                    RuleCase{"a.c", "X", "a\xC3\xA9" "c", "X"},  // . is one character
                    RuleCase{"\\d+", "N", "x\xD9\xA3\xD9\xA4y", "xNy"},   // Unicode digits
                    RuleCase{"\\w+", "W", "\xC3\xA9t\xC3\xA9!", "W!"},  // Unicode word characters
                    RuleCase{"\\s", "_", "a\xC2\xA0" "b", "a_b"},       // no-break space
                    RuleCase{"[\\d]+", "N", "\xD9\xA3" "5", "N"},
                    RuleCase{"\\D", "-", "12a", "12-"},
                    RuleCase{"\\p{Greek}+", "G", "x\xCE\xB1\xCE\xB2y", "xGy"},
                    RuleCase{"[^a-c]", "-", "abcd", "abc-"},
                    RuleCase{"a{2,3}", "X", "aaaa", "Xa"},
                    RuleCase{"(?x) a \\  b # comment", "X", "za bz", "zXz"},
                    RuleCase{"(?x: a b )c", "X", "abc", "X"},
                    RuleCase{"(?ix)A B", "X", "ab", "X"},
                    RuleCase{"((?x) a b )a b", "X", "aba b", "X"},  // (?x) ends with its group
                    RuleCase{"(?<word>\\w+)", "[$word]", "hi there", "[hi] there"},
                    RuleCase{"(?P<word>\\w+)", "[${word}]", "hi", "[hi]"}));

// A name after a bare dollar runs as far as letters, digits and underscores go, so "$1a" asks for
// group "1a" and "${1}a" for group 1 followed by an a. A group that does not exist, even one with
// a number too large for an integer, expands to nothing. A dollar that starts no complete
// reference stays as text.
INSTANTIATE_TEST_SUITE_P(
    Expansion, ApplyRule,
    testing::Values(RuleCase{"(\\w+) (\\w+)", "$2-$1", "hello world again", "world-hello again"},
                    RuleCase{"(\\w+) (\\w+)", "[$3]", "hello world", "[]"},
                    RuleCase{"(\\w+)", "$$1", "hi", "$1"},
                    RuleCase{"(\\w+)", "${1}a", "hi", "hia"},
                    RuleCase{"(\\w+)", "$1a", "hi", ""},              // group "1a" does not exist
                    RuleCase{"(a)|(b)", "<$1|$2>", "b", "<|b>"},      // group 1 took no part
                    RuleCase{"(\\w+)", "${1", "hi", "${1"},           // no closing brace
                    RuleCase{"(\\w+)", "cost $", "hi", "cost $"},     // lone dollar at the end
                    RuleCase{"(\\w+)", "$-$1", "hi", "$-hi"},
                    RuleCase{"(\\w+)", "${}", "hi", ""},
                    RuleCase{"(\\w+)", "$0!", "hi", "hi!"},
                    RuleCase{"(\\w+)", "$99999999999999999999", "hi", ""},
                    RuleCase{"(?P<n_1>\\w+)", "<$n_1>", "hi", "<hi>"}));

// "ab" becomes "bb", then "cb", and the last rule strips the leading c, leaving "b". Order
// matters: with the second rule first, the result would differ.
TEST(ApplyRules, EachRuleWorksOnThePreviousResult) {
    std::vector<Replacement> list{{"a", "b"}, {"b", "c"}, {"^c", ""}};
    RuleList rules(list, Direction::gui_input);
    EXPECT_EQ(apply_rules("ab", rules), "b");
    EXPECT_EQ(apply_rules("", rules), "");
}

// Named groups gain the P, while look-behinds, which also begin with "(?<", must not be taken for
// them. The x flag is carried out here and removed from the pattern, so blanks vanish even inside
// a class, and "(?i-x)" shrinks to "(?i)".
TEST(PatternTranslation, KeepsWhatTheEngineUnderstands) {
    EXPECT_EQ(translate_pattern("(?i)a(?:b)\\.c[[:alpha:]\\]]"), "(?i)a(?:b)\\.c[[:alpha:]\\]]");
    EXPECT_EQ(translate_pattern("(?<n>a)(?<=b)(?<!c)"), "(?P<n>a)(?<=b)(?<!c)");
    EXPECT_EQ(translate_pattern("(?x)[a b]"), "[ab]");
    EXPECT_EQ(translate_pattern("(?i-x)a b"), "(?i)a b");
}

struct FaultCase {
    const char* find;
    // A part of the expected description; the rest of the text is not compared.
    const char* detail_part;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.find));
}

class RegexFault : public testing::TestWithParam<FaultCase> {};

TEST_P(RegexFault, IsDescribed) {
    std::string fault = regex_fault(GetParam().find);
    EXPECT_NE(fault.find(GetParam().detail_part), std::string::npos) << GetParam().find << ": " << fault;
}

// The last pattern is well formed and fails by its compiled size alone; the limit is 10 MiB.
INSTANTIATE_TEST_SUITE_P(
    Faulty, RegexFault,
    testing::Values(FaultCase{"(a)\\1", "invalid escape sequence"},
                    FaultCase{"a(?=b)", "invalid perl operator"},
                    FaultCase{"(?<=a)b", "invalid perl operator"},
                    FaultCase{"(?<!a)b", "invalid perl operator"},
                    FaultCase{"(abc", "missing )"},
                    FaultCase{"[a-", "missing ]"},
                    FaultCase{"\\w{1000}\\w{1000}\\w{1000}",
                              "Compiled regex exceeds size limit of 10485760 bytes."}));

// Building a RuleList from a faulty pattern succeeds; the fault surfaces when a line is applied.
// EXPECT_EXIT runs that call in a child process and matches its standard error against a regular
// expression, hence the escaped parenthesis.
TEST(RegexFaultDeath, IsFatalWithTheDirectionsMessage) {
    std::vector<Replacement> list{{"(", "x"}};
    RuleList output(list, Direction::engine_output);
    EXPECT_EXIT(apply_rules("line", output), testing::ExitedWithCode(1), "Invalid regex for output.\n---------\nmissing \\)");
    RuleList input(list, Direction::gui_input);
    EXPECT_EXIT(apply_rules("line", input), testing::ExitedWithCode(1), "Invalid regex for input.");
}

}  // namespace
