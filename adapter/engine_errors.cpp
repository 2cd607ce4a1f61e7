// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_errors.h"

#include "code_page_1252.h"
#include "fatal_error.h"
#include "utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

// Gathers the beginning of what the engine writes on its standard error and words the report of an
// engine that ended without output. read_all fills kept_ on one thread while kept_text waits on
// another; mutex_ guards kept_ and ended_, and ended_signal_ wakes the waiter once the stream is
// over.
constexpr std::string_view kEngineFailure = "The engine could not be started, or it ended before it wrote anything.";

// The signal is tested first: such a death also carries the code -1, which would otherwise be
// shown as 0xFFFFFFFF.
std::string exit_description(const platform::EngineExit& exit) {
    if (exit.signal != 0) return "killed by signal " + std::to_string(exit.signal);
    if (exit.code >= 0) return std::to_string(exit.code);
    // A Windows crash code, negative as a signed 32-bit number, reads best in hexadecimal.
    char text[16];
    // The mask keeps the low 32 bits: -1073741819 becomes 0xC0000005.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(exit.code & 0xFFFFFFFF));
    return text;
}

// The report's lines as one line of the log.
std::string joined(std::string_view text) {
    std::string line;
    for (char c : text) c == '\n' ? line.append("; ") : line.append(1, c);
    return line;
}

}  // namespace

void EngineErrorOutput::read_all(platform::FileHandle errors) {
    char buffer[4096];
    for (;;) {
        platform::ReadResult read = platform::read_some(errors, buffer, sizeof buffer);
        if (read.bytes == 0) break;
        // Locked only after the read, so a read that blocks can't hold up kept_text beyond its
        // limit.
        std::lock_guard<std::mutex> lock(mutex_);
        // Takes only what still fits: with 4000 bytes kept, a read of 300 adds 96. Once full it
        // adds nothing, but the loop goes on draining the pipe.
        kept_.append(buffer, std::min(read.bytes, kKept - kept_.size()));
    }
    platform::close_handle(errors);
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    ended_signal_.notify_all();
}

std::string EngineErrorOutput::kept_text(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A process the engine started may hold its standard error open after it has gone.
    ended_signal_.wait_for(lock, limit, [this] { return ended_; });
    std::string text = is_valid_utf8(kept_) ? kept_ : code_page_1252_to_utf8(kept_);
    // Carriage returns go first; a final one would hide the line feed before it from the loop
    // below.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// An engine that ends with status 0 is not reported, even if it wrote nothing.
bool engine_failed_silently(const platform::EngineExit& exit, bool wrote_anything) {
    return !wrote_anything && (exit.code != 0 || exit.signal != 0);
}

std::string engine_failure_detail(const std::string& command, const platform::EngineExit& exit,
                                  const std::string& error_output) {
    return "Command: " + command + "\nExit status: " + exit_description(exit) +
           "\nError output: " + (error_output.empty() ? "none" : error_output);
}

void report_engine_failure(const std::string& command, const platform::EngineExit& exit,
                           const std::string& error_output, const LogTarget& log) {
    std::string detail = engine_failure_detail(command, exit, error_output);
    write_log_entry(log, "Error: " + std::string(kEngineFailure) + " " + joined(detail));
    platform::show_error_box(kFatalCaption, fatal_error_text(kEngineFailure, detail));
}
