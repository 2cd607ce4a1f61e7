// SPDX-License-Identifier: GPL-3.0-or-later
// The optional log of the dialogue, beside the executable.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

struct LogTarget {
    bool enabled = false;  // only `logging = true` in the configuration switches it on
    std::string path;
};

// "YYYY-MM-DD hh:mm:ss.mmm" in local time, milliseconds truncated.
std::string format_log_timestamp(std::chrono::system_clock::time_point time);

// Appends "<timestamp> <message>\n" as one piece, opening and closing the file
// for this entry alone. Does nothing at all when logging is off. Failures are
// fatal errors. Callable from any thread.
void write_log_entry(const LogTarget& log, std::string_view message);
