// SPDX-License-Identifier: GPL-3.0-or-later
#include "adapter_process.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace adapter_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// An ending as the tests read it: the exit status, or 128 and the signal.
int status_of(const test_support::Exit& exit) {
    return exit.exited ? exit.code : 128 + exit.signal;
}

test_support::Launch launch_of(const fs::path& executable, AdapterProcess::StandardInput standard_input) {
    test_support::Launch launch;
    launch.command = program_under_test::command(executable);
    launch.command.push_back("--ignored-argument");
    if (standard_input == AdapterProcess::StandardInput::terminal) {
        // Linux programs get the terminal in its usual line mode, where Enter
        // (CR) ends a line as LF. Wine's console takes the terminal raw and
        // reads CR as Enter itself; it starts raw, so that a CR typed before
        // Wine takes over is not turned into LF.
        launch.input = test_support::Input::terminal;
        launch.raw_terminal = windows();
    } else if (standard_input == AdapterProcess::StandardInput::none) {
        launch.input = test_support::Input::none;
    }
    return launch;
}

}  // namespace

std::string mock_engine() {
    return program_view(program_under_test::require("tests/enginewrap_mock_engine"));
}

AdapterCopy::AdapterCopy(const std::string& name) {
    fs::path original = program_under_test::require("enginewrap");
    executable_ = folder_.path() / (name + original.extension().string());
    fs::copy_file(original, executable_);
}

fs::path AdapterCopy::config_path() const {
    return fs::path(executable_).replace_extension("toml");
}

fs::path AdapterCopy::log_path() const {
    return fs::path(executable_).replace_extension("log");
}

void AdapterCopy::write_config(const std::string& text) const {
    std::ofstream(config_path(), std::ios::binary) << text;
}

std::string AdapterCopy::read_log() const {
    std::ifstream file(log_path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

AdapterProcess::AdapterProcess(const fs::path& executable, StandardInput standard_input)
    : process_(launch_of(executable, standard_input)) {}

void AdapterProcess::send(const std::string& bytes) {
    process_.write(bytes, Clock::now() + kLimit);
}

void AdapterProcess::close_input() { process_.close_input(); }

void AdapterProcess::close_output() { process_.close_output(); }

std::optional<std::string> AdapterProcess::read_line(std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    for (;;) {
        if (auto line = process_.take_line()) return line;
        if (Clock::now() >= deadline || !process_.output_open() || !process_.read_some(deadline)) return std::nullopt;
    }
}

bool AdapterProcess::wait_for_text(const std::string& text, std::chrono::milliseconds limit) {
    return process_.wait_for(text, process_.taken(), Clock::now() + limit);
}

std::string AdapterProcess::read_until(const std::string& wanted, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    std::string lines;
    while (auto line = read_line(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()))) {
        lines += *line + "\n";
        if (*line == wanted) break;
    }
    return lines;
}

Outcome AdapterProcess::finish(std::chrono::milliseconds limit, Input input) {
    using namespace std::chrono_literals;
    if (input == Input::close) close_input();
    auto deadline = Clock::now() + limit;
    Outcome outcome;
    bool ended = false;
    // Once the adapter has ended, its output is all in the pipes: what is there
    // is read, but a process that inherited the pipes is not waited for (Wine
    // without a display starts a desktop process for a message box, which keeps
    // standard error open for half a minute).
    while (Clock::now() < deadline && (process_.output_open() || process_.errors_open())) {
        if (!ended) {
            if (auto exit = process_.poll_exit()) {
                ended = true;
                outcome.status = status_of(*exit);
            }
        }
        bool got = process_.read_some(ended ? Clock::now() : std::min(deadline, Clock::now() + 20ms));
        if (ended && !got) break;
    }
    if (!ended) {
        // The pipes closed, so the adapter is ending, unless the time is up.
        test_support::Exit exit = process_.wait_exit(deadline);
        outcome.status = exit.killed ? -1 : status_of(exit);
    }
    outcome.out = process_.take_rest();
    outcome.err = process_.errors();
    return outcome;
}

Outcome run_adapter(const AdapterCopy& adapter, const std::string& input, std::chrono::milliseconds limit) {
    AdapterProcess process(adapter.executable());
    process.send(input);
    return process.finish(limit);
}

std::string toml_string(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted.push_back('\\');
        quoted.push_back(c);
    }
    return quoted + "\"";
}

std::string command_config(const std::string& command) {
    return "[general]\ncommand = " + toml_string(command) + "\n";
}

testing::AssertionResult is_fatal_report(const std::string& err, const std::string& message,
                                         const std::string& detail) {
    std::string expected = "Error, quitting!\n" + message + "\n---------\n" + detail + "\n";
    if (err == expected) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "standard error\n" << err << "\nis not the report\n" << expected;
}

testing::AssertionResult is_fatal_report(const std::string& err, const std::string& message, const OsError& error) {
    if (!windows()) {
        return is_fatal_report(err, message,
                               std::string(error.posix_text) + " (os error " + std::to_string(error.posix_code) + ")");
    }
    std::string head = "Error, quitting!\n" + message + "\n---------\n";
    std::string tail = " (os error " + std::to_string(error.windows_code) + ")\n";
    bool shaped = err.size() > head.size() + tail.size() && err.compare(0, head.size(), head) == 0 &&
                  err.compare(err.size() - tail.size(), tail.size(), tail) == 0;
    // The system's text sits between them, on one line and not empty.
    std::string text = shaped ? err.substr(head.size(), err.size() - head.size() - tail.size()) : "";
    if (shaped && text.find_first_of("\r\n") == std::string::npos && text.back() != ' ') {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "standard error\n" << err << "\nis not the report\n"
                                       << head << "<system text>" << tail;
}

}  // namespace adapter_test
