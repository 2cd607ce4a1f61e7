// SPDX-License-Identifier: GPL-3.0-or-later
// Reads text lines from a pipe or standard input through a fixed buffer.
#pragma once

#include "platform.h"

#include <string>

class LineReader {
public:
    static constexpr std::size_t kBufferSize = 8192;

    explicit LineReader(platform::FileHandle handle) : handle_(handle) {}

    // Stores the next line, without its line feed and the one carriage return
    // before it, in `line`. A last line without a line feed is delivered as it
    // is. Returns false at end of input, on a read error, and for a line that is
    // not valid UTF-8; all three end the direction.
    bool read_line(std::string& line);

    // True when a whole further line is already buffered, so reading it cannot block.
    bool has_buffered_line() const;

private:
    bool refill();

    platform::FileHandle handle_;
    char buffer_[kBufferSize];
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool finished_ = false;
};
