// SPDX-License-Identifier: GPL-3.0-or-later
// Linux implementation of the platform layer.
#include "platform.h"

#include "fatal_error.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Implements the platform interface with direct POSIX calls, passing most failures back as errno
// values, while start_engine ends in fatal_error instead. prepare_process has to run before
// start_engine, because the pipe set-up relies on descriptors 0 to 2 being taken. The pipe ends
// start_engine returns are then used with write_all, read_some and close_handle, and its process
// id goes to wait_for_engine.
extern char** environ;

namespace platform {
namespace {

constexpr const char* kCommandInterpreter = "/bin/sh";

int retry_close(int fd) {
    return ::close(fd);  // never retried: on Linux the descriptor is gone after EINTR
}

// Creates a pipe whose ends are not inherited by any child by default.
bool make_pipe(int ends[2]) {
    return ::pipe2(ends, O_CLOEXEC) == 0;
}

[[noreturn]] void engine_creation_failed(const std::string& detail) {
    fatal_error("Error creating the engine.", detail);
}

}  // namespace

void prepare_process() {
    // A vanished GUI or engine must show up as a failed write, not end the adapter.
    std::signal(SIGPIPE, SIG_IGN);
    // A missing standard handle reads as empty input and swallows output; it also
    // keeps the engine's pipes off descriptors 0 to 2.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // open returns the lowest free descriptor, so going upwards from 0 makes each replacement
        // land on the very number found closed.
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    }
}

std::string executable_path(int& error) {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            error = errno;
            return {};
        }
        // readlink cuts a long path silently and adds no terminator, so a full buffer may hold a
        // truncated path: 4095 bytes are accepted, 4096 lead to another try with 8192.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            error = 0;
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string os_error_detail(int code) {
    char text[256];
    // This strerror_r returns the message pointer, which need not point into text, so only the
    // returned pointer is used.
    const char* message = ::strerror_r(code, text, sizeof text);
    return std::string(message) + " (os error " + std::to_string(code) + ")";
}

int last_os_error() {
    return errno;
}

FileHandle standard_input() {
    return STDIN_FILENO;
}

FileHandle standard_output() {
    return STDOUT_FILENO;
}

FileHandle standard_error() {
    return STDERR_FILENO;
}

bool open_for_reading(const std::string& path, FileHandle& handle, int& error) {
    handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    error = handle < 0 ? errno : 0;
    return handle >= 0;
}

bool open_for_appending(const std::string& path, FileHandle& handle, int& error) {
    // O_APPEND moves each write to the current end of the file; the umask narrows mode 0666 on
    // creation.
    handle = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    error = handle < 0 ? errno : 0;
    return handle >= 0;
}

ReadResult read_some(FileHandle handle, char* buffer, std::size_t capacity) {
    for (;;) {
        ssize_t count = ::read(handle, buffer, capacity);
        if (count >= 0) return {static_cast<std::size_t>(count), 0};
        if (errno == EINTR) continue;
        if (errno == EPIPE) return {0, 0};
        return {0, errno};
    }
}

int write_all(FileHandle handle, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(handle, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A pipe may take only part of the data: if 4096 of 65536 bytes are written, the loop goes
        // on with the other 61440.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

void close_handle(FileHandle handle) {
    retry_close(handle);
}

EngineProcess start_engine(const std::string& command) {
    if (command.find('\0') != std::string::npos) engine_creation_failed("nul byte found in provided data");

    int to_engine[2];
    int from_engine[2];
    int engine_errors[2];
    if (!make_pipe(to_engine)) engine_creation_failed(os_error_detail(errno));
    if (!make_pipe(from_engine)) engine_creation_failed(os_error_detail(errno));
    if (!make_pipe(engine_errors)) engine_creation_failed(os_error_detail(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, to_engine[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, from_engine[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, engine_errors[1], STDERR_FILENO);

    // The engine gets the default signal dispositions, not the adapter's ignored SIGPIPE.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::string interpreter = kCommandInterpreter;
    std::string option = "-c";
    std::string command_text = command;
    char* arguments[] = {interpreter.data(), option.data(), command_text.data(), nullptr};

    pid_t pid = 0;
    int failure = ::posix_spawn(&pid, kCommandInterpreter, &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    retry_close(to_engine[0]);
    retry_close(from_engine[1]);
    retry_close(engine_errors[1]);
    if (failure == ENOENT) engine_creation_failed("program not found");
    if (failure != 0) engine_creation_failed(os_error_detail(failure));

    return {pid, to_engine[1], from_engine[0], engine_errors[0]};
}

EngineExit wait_for_engine(const EngineProcess& engine) {
    int status = 0;
    for (;;) {
        pid_t done = ::waitpid(static_cast<pid_t>(engine.id), &status, 0);
        if (done >= 0) break;
        if (errno == EINTR) continue;
        return {0, 0, errno};
    }
    if (WIFEXITED(status)) return {WEXITSTATUS(status), 0, 0};
    return {-1, WIFSIGNALED(status) ? WTERMSIG(status) : 0, 0};
}

std::tm local_time(std::time_t time) {
    std::tm parts{};
    ::localtime_r(&time, &parts);
    return parts;
}

void show_error_box(std::string_view caption, std::string_view text) {
    std::string report;
    report.append(caption).append("\n").append(text).append("\n");
    write_all(standard_error(), report);
}

void exit_now(int status) {
    std::_Exit(status);
}

}  // namespace platform
