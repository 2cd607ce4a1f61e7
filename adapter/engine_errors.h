// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's standard error, and the report of an engine that could not be
// started or ended before it wrote anything: the command interpreter says
// there why it could not run the command ("not found"), and nothing else does.
#pragma once

#include "log_file.h"
#include "platform.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

// Reads the engine's standard error to its end and drops it, so an engine
// that writes there never waits, but keeps its beginning for the report.
class EngineErrorOutput {
public:
    static constexpr std::size_t kKept = 4096;

    // Runs on a thread of its own; closes the handle at the end.
    void read_all(platform::FileHandle errors);

    // The text kept, as UTF-8 without carriage returns or a last line feed, once
    // the engine's standard error has ended or `limit` has passed.
    std::string kept_text(std::chrono::milliseconds limit);

private:
    std::mutex mutex_;
    std::condition_variable ended_signal_;
    std::string kept_;
    bool ended_ = false;
};

// True when the engine's ending calls for the report: it failed, or was
// killed, without having written anything.
bool engine_failed_silently(const platform::EngineExit& exit, bool wrote_anything);

// The report's detail: the command, how the engine ended, what it said on its
// standard error.
std::string engine_failure_detail(const std::string& command, const platform::EngineExit& exit,
                                  const std::string& error_output);

// Tells the user, on standard error, in the log and (on Windows) in a message box.
void report_engine_failure(const std::string& command, const platform::EngineExit& exit,
                           const std::string& error_output, const LogTarget& log);
