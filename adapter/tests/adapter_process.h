// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a copy of the adapter binary with a configuration beside it, as a GUI would.
// The adapter and the mock engine are the programs under test of
// test_support/program_under_test.h: those of this build, or the Windows build's
// under Wine. Configurations then name files and programs as the adapter sees
// them (program_view), and commands are run by that platform's interpreter
// (sh or cmd); tests use commands both understand, or the mock engine's acts.
#pragma once

#include "child_process.h"
#include "program_under_test.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace adapter_test {

using namespace std::chrono_literals;
using program_under_test::program_view;
using program_under_test::windows;

// The mock engine (mock_engine.cpp) as a configuration's command names it.
std::string mock_engine();

// A fresh folder holding a copy of the adapter under a name of the test's choice
// (a Windows adapter keeps its ".exe").
class AdapterCopy {
public:
    explicit AdapterCopy(const std::string& name = "enginewrap");

    const std::filesystem::path& folder() const { return folder_.path(); }
    const std::filesystem::path& executable() const { return executable_; }
    std::filesystem::path config_path() const;
    std::filesystem::path log_path() const;
    // The configuration's path as the adapter reports it.
    std::string config_path_seen() const { return program_view(config_path()); }

    void write_config(const std::string& text) const;
    std::string read_log() const;

private:
    test_support::TempFolder folder_{"enginewrap-test"};  // also emptied when a test left it read-only
    std::filesystem::path executable_;
};

// How long a test waits for the adapter before it takes it for hung. Generous:
// only a hang should reach it, also under Wine on a busy machine.
constexpr std::chrono::milliseconds kLimit = 60s;

struct Outcome {
    std::string out;
    std::string err;
    int status = -1;  // the exit status; -1 when killed after the time limit
};

// A running adapter process with pipes on its three standard streams; or with
// no standard input at all; or with a terminal as its standard input and output,
// as a person at a console (Wine makes a terminal a Windows console).
class AdapterProcess {
public:
    enum class StandardInput { pipe, none, terminal };

    explicit AdapterProcess(const std::filesystem::path& executable, StandardInput input = StandardInput::pipe);

    void send(const std::string& bytes);
    void close_input();
    void close_output();  // as a GUI that stops reading

    // The next line of standard output, without its line feed; nullopt at end
    // of output or when `limit` passes first.
    std::optional<std::string> read_line(std::chrono::milliseconds limit = kLimit);

    // Reads until the output holds `text` anywhere (a terminal's output also
    // holds the echo of the input and control sequences); false when `limit` passes first.
    bool wait_for_text(const std::string& text, std::chrono::milliseconds limit = kLimit);

    // Reads until the line `wanted` arrives; returns every line up to and including it.
    std::string read_until(const std::string& wanted, std::chrono::milliseconds limit = kLimit);

    enum class Input { close, keep_open };

    // Closes standard input (unless asked to keep it open), collects the rest of
    // the output and the exit status; kills the process when `limit` passes first.
    Outcome finish(std::chrono::milliseconds limit = kLimit, Input input = Input::close);

private:
    test_support::ChildProcess process_;  // its output not yet taken as lines is the test's to read
};

// Runs the adapter with all of `input` on its standard input, then end of input.
Outcome run_adapter(const AdapterCopy& adapter, const std::string& input, std::chrono::milliseconds limit = kLimit);

// Text in TOML basic-string form, quotes included.
std::string toml_string(const std::string& text);

// A configuration with only the engine command.
std::string command_config(const std::string& command);

// An OS error as the adapter reports it, "<system text> (os error N)": the code
// differs between the platforms, and the Windows text is the system's own
// (Wine's differs from Windows'), so only the Linux text is given.
struct OsError {
    int posix_code;
    const char* posix_text;
    int windows_code;
};

// Standard error of an adapter that ended through a fatal error: the caption,
// the message, the line of hyphens and the detail.
testing::AssertionResult is_fatal_report(const std::string& err, const std::string& message,
                                         const std::string& detail);
testing::AssertionResult is_fatal_report(const std::string& err, const std::string& message, const OsError& error);

}  // namespace adapter_test
