#include "windows_command_line.h"

#include <gtest/gtest.h>

namespace {

struct QuotingCase {
    const char* command;
    const char* quoted;
};

void PrintTo(const QuotingCase& c, std::ostream* out) {
    *out << testing::PrintToString(std::string(c.command));
}

class WindowsQuoting : public testing::TestWithParam<QuotingCase> {};

TEST_P(WindowsQuoting, FollowsTheStandardArgumentRules) {
    EXPECT_EQ(quote_windows_argument(GetParam().command), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, WindowsQuoting,
    testing::Values(QuotingCase{"engine.exe", "engine.exe"},
                    QuotingCase{"", "\"\""},
                    QuotingCase{"C:\\Program Files\\e.exe", "\"C:\\Program Files\\e.exe\""},
                    QuotingCase{"a\tb", "\"a\tb\""},
                    QuotingCase{"say \"hi\"", "\"say \\\"hi\\\"\""},
                    QuotingCase{"a\"b", "a\\\"b"},
                    QuotingCase{"a\\\"b", "a\\\\\\\"b"},
                    QuotingCase{"a\\b", "a\\b"},
                    QuotingCase{"dir\\", "dir\\"},
                    QuotingCase{"my dir\\", "\"my dir\\\\\""},
                    QuotingCase{"my dir\\\\", "\"my dir\\\\\\\\\""},
                    QuotingCase{"a\\\\ b", "\"a\\\\ b\""}));

TEST(WindowsCommandLine, QuotesInterpreterAndPassesCommandAfterC) {
    EXPECT_EQ(windows_command_line("cmd", "C:\\e\\engine.exe -x"), "\"cmd\" /C \"C:\\e\\engine.exe -x\"");
    EXPECT_EQ(windows_command_line("cmd", "engine"), "\"cmd\" /C engine");
}

}  // namespace
