// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows platform layer, run under Wine by make test-windows.
#include "platform.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace {

// The text of `code` as the layer gives it: "<system text> (os error N)".
void expect_os_detail(const std::string& detail, int code) {
    std::string tail = " (os error " + std::to_string(code) + ")";
    // Guards the subtractions below, which are unsigned and would wrap if the detail were shorter
    // than the tail. Being strictly greater, it also demands some system text before the tail.
    ASSERT_GT(detail.size(), tail.size()) << detail;
    EXPECT_EQ(detail.substr(detail.size() - tail.size()), tail) << detail;
    std::string text = detail.substr(0, detail.size() - tail.size());
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << detail;  // the trailing line break is dropped
}

// The system's wording can depend on its language, so for real codes the helper checks the form
// and the number. The fallback text is compared in full; 536875572 is 0x20001234 in decimal.
TEST(WindowsPlatform, OsErrorDetailIsTheSystemTextAndTheCode) {
    expect_os_detail(platform::os_error_detail(ERROR_FILE_NOT_FOUND), 2);
    expect_os_detail(platform::os_error_detail(ERROR_ACCESS_DENIED), 5);
    // A code the system has no text for.
    EXPECT_EQ(platform::os_error_detail(0x20001234), "Unknown error (os error 536875572)");
}

TEST(WindowsPlatform, PipeEndsAreEndOfInputAndAFailedWrite) {
    HANDLE read_end = nullptr, write_end = nullptr;
    ASSERT_TRUE(::CreatePipe(&read_end, &write_end, nullptr, 0));
    EXPECT_EQ(platform::write_all(write_end, "ab"), 0);
    platform::close_handle(write_end);
    char buffer[8];
    // The two bytes are still delivered although the writer has already closed, and the call
    // returns with them instead of waiting to fill the buffer of eight.
    platform::ReadResult read = platform::read_some(read_end, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, read.bytes), "ab");
    read = platform::read_some(read_end, buffer, sizeof buffer);
    EXPECT_EQ(read.bytes, 0u);
    EXPECT_EQ(read.error, 0);  // the writer has gone: end of input, not an error
    platform::close_handle(read_end);

    ASSERT_TRUE(::CreatePipe(&read_end, &write_end, nullptr, 0));
    platform::close_handle(read_end);
    // With the read end closed there is nobody to take the data, and write_all() reports that
    // through a nonzero result.
    EXPECT_NE(platform::write_all(write_end, "line\n"), 0);
    platform::close_handle(write_end);
}

// As the log file is used: opened for each entry, by several threads at once,
// and deletable meanwhile.
TEST(WindowsPlatform, AppendingSharesTheFileAndAppendsAtTheEnd) {
    char folder[MAX_PATH];
    ASSERT_GT(::GetTempPathA(MAX_PATH, folder), 0u);
    std::string path = std::string(folder) + "enginewrap-platform-test.log";
    ::DeleteFileA(path.c_str());
    platform::FileHandle first{}, second{};
    int error = 0;
    ASSERT_TRUE(platform::open_for_appending(path, first, error)) << error;
    ASSERT_TRUE(platform::open_for_appending(path, second, error)) << error;
    EXPECT_EQ(platform::write_all(first, "one\n"), 0);
    EXPECT_EQ(platform::write_all(second, "two\n"), 0);
    // The first handle's own last write ended at offset 4, but "two" now reaches to offset 8. The
    // line must land there, which shows that each write goes to the current end of the file and
    // not to a position kept by the handle.
    EXPECT_EQ(platform::write_all(first, "three\n"), 0);
    platform::close_handle(second);

    platform::FileHandle reader{};
    // Opening for reading succeeds while `first` is still open for appending, so the two kinds of
    // access have to share the file.
    ASSERT_TRUE(platform::open_for_reading(path, reader, error)) << error;
    char buffer[64];
    platform::ReadResult read = platform::read_some(reader, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, read.bytes), "one\ntwo\nthree\n");
    platform::close_handle(reader);

    // Windows allows this only if the open handle was created with delete sharing. The name may
    // linger until the last handle is closed, so `first` is closed before the check that the file
    // is gone.
    EXPECT_TRUE(::DeleteFileA(path.c_str())) << ::GetLastError();  // while `first` is still open
    platform::close_handle(first);
    EXPECT_FALSE(platform::open_for_reading(path, reader, error));
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
}

TEST(WindowsPlatform, ExecutablePathIsTheRunningProgram) {
    // Starts at -1 so that the 0 expected below must have been set by the call.
    int error = -1;
    std::string path = platform::executable_path(error);
    EXPECT_EQ(error, 0);
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
    EXPECT_EQ(path.substr(path.size() - 4), ".exe") << path;
    platform::FileHandle self{};
    EXPECT_TRUE(platform::open_for_reading(path, self, error)) << path;
    platform::close_handle(self);
}

// Minutes since the year 0, enough to order two readings of the clock.
long long minutes(int year, int month, int day, int hour, int minute) {
    // The factors 13 and 32 exceed the highest month and day, so a later time gives a larger
    // number although the differences are not real minutes. Leaving out the year, January 31 23:59
    // gives 92159 and February 1 00:00 gives 93600.
    return (((static_cast<long long>(year) * 13 + month) * 32 + day) * 24 + hour) * 60 + minute;
}

TEST(WindowsPlatform, LocalTimeIsTheSystemsLocalTime) {
    SYSTEMTIME before{}, after{};
    ::GetLocalTime(&before);
    std::tm parts = platform::local_time(std::time(nullptr));
    ::GetLocalTime(&after);
    // std::tm counts years from 1900 and months from 0, while SYSTEMTIME holds the full year and
    // months from 1. Comparing against a reading on either side allows for the minute changing
    // during the test.
    long long local = minutes(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min);
    EXPECT_LE(minutes(before.wYear, before.wMonth, before.wDay, before.wHour, before.wMinute), local);
    EXPECT_LE(local, minutes(after.wYear, after.wMonth, after.wDay, after.wHour, after.wMinute));
}

TEST(WindowsPlatform, MissingStandardInputReadsAsEmpty) {
    HANDLE saved = ::GetStdHandle(STD_INPUT_HANDLE);
    ::SetStdHandle(STD_INPUT_HANDLE, nullptr);
    // Called after the handle has been cleared, since a process without standard input is the
    // state it has to deal with here. The read that follows must then report the end of input and
    // no error.
    platform::prepare_process();
    char buffer[8];
    platform::ReadResult read = platform::read_some(platform::standard_input(), buffer, sizeof buffer);
    EXPECT_EQ(read.bytes, 0u);
    EXPECT_EQ(read.error, 0);
    // Closes the handle the test has just read from, then the saved one is put back so that later
    // tests in this process find their standard input unchanged.
    platform::close_handle(platform::standard_input());
    ::SetStdHandle(STD_INPUT_HANDLE, saved);
}

}  // namespace
