// SPDX-License-Identifier: GPL-3.0-or-later
// A program the tests and the soak tool run as a GUI or a person would: its
// standard input and output on pipes or on a new terminal, its standard error
// on a pipe or in a file. Everything is read as it comes, so that neither side
// blocks the other; every wait has a deadline, so that no run can hang; the
// program is killed when the object goes while it still runs. Linux only: the
// programs may be Windows programs, started through a launcher such as wine.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace test_support {

using Clock = std::chrono::steady_clock;

// Where the program's standard input comes from.
enum class Input {
    pipe,              // a pipe the test writes to
    none,              // no standard input at all
    terminal,          // a new terminal, also its standard output
    session_terminal,  // the same, as the controlling terminal of a session of its own (Ctrl-C interrupts it)
};

struct Launch {
    // The program and its arguments; a first word without a slash is found
    // through PATH. A launcher's words may come first ("wine", "prog.exe").
    std::vector<std::string> command;
    // NAME=value entries, the whole environment; unset: the test's own.
    std::optional<std::vector<std::string>> environment;
    std::string directory;  // working directory; the test's own when empty
    Input input = Input::pipe;
    // With a terminal: start it raw, as Wine's console wants it (a Linux
    // program gets it in its usual line mode).
    bool raw_terminal = false;
    // With a terminal: keep of its output only the text it shows (no control
    // sequences, no CR; a cursor move right counts as blanks, as Wine's console
    // draws them).
    bool shown_text = false;
    // Standard error into this file (made afresh) instead of a pipe.
    std::string error_file;
};

// How a program ended.
struct Exit {
    bool exited = false;  // ended by itself, with `code`
    int code = -1;
    int signal = 0;       // else the signal that ended it
    bool killed = false;  // killed here, at a deadline or when the object went
};

// The first word of a command as it is started: a word without a slash found
// through PATH (std::runtime_error when it is not there).
std::string find_program(const std::string& word);

// The last `count` characters of a program's output, for a failure's message.
inline std::string tail(const std::string& text, size_t count) {
    return text.substr(text.size() > count ? text.size() - count : 0);
}

class ChildProcess {
public:
    // Starts the program; std::runtime_error when it cannot be started.
    explicit ChildProcess(const Launch& launch);
    ~ChildProcess();  // kills the program if it still runs
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Writes all of bytes, reading the program's output meanwhile; false when
    // the program has closed its input or the deadline came first.
    bool write(const std::string& bytes, Clock::time_point deadline);
    void close_input();
    void close_output();  // as a reader that goes away
    void send_signal(int signal);

    // One round of reading: waits until the deadline for output or errors and
    // takes what came; false when nothing came (the deadline, or both closed).
    bool read_some(Clock::time_point deadline);
    // Reads until text appears in the output at or after from; false when the
    // deadline or the end of the output comes first.
    bool wait_for(const std::string& text, std::size_t from, Clock::time_point deadline);
    // Reads until the output and errors have both ended; false at the deadline.
    bool read_to_end(Clock::time_point deadline);
    // Waits until one of the programs has output or has ended its output.
    static void wait_for_output(std::span<ChildProcess* const> children, Clock::time_point deadline);

    // Everything read from standard output (from a terminal, see shown_text);
    // lines taken out of it stay in it.
    const std::string& output() const { return output_; }
    // Where the output not yet taken as lines begins.
    std::size_t taken() const { return taken_; }
    // The next whole line not yet taken, without its line feed; nullopt when
    // none has arrived. take_rest takes an unfinished last line as well.
    std::optional<std::string> take_line();
    std::string take_rest();
    // Reads until text appears after what was taken, and takes everything up
    // to and including it; nullopt, and nothing taken, when the deadline or
    // the end of the output comes first.
    std::optional<std::string> take_through(const std::string& text, Clock::time_point deadline);
    const std::string& errors() const { return errors_; }
    bool output_open() const { return output_fd_ >= 0; }
    bool errors_open() const { return errors_fd_ >= 0; }

    // How it ended, once it has (nullopt while it runs).
    std::optional<Exit> poll_exit();
    // Waits until it ends; kills it at the deadline.
    Exit wait_exit(Clock::time_point deadline);
    // Kills it unless it has ended already; how it ended.
    Exit kill();

private:
    void take(int& fd, std::string& sink);
    void close_fd(int& fd);

    pid_t pid_ = -1;
    std::optional<Exit> exit_;
    int input_fd_ = -1, output_fd_ = -1, errors_fd_ = -1;
    bool shown_text_ = false;
    std::string output_, errors_;
    std::size_t taken_ = 0;
    std::string screen_;  // terminal output not yet taken into the text: an unfinished control sequence
};

}  // namespace test_support
