// SPDX-License-Identifier: GPL-3.0-or-later
// File names, exit statuses, timestamps, UTF-8, the fatal report text and the
// report of an engine that could not be started.
#include "adapter_run.h"
#include "engine_errors.h"
#include "fatal_error.h"
#include "file_paths.h"
#include "log_file.h"
#include "platform.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Only a dot inside the file name and after its first character starts an extension, so
// "/opt/my.dir/engine" and "/opt/.hidden" gain ".toml" while "/opt/a.b.c" loses just "c". A
// trailing dot is reused, not doubled.
TEST(ReplaceExtension, FollowsTheLastDotOfTheFileName) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/opt/chess/enginewrap", "/opt/chess/enginewrap.toml"},
        {"/opt/chess/fast-engine.exe", "/opt/chess/fast-engine.toml"},
        {"/opt/my.dir/engine", "/opt/my.dir/engine.toml"},
        {"/opt/a.b.c", "/opt/a.b.toml"},
        {"/opt/.hidden", "/opt/.hidden.toml"},
        {"/opt/name.", "/opt/name.toml"},
        {"plain", "plain.toml"},
    };
    for (const Case& c : cases) EXPECT_EQ(replace_extension(c.path, "toml"), c.expected) << c.path;
    EXPECT_EQ(file_name("/opt/chess/enginewrap.toml"), "enginewrap.toml");
    EXPECT_EQ(file_name("/"), "");
}

// Codes outside 0 to 255 become 1 and are not cut to their low byte, since 256 would then turn
// into 0 and look like success. 0xC0000005 and -1073741819 are the same 32 bits read as unsigned
// and as signed.
TEST(ExitStatus, KeepsByteCodesAndMapsTheRestToOne) {
    struct Case {
        std::int64_t code;
        int status;
    } cases[] = {{0, 0}, {3, 3}, {255, 255}, {256, 1}, {-1, 1}, {0xC0000005, 1}, {-1073741819, 1}};
    for (const Case& c : cases) EXPECT_EQ(exit_status_for(c.code), c.status) << c.code;
}

TEST(LogTimestamp, HasTwentyThreeCharactersAndTruncatesMilliseconds) {
    using namespace std::chrono;
    std::time_t noon = 1700000000;  // a whole second
    auto base = system_clock::from_time_t(noon);
    // The expected text is built from local time, so the test depends on no particular time zone.
    std::tm parts = platform::local_time(noon);
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%d %H:%M:%S", &parts);

    EXPECT_EQ(format_log_timestamp(base), std::string(expected) + ".000");
    // 999600 microseconds are 999.6 milliseconds; rounding up would give 1000 and spill into the
    // next second.
    EXPECT_EQ(format_log_timestamp(base + microseconds(999600)), std::string(expected) + ".999");
    // Date and time take 19 characters, the dot and three digits 4 more, so 27 milliseconds must
    // be padded to "027".
    EXPECT_EQ(format_log_timestamp(base + milliseconds(27)).size(), 23u);
}

TEST(Utf8, AcceptsOnlyStrictUtf8) {
    EXPECT_TRUE(is_valid_utf8(""));
    EXPECT_TRUE(is_valid_utf8("plain ascii text, long enough for the fast path"));
    EXPECT_TRUE(is_valid_utf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"));
    // In order: two overlong forms of "/", the surrogate U+D800, U+110000 just past the last code
    // point, a byte UTF-8 never uses, a lone continuation byte, two cut sequences and a lead byte
    // too high for Unicode.
    for (const char* bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "\x80",
                            "abc\xC3", "\xE2\x82", "\xF5\x80\x80\x80"}) {
        EXPECT_FALSE(is_valid_utf8(bad)) << testing::PrintToString(bad);
    }
}

TEST(FatalErrorText, IsMessageHyphensDetail) {
    EXPECT_EQ(fatal_error_text("Error starting the engine.", "No child processes (os error 10)"),
              "Error starting the engine.\n---------\nNo child processes (os error 10)");
}

TEST(EngineFailure, ReportedOnlyForAFailureWithoutOutput) {
    EXPECT_TRUE(engine_failed_silently({127, 0, 0}, false));
    EXPECT_TRUE(engine_failed_silently({-1, 11, 0}, false));
    EXPECT_FALSE(engine_failed_silently({0, 0, 0}, false));
    EXPECT_FALSE(engine_failed_silently({127, 0, 0}, true));
}

TEST(EngineFailure, DetailNamesCommandEndingAndErrorOutput) {
    EXPECT_EQ(engine_failure_detail("no-such-engine --uci", {127, 0, 0}, "sh: 1: no-such-engine: not found"),
              "Command: no-such-engine --uci\nExit status: 127\nError output: sh: 1: no-such-engine: not found");
    EXPECT_EQ(engine_failure_detail("engine", {-1, 11, 0}, ""),
              "Command: engine\nExit status: killed by signal 11\nError output: none");
    // A negative code is shown as its unsigned 32-bit value: -1073741819 + 4294967296 = 3221225477
    // = 0xC0000005.
    EXPECT_EQ(engine_failure_detail("engine.exe", {-1073741819, 0, 0}, ""),
              "Command: engine.exe\nExit status: 0xC0000005\nError output: none");
}

TEST(FatalErrorDeath, EndsWithStatusOneAndTheReportOnStandardError) {
    // The call ends its process, so GoogleTest runs it in a child and searches the child's
    // standard error for this text as a regular expression.
    EXPECT_EXIT(fatal_error("Could not send text to write.", "sending on a closed channel"),
                testing::ExitedWithCode(1),
                "Error, quitting!\nCould not send text to write.\n---------\nsending on a closed channel\n");
}

}  // namespace
