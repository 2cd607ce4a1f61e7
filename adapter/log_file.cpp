// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_file.h"

#include "fatal_error.h"
#include "platform.h"

#include <cstdio>
#include <mutex>

// Builds timestamped entries and appends each to the log file, which is opened and closed again
// under a lock shared by the whole process. A failure to open or write ends the run through
// fatal_error.
std::string format_log_timestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps the remainder within 0 to 999 even for times before
    // the epoch.
    auto whole_seconds = floor<seconds>(time);
    auto milliseconds = duration_cast<std::chrono::milliseconds>(time - whole_seconds).count();
    std::tm parts = platform::local_time(system_clock::to_time_t(whole_seconds));
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(milliseconds));
    return text;
}

void write_log_entry(const LogTarget& log, std::string_view message) {
    if (!log.enabled) return;

    // The three relay threads log independently; the lock keeps every entry whole
    // and the file order the order of writing.
    static std::mutex writing;
    std::lock_guard<std::mutex> lock(writing);

    platform::FileHandle file{};
    int error = 0;
    if (!platform::open_for_appending(log.path, file, error)) {
        fatal_error("Cannot open log file.", platform::os_error_detail(error));
    }
    // The time is taken while the lock is held, so timestamps follow file order as long as the
    // system clock is not set back.
    std::string entry = format_log_timestamp(std::chrono::system_clock::now());
    entry.append(" ").append(message).append("\n");
    error = platform::write_all(file, entry);
    platform::close_handle(file);
    if (error != 0) fatal_error("Could not write to log file.", platform::os_error_detail(error));
}
