// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows_command_line.h"

#include <gtest/gtest.h>

namespace {

// cmd drops the first and the last quote after /C and reads the rest itself, so
// the command must arrive there unchanged: quoted paths and arguments included.
TEST(WindowsCommandLine, PassesTheCommandVerbatimInsideOneQuotePair) {
    struct Case {
        const char* command;
        const char* line;
    } cases[] = {
        {"engine.exe", "\"cmd\" /C \"engine.exe\""},
        {"", "\"cmd\" /C \"\""},
        {"C:\\e\\engine.exe -x", "\"cmd\" /C \"C:\\e\\engine.exe -x\""},
        {"\"C:\\Program Files\\e.exe\" \"two  blanks\"", "\"cmd\" /C \"\"C:\\Program Files\\e.exe\" \"two  blanks\"\""},
        {"my dir\\", "\"cmd\" /C \"my dir\\\""},
        {"a\\\"b\tc", "\"cmd\" /C \"a\\\"b\tc\""},
    };
    for (const Case& c : cases) EXPECT_EQ(windows_command_line("cmd", c.command), c.line) << c.command;
}

}  // namespace
