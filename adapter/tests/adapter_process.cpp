// SPDX-License-Identifier: GPL-3.0-or-later
#include "adapter_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace adapter_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

// Reads what is available from `fd` into `sink`; closes it and sets it to -1 at end.
void drain(int& fd, std::string& sink) {
    char buffer[65536];
    ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count > 0) {
        sink.append(buffer, static_cast<std::size_t>(count));
    } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

std::string mock_engine() {
    return program_view(program_under_test::require("tests/enginewrap_mock_engine"));
}

AdapterCopy::AdapterCopy(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / "enginewrap-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    fs::path original = program_under_test::require("enginewrap");
    executable_ = folder_ / (name + original.extension().string());
    fs::copy_file(original, executable_);
}

AdapterCopy::~AdapterCopy() {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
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

// A new terminal: its controlling side for the test, and the name of the side
// the adapter opens as its standard input and output. Linux programs get it in
// its usual line mode, where Enter (CR) ends a line as LF. Wine's console takes
// the terminal raw and reads CR as Enter itself; it starts raw, so that a CR
// typed before Wine takes over is not turned into LF.
int open_terminal(std::string& name) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) throw std::runtime_error("no terminal");
    name = ::ptsname(master);
    if (windows()) {
        int terminal = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios mode{};
        if (terminal < 0 || ::tcgetattr(terminal, &mode) != 0) throw std::runtime_error("no terminal");
        ::cfmakeraw(&mode);
        ::tcsetattr(terminal, TCSANOW, &mode);
        ::close(terminal);
    }
    return master;
}

AdapterProcess::AdapterProcess(const fs::path& executable, StandardInput standard_input) {
    std::signal(SIGPIPE, SIG_IGN);  // a vanished adapter shows up as a failed write
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2];
    if (::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string terminal;
    if (standard_input == StandardInput::terminal) {
        input_ = open_terminal(terminal);
        output_ = ::fcntl(input_, F_DUPFD_CLOEXEC, 0);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, terminal.c_str(), O_RDWR | O_NOCTTY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDIN_FILENO, STDOUT_FILENO);
    } else {
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        if (standard_input == StandardInput::pipe) {
            posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        } else {
            posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
        }
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        input_ = in[1];
        output_ = out[0];
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<std::string> words = program_under_test::command(executable);
    words.push_back("--ignored-argument");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    int failure = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    for (int fd : {in[0], out[1], err[1]}) {
        if (fd >= 0) ::close(fd);
    }
    error_ = err[0];
    if (failure != 0) throw std::runtime_error("posix_spawn failed");
    ::fcntl(input_, F_SETFL, O_NONBLOCK);
}

AdapterProcess::~AdapterProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {input_, output_, error_}) {
        if (fd >= 0) ::close(fd);
    }
}

void AdapterProcess::send(const std::string& bytes) {
    // Writes while draining the output, so a large input cannot deadlock the pipes.
    std::size_t written = 0;
    auto deadline = Clock::now() + kLimit;
    while (written < bytes.size() && input_ >= 0 && Clock::now() < deadline) {
        pollfd fds[3] = {{input_, POLLOUT, 0}, {output_, POLLIN, 0}, {error_, POLLIN, 0}};
        ::poll(fds, 3, remaining_ms(deadline));
        if (fds[0].revents & (POLLERR | POLLHUP)) return;  // the adapter has gone
        if (fds[0].revents & POLLOUT) {
            ssize_t count = ::write(input_, bytes.data() + written, bytes.size() - written);
            if (count > 0) written += static_cast<std::size_t>(count);
            if (count < 0 && errno != EAGAIN && errno != EINTR) return;
        }
        if (output_ >= 0 && (fds[1].revents & (POLLIN | POLLHUP))) drain(output_, pending_);
        if (error_ >= 0 && (fds[2].revents & (POLLIN | POLLHUP))) drain(error_, errors_);
    }
}

void AdapterProcess::close_input() {
    if (input_ >= 0) ::close(input_);
    input_ = -1;
}

bool AdapterProcess::fill_output(Clock::time_point deadline) {
    if (output_ < 0) return false;
    pollfd fds[2] = {{output_, POLLIN, 0}, {error_, POLLIN, 0}};
    int nfds = error_ >= 0 ? 2 : 1;
    if (::poll(fds, static_cast<nfds_t>(nfds), remaining_ms(deadline)) <= 0) return false;
    if (fds[0].revents & (POLLIN | POLLHUP)) drain(output_, pending_);
    if (nfds == 2 && (fds[1].revents & (POLLIN | POLLHUP))) drain(error_, errors_);
    return true;
}

std::optional<std::string> AdapterProcess::read_line(std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    for (;;) {
        std::size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        if (Clock::now() >= deadline || !fill_output(deadline)) return std::nullopt;
    }
}

bool AdapterProcess::wait_for_text(const std::string& text, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    while (pending_.find(text) == std::string::npos) {
        if (Clock::now() >= deadline || !fill_output(deadline)) return false;
    }
    return true;
}

std::string AdapterProcess::read_until(const std::string& wanted, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    std::string lines;
    while (auto line = read_line(std::chrono::milliseconds(remaining_ms(deadline)))) {
        lines += *line + "\n";
        if (*line == wanted) break;
    }
    return lines;
}

void AdapterProcess::close_output() {
    if (output_ >= 0) ::close(output_);
    output_ = -1;
}

// Reads whatever arrives on standard output and error until `deadline`; false
// when nothing did.
bool AdapterProcess::drain_until(Clock::time_point deadline) {
    std::vector<pollfd> fds;
    if (output_ >= 0) fds.push_back({output_, POLLIN, 0});
    if (error_ >= 0) fds.push_back({error_, POLLIN, 0});
    if (fds.empty() || ::poll(fds.data(), fds.size(), remaining_ms(deadline)) <= 0) return false;
    for (const pollfd& ready : fds) {
        if (!(ready.revents & (POLLIN | POLLHUP))) continue;
        if (ready.fd == output_) drain(output_, pending_);
        else drain(error_, errors_);
    }
    return true;
}

Outcome AdapterProcess::finish(std::chrono::milliseconds limit, Input input) {
    if (input == Input::close) close_input();
    auto deadline = Clock::now() + limit;
    Outcome outcome;
    bool ended = false;
    // Once the adapter has ended, its output is all in the pipes: what is there
    // is read, but a process that inherited the pipes is not waited for (Wine
    // without a display starts a desktop process for a message box, which keeps
    // standard error open for half a minute).
    while (Clock::now() < deadline && (output_ >= 0 || error_ >= 0)) {
        if (!ended) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended = true;
                outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        bool got = drain_until(ended ? Clock::now() : std::min(deadline, Clock::now() + 20ms));
        if (ended && !got) break;
    }
    if (!ended) {
        int status = 0;
        // The pipes closed, so the adapter is ending, unless the time is up.
        while (::waitpid(pid_, &status, WNOHANG) != pid_) {
            if (Clock::now() >= deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(5ms);
        }
        if (status != -1) outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    pid_ = -1;
    outcome.out = std::move(pending_);
    outcome.err = std::move(errors_);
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
