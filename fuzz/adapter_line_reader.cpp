// SPDX-License-Identifier: GPL-3.0-or-later
// The adapter's line reader over any byte stream, delivered through a real pipe
// in chunks of any size. The bytes at the front of the input are the stream;
// chunk lengths are taken from its back. The lines read must be exactly the
// lines of the stream: split at line feeds, one CR before a line feed dropped, a
// last unterminated line delivered as it is, a line that is not UTF-8 read as
// code page 1252, and every line delivered as UTF-8.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "code_page_1252.h"
#include "line_reader.h"
#include "utf8.h"

namespace {

constexpr std::size_t kMaxStream = 60000;

struct Expected {
    std::vector<std::string> lines;
    std::vector<bool> converted;  // the line was not UTF-8
};

Expected LinesOf(const std::string& stream) {
    Expected expected;
    std::size_t start = 0;
    while (start < stream.size()) {
        std::size_t end = stream.find('\n', start);
        std::string line = stream.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        const bool valid = is_valid_utf8(line);
        expected.lines.push_back(valid ? line : code_page_1252_to_utf8(line));
        expected.converted.push_back(!valid);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return expected;
}

[[noreturn]] void Fail(const char* what, std::size_t index) {
    std::fprintf(stderr, "line %zu: %s\n", index, what);
    std::abort();
}

void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) Fail("pipe write failed", 0);
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::string> chunks;
    std::string stream;
    // The whole stream fits the pipe, so writing never waits for the reader.
    while (input.remaining_bytes() > 0 && stream.size() < kMaxStream) {
        std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 2 * LineReader::kBufferSize);
        chunks.push_back(input.ConsumeBytesAsString(length));
        stream += chunks.back();
    }
    const Expected expected = LinesOf(stream);

    int ends[2];
    if (pipe(ends) != 0) Fail("no pipe", 0);
    LineReader reader(ends[0]);
    std::size_t next = 0;      // index of the next expected line
    std::size_t consumed = 0;  // stream bytes up to the end of the last line read
    std::size_t written = 0;
    bool ended = false;
    std::string line;
    auto readOne = [&]() {
        bool got = reader.read_line(line);
        if (!got) {
            if (next < expected.lines.size()) Fail("reading ended early", next);
            ended = true;
            return;
        }
        if (next >= expected.lines.size()) Fail("a line too many", next);
        if (line != expected.lines[next]) Fail("line differs", next);
        if (reader.last_line_converted() != expected.converted[next]) Fail("conversion not told", next);
        if (!is_valid_utf8(line)) Fail("a line that is not UTF-8 delivered", next);
        std::size_t newline = stream.find('\n', consumed);
        consumed = newline == std::string::npos ? written : newline + 1;
        ++next;
    };
    for (const std::string& chunk : chunks) {
        WriteAll(ends[1], chunk);
        written += chunk.size();
        // Read only while a whole line is waiting, so the reader never blocks.
        while (!ended && stream.find('\n', consumed) < written) readOne();
        (void)reader.has_buffered_line();
    }
    close(ends[1]);
    while (!ended) readOne();
    close(ends[0]);
    if (next != expected.lines.size()) Fail("lines missing at the end", next);
    return 0;
}
