// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_reader.h"

#include <gtest/gtest.h>

#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Feeds `bytes` through a pipe and collects the lines the reader delivers.
std::vector<std::string> read_all_lines(const std::string& bytes) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    // Writing needs its own thread: a pipe holds a limited amount, so a long input would block
    // here before the reader starts. Closing the write end is what lets the read loop finish.
    std::thread feeder([&] {
        std::string_view rest = bytes;
        while (!rest.empty()) {
            // A write may take only part of the data, so the loop goes on with the remainder.
            ssize_t written = ::write(ends[1], rest.data(), rest.size());
            if (written <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
        ::close(ends[1]);
    });
    LineReader reader(ends[0]);
    std::vector<std::string> lines;
    std::string line;
    while (reader.read_line(line)) lines.push_back(line);
    // Joined before `ends` and `bytes`, which the thread uses by reference, go out of reach.
    feeder.join();
    ::close(ends[0]);
    return lines;
}

struct ReaderCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

class LineReaderCases : public testing::TestWithParam<ReaderCase> {};

TEST_P(LineReaderCases, SplitsAsExpected) {
    EXPECT_EQ(read_all_lines(GetParam().input), GetParam().lines);
}

// Only the one CR directly before an LF belongs to the terminator: "a\r\r\n" gives "a\r".
INSTANTIATE_TEST_SUITE_P(
    Terminators, LineReaderCases,
    testing::Values(ReaderCase{"plain", "a\nb\n", {"a", "b"}},
                    ReaderCase{"crlf", "a\r\nb\r\n", {"a", "b"}},
                    ReaderCase{"two_cr", "a\r\r\n", {"a\r"}},
                    ReaderCase{"lone_cr_kept", "a\rb\n", {"a\rb"}},
                    ReaderCase{"last_line_without_lf", "a\nb", {"a", "b"}},
                    ReaderCase{"cr_at_end_of_input_stays", "a\r", {"a\r"}},
                    ReaderCase{"empty_lines", "\n\r\n\n", {"", "", ""}},
                    ReaderCase{"nothing", "", {}},
                    ReaderCase{"not_utf8_read_as_code_page_1252", "ok\n\xC3\x28\nJ\xF6rg\r\nnext\n",
                               {"ok", "\xC3\x83(", "J\xC3\xB6rg", "next"}},
                    ReaderCase{"last_line_not_utf8", "\xFF\xFE", {"\xC3\xBF\xC3\xBE"}},
                    ReaderCase{"utf8_kept", "\xC3\xA9t\xC3\xA9\n", {"\xC3\xA9t\xC3\xA9"}}),
    [](const testing::TestParamInfo<ReaderCase>& case_info) { return case_info.param.name; });

TEST(LineReader, LinesCrossingBufferBoundaries) {
    // A CR LF split across reads, a multi-byte character split across reads, and
    // a line many buffers long.
    std::string first(LineReader::kBufferSize - 1, 'x');
    // With N for kBufferSize, the first line's CR is at offset N-1 and its LF at N. This line
    // starts at N+1, so its \xC3 falls at 2N-1 and its \xA9 at 2N, across the next boundary.
    std::string second = std::string(LineReader::kBufferSize - 2, 'y') + "\xC3\xA9";
    std::string long_line(5 * LineReader::kBufferSize + 17, 'z');
    auto lines = read_all_lines(first + "\r\n" + second + "\n" + long_line + "\n");
    // Stops the test here on a wrong count, since the indexing below needs three lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[1], second);
    EXPECT_EQ(lines[2], long_line);
}

TEST(LineReader, TellsWhichLinesWereConverted) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string bytes = "a\n\xE9\n\xC3\xA9\n";
    // Seven bytes fit in an empty pipe, so no feeder thread is needed.
    ASSERT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(ends[1]);
    LineReader reader(ends[0]);
    std::string line;
    std::vector<bool> converted;
    while (reader.read_line(line)) converted.push_back(reader.last_line_converted());
    ::close(ends[0]);
    // The last false shows that the flag is set anew for each line. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ(converted, (std::vector<bool>{false, true, false}));
}

TEST(LineReader, ReadErrorEndsQuietly) {
    LineReader reader(-1);  // not a descriptor: the read fails
    std::string line;
    // A failed read looks like end of input to the caller.
    EXPECT_FALSE(reader.read_line(line));
}

}  // namespace
