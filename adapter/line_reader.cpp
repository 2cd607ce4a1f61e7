// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_reader.h"

#include "code_page_1252.h"
#include "utf8.h"

#include <cstring>

// Cuts the bytes of a handle into lines, reading more only when the buffer is used up. Unread
// bytes lie in buffer_ from start_ up to end_; read_line consumes them, calls refill when the two
// meet and leaves the encoding to finish_line. A read of zero bytes sets finished_, after which
// the handle is not read again.
bool LineReader::refill() {
    if (finished_) return false;
    platform::ReadResult read = platform::read_some(handle_, buffer_, kBufferSize);
    start_ = 0;
    end_ = read.bytes;
    if (read.bytes == 0) finished_ = true;
    return read.bytes > 0;
}

bool LineReader::has_buffered_line() const {
    return std::memchr(buffer_ + start_, '\n', end_ - start_) != nullptr;
}

bool LineReader::finish_line(std::string& line) {
    converted_ = !is_valid_utf8(line);
    if (converted_) line = code_page_1252_to_utf8(line);
    return true;
}

bool LineReader::read_line(std::string& line) {
    line.clear();
    bool any_bytes = false;
    for (;;) {
        if (start_ == end_ && !refill()) {
            // End of input: a pending partial line is still a line.
            return any_bytes && finish_line(line);
        }
        any_bytes = true;
        const char* chunk = buffer_ + start_;
        std::size_t available = end_ - start_;
        const void* newline = std::memchr(chunk, '\n', available);
        if (newline == nullptr) {
            // No line feed yet: a line longer than the buffer is put together over several
            // refills.
            line.append(chunk, available);
            start_ = end_;
            continue;
        }
        std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - chunk);
        line.append(chunk, length);
        start_ += length + 1;
        // Looks at the assembled line, not the chunk, since the carriage return may have come with
        // the previous refill.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return finish_line(line);
    }
}
