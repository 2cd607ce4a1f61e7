// SPDX-License-Identifier: GPL-3.0-or-later
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

// Starts a program with its streams on pipes or on a new terminal, feeds it input and collects
// what it prints. The constructor forks and returns once the program is running, or throws the
// reason it is not. Whatever arrives passes through take into output_ and errors_, and the take_
// methods hand out output_ piece by piece from the mark taken_. poll_exit and kill reap the
// process and keep the result in exit_, which also stops later signals to a process number that is
// no longer ours.
extern char** environ;

namespace test_support {
namespace {

// Milliseconds to the deadline for poll, rounded up so that a wait never ends early.
int milliseconds_until(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    // Zero makes poll look once without waiting, so data already there is still seen after the
    // deadline.
    if (left <= Clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // Capped at a day, since poll takes an int: 30 days would be 2,592,000,000 ms, more than an
    // int holds. The loops around the waits check the clock themselves.
    return ms > 24 * 3600 * 1000 ? 24 * 3600 * 1000 : static_cast<int>(ms);
}

// The text a terminal shows for what it was sent, appended to text; an
// unfinished control sequence at the end stays in sent for the next call.
// Cursor moves to the right stand for blanks (Wine's console draws a blank so),
// other control sequences show nothing, and CR is left out.
void shown_text(std::string& sent, std::string& text) {
    std::size_t i = 0;
    while (i < sent.size()) {
        const char c = sent[i];
        if (c == '\r') {
            i++;
        } else if (c != '\x1b') {
            text += c;
            i++;
        } else if (i + 1 >= sent.size()) {
            break;
        } else if (sent[i + 1] == '[') {  // CSI: parameters, then a final letter
            std::size_t end = i + 2;
            while (end < sent.size() && (sent[end] < 0x40 || sent[end] > 0x7e)) end++;
            if (end == sent.size()) break;
            // atoi stops at the final letter: ESC [ 5 C gives five blanks, and ESC [ C, whose
            // missing number reads as 0, gives one.
            if (sent[end] == 'C') text.append(static_cast<std::size_t>(std::max(1, std::atoi(sent.c_str() + i + 2))), ' ');
            i = end + 1;
        } else if (sent[i + 1] == ']') {  // OSC: up to BEL
            const std::size_t end = sent.find('\a', i);
            if (end == std::string::npos) break;
            i = end + 1;
        } else {
            i += 2;
        }
    }
    // Only what was dealt with goes. Of "ab" ESC "[3" the text gets "ab" and ESC "[3" stays; when
    // "C" arrives next, the sequence is whole and gives three blanks.
    sent.erase(0, i);
}

Exit exit_of(int status) {
    Exit exit;
    exit.exited = WIFEXITED(status);
    // Code and signal exclude each other: a program ended by SIGKILL has code -1 and signal 9, one
    // that returned 3 has code 3 and signal 0.
    exit.code = exit.exited ? WEXITSTATUS(status) : -1;
    exit.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return exit;
}

// A new terminal: the test's side of it, and the program's side, opened here
// so that the terminal never looks closed before the program has it.
int open_terminal(int& program_side, bool raw) {
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test itself.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0) throw std::runtime_error("no terminal");
    program_side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios mode{};
    if (program_side < 0 || ::tcgetattr(program_side, &mode) != 0) throw std::runtime_error("no terminal");
    if (raw) {
        ::cfmakeraw(&mode);
        ::tcsetattr(program_side, TCSANOW, &mode);
    }
    return terminal;
}

// The pointers lead into the strings of texts, which must stay alive and unchanged until execve
// has read them. The closing null ends the list, as execve requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// In the new process, before exec: fd becomes the standard stream target.
// Only calls that are safe after fork.
void place(int fd, int target) {
    // dup2 onto the same number does nothing and would leave close-on-exec set, so the stream
    // would vanish at exec. A real copy by dup2 comes without that flag.
    if (fd == target) {
        ::fcntl(fd, F_SETFD, 0);  // keep it across exec
    } else {
        ::dup2(fd, target);
    }
}

// In the new process: tells the parent why the program did not start, and ends.
[[noreturn]] void fail_start(int report, int stage) {
    // errno is taken before write can change it. The process then leaves by _exit, so that buffers
    // and exit handlers copied from the test do not run a second time.
    const int detail[2] = {stage, errno};
    [[maybe_unused]] ssize_t ignored = ::write(report, detail, sizeof detail);
    ::_exit(127);
}

enum Stage { entering_directory = 1, starting_program = 2 };

}  // namespace

std::string find_program(const std::string& word) {
    // A word with a slash is not looked up; a relative one is resolved by execve, after the child
    // has changed its directory.
    if (word.find('/') != std::string::npos) return word;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path == nullptr ? "" : path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry in PATH, as between the colons of "/usr/bin::/bin", means the current
        // directory.
        const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / word;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    throw std::runtime_error("program " + word + " not found in PATH");
}

ChildProcess::ChildProcess(const Launch& launch) : shown_text_(launch.shown_text) {
    if (launch.command.empty()) throw std::runtime_error("no command to start");
    ::signal(SIGPIPE, SIG_IGN);  // a program that has gone shows up as a failed write, not as a signal here

    // All strings and pointer lists are made before the fork, because allocating memory in the
    // child could hang on a lock held by another thread.
    std::vector<std::string> argv = launch.command;
    argv[0] = find_program(argv[0]);
    std::vector<std::string> envp = launch.environment.value_or(std::vector<std::string>{});
    std::vector<char*> argv_pointers = pointers(argv), envp_pointers = pointers(envp);
    // A given environment replaces the inherited one entirely, even when it is an empty list.
    char** environment = launch.environment ? envp_pointers.data() : environ;

    // The program's ends of its streams, and this side's; every descriptor is
    // closed on exec, so that no other program the test starts holds them.
    int program_in = -1, program_out = -1, program_err = -1;
    const bool terminal = launch.input == Input::terminal || launch.input == Input::session_terminal;
    auto make_pipe = [](int& read_end, int& write_end) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        read_end = ends[0];
        write_end = ends[1];
    };
    if (terminal) {
        input_fd_ = open_terminal(program_in, launch.raw_terminal);
        // A second descriptor for the same terminal lets input and output be closed separately;
        // the terminal hangs up only when both are gone.
        output_fd_ = ::fcntl(input_fd_, F_DUPFD_CLOEXEC, 0);
        program_out = program_in;
    } else {
        // For any other kind of input program_in stays -1, and the child closes its standard
        // input.
        if (launch.input == Input::pipe) make_pipe(program_in, input_fd_);
        make_pipe(output_fd_, program_out);
    }
    if (launch.error_file.empty()) {
        make_pipe(errors_fd_, program_err);
    } else {
        program_err = ::open(launch.error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (program_err < 0) throw std::runtime_error("cannot write " + launch.error_file);
    }
    // The pipe that reports a failed start. A successful execve closes the child's end, so the
    // parent reads end of file; a failure sends the stage and errno.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

    pid_ = ::fork();
    if (pid_ == 0) {
        if (launch.input == Input::session_terminal) {
            ::setsid();
            ::ioctl(program_in, TIOCSCTTY, 0);
        }
        if (program_in >= 0) {
            place(program_in, STDIN_FILENO);
        } else {
            ::close(STDIN_FILENO);
        }
        place(program_out, STDOUT_FILENO);
        place(program_err, STDERR_FILENO);
        ::signal(SIGPIPE, SIG_DFL);  // the program's own disposition, not the test's
        if (!launch.directory.empty() && ::chdir(launch.directory.c_str()) != 0) fail_start(report[1], entering_directory);
        ::execve(argv_pointers[0], argv_pointers.data(), environment);
        fail_start(report[1], starting_program);
    }
    // The parent must drop its copies, or the streams would never reach their end and the read of
    // the report would wait forever. On a terminal, input and output are one descriptor, closed
    // once.
    for (int fd : {program_in, program_out == program_in ? -1 : program_out, program_err, report[1]}) {
        if (fd >= 0) ::close(fd);
    }
    if (pid_ < 0) {
        ::close(report[0]);
        throw std::runtime_error("fork failed");
    }
    int detail[2] = {0, 0};
    ssize_t got;
    do {
        got = ::read(report[0], detail, sizeof detail);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got > 0) {
        // The child is already ending; this reaps it. The descriptors are closed by hand because
        // no destructor runs when a constructor throws.
        wait_exit(Clock::now());
        for (int* fd : {&input_fd_, &output_fd_, &errors_fd_}) close_fd(*fd);
        throw std::runtime_error((detail[0] == entering_directory ? "cannot enter " + launch.directory
                                                                   : "cannot start " + argv[0]) +
                                 ": " + std::strerror(detail[1]));
    }
    // A blocking write of a long text could outlast the deadline. On a terminal output_fd_ shares
    // this mode, which is why take accepts EAGAIN.
    if (input_fd_ >= 0) ::fcntl(input_fd_, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess() {
    kill();
    for (int* fd : {&input_fd_, &output_fd_, &errors_fd_}) close_fd(*fd);
}

void ChildProcess::close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    // The -1 prevents a second close, makes poll skip the entry and tells the reading loops that
    // the stream has ended.
    fd = -1;
}

void ChildProcess::close_input() { close_fd(input_fd_); }

void ChildProcess::close_output() { close_fd(output_fd_); }

void ChildProcess::send_signal(int signal) {
    if (pid_ > 0 && !exit_) ::kill(pid_, signal);
}

bool ChildProcess::write(const std::string& bytes, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (input_fd_ < 0) return false;
        // Output is collected while writing: a program stuck on a full output pipe would stop
        // reading its input, and both sides would wait for each other.
        pollfd fds[3] = {{input_fd_, POLLOUT, 0}, {output_fd_, POLLIN, 0}, {errors_fd_, POLLIN, 0}};
        const int ready = ::poll(fds, 3, milliseconds_until(deadline));  // a closed stream (-1) is left out
        if (ready < 0 && errno != EINTR) return false;
        if (ready == 0 && Clock::now() >= deadline) return false;
        if (fds[0].revents & POLLOUT) {
            const ssize_t count = ::write(input_fd_, bytes.data() + done, bytes.size() - done);
            // A write may accept only part of the bytes; the next round goes on from there.
            if (count > 0) done += static_cast<std::size_t>(count);
            if (count < 0 && errno != EAGAIN && errno != EINTR) return false;  // the program has gone
        } else if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            return false;
        }
        if (fds[1].revents) take(output_fd_, output_);
        if (fds[2].revents) take(errors_fd_, errors_);
    }
    return true;
}

void ChildProcess::take(int& fd, std::string& sink) {
    char buffer[65536];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // Only standard output is turned into shown text; standard error is kept byte for byte.
    if (got > 0 && shown_text_ && &sink == &output_) {
        screen_.append(buffer, static_cast<std::size_t>(got));
        shown_text(screen_, output_);
    } else if (got > 0) {
        sink.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        close_fd(fd);  // the end; from a terminal whose program has gone, an error
    }
}

bool ChildProcess::read_some(Clock::time_point deadline) {
    pollfd fds[2] = {{output_fd_, POLLIN, 0}, {errors_fd_, POLLIN, 0}};
    if (output_fd_ < 0 && errors_fd_ < 0) return false;
    // False also covers a timeout or an interrupting signal, so callers look at the descriptors
    // and the clock to learn whether to go on.
    if (::poll(fds, 2, milliseconds_until(deadline)) <= 0) return false;
    if (fds[0].revents) take(output_fd_, output_);
    if (fds[1].revents) take(errors_fd_, errors_);
    return true;
}

bool ChildProcess::wait_for(const std::string& text, std::size_t from, Clock::time_point deadline) {
    // The text is searched before the deadline is checked, so output already collected counts even
    // when the time is up.
    while (output_.find(text, from) == std::string::npos) {
        if (output_fd_ < 0 || Clock::now() >= deadline) return false;
        read_some(deadline);
    }
    return true;
}

bool ChildProcess::read_to_end(Clock::time_point deadline) {
    // Both streams must end, so a process the program left behind holding one of them makes this
    // wait until the deadline.
    while (output_fd_ >= 0 || errors_fd_ >= 0) {
        if (Clock::now() >= deadline) return false;
        read_some(deadline);
    }
    return true;
}

void ChildProcess::wait_for_output(std::span<ChildProcess* const> children, Clock::time_point deadline) {
    for (const ChildProcess* child : children) {
        // A full line not yet taken, or an ended output, needs no waiting. Returning promises no
        // line: callers still ask take_line.
        if (child->output_fd_ < 0 || child->output_.find('\n', child->taken_) != std::string::npos) return;
    }
    std::vector<pollfd> fds;
    for (const ChildProcess* child : children) {
        // Two entries for each child, closed ones included, so that child i is found at 2 * i and
        // 2 * i + 1 below.
        fds.push_back({child->output_fd_, POLLIN, 0});
        fds.push_back({child->errors_fd_, POLLIN, 0});
    }
    if (::poll(fds.data(), fds.size(), milliseconds_until(deadline)) <= 0) return;
    for (std::size_t i = 0; i < children.size(); i++) {
        if (fds[2 * i].revents) children[i]->take(children[i]->output_fd_, children[i]->output_);
        if (fds[2 * i + 1].revents) children[i]->take(children[i]->errors_fd_, children[i]->errors_);
    }
}

std::optional<std::string> ChildProcess::take_line() {
    const std::size_t newline = output_.find('\n', taken_);
    if (newline == std::string::npos) return std::nullopt;
    std::string line = output_.substr(taken_, newline - taken_);
    // With "ok\nre" collected and nothing taken, this returns "ok" and moves the mark to 3; the
    // next call finds no newline and leaves "re" until its line is complete.
    taken_ = newline + 1;
    return line;
}

std::string ChildProcess::take_rest() {
    std::string rest = output_.substr(taken_);
    taken_ = output_.size();
    return rest;
}

std::optional<std::string> ChildProcess::take_through(const std::string& text, Clock::time_point deadline) {
    // On failure the mark stays, so the text gathered so far can still be taken.
    if (!wait_for(text, taken_, deadline)) return std::nullopt;
    const std::size_t end = output_.find(text, taken_) + text.size();
    std::string part = output_.substr(taken_, end - taken_);
    taken_ = end;
    return part;
}

std::optional<Exit> ChildProcess::poll_exit() {
    if (!exit_ && pid_ > 0) {
        int status = 0;
        // A process can be reaped only once, so the result is kept for later calls.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) exit_ = exit_of(status);
    }
    return exit_;
}

Exit ChildProcess::wait_exit(Clock::time_point deadline) {
    while (!poll_exit()) {
        // Nothing is read while waiting: a program blocked on a full pipe does not end and is
        // killed here, so long output should be read first.
        if (Clock::now() >= deadline) return kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return *exit_;
}

Exit ChildProcess::kill() {
    // Asking first keeps the true result of a program that had already ended; killed is set only
    // when the signal was sent from here.
    if (!poll_exit() && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        exit_ = exit_of(status);
        exit_->killed = true;
    }
    return exit_.value_or(Exit{});
}

}  // namespace test_support
