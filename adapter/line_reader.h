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
    // is. A line that is not valid UTF-8 is read as code page 1252 and stored as
    // UTF-8 (last_line_converted() tells). Returns false at end of input and on
    // a read error; both end the direction.
    bool read_line(std::string& line);

    // True when the line just read was not UTF-8 and was converted.
    bool last_line_converted() const { return converted_; }

    // True when a whole further line is already buffered, so reading it cannot block.
    bool has_buffered_line() const;

private:
    bool refill();
    // Makes a line that is not UTF-8 UTF-8; true.
    bool finish_line(std::string& line);

    platform::FileHandle handle_;
    char buffer_[kBufferSize];
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool finished_ = false;
    bool converted_ = false;
};
