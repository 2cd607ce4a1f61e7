// SPDX-License-Identifier: GPL-3.0-or-later
// The few operating-system services the adapter needs, behind one interface:
// platform_posix.cpp implements them for Linux, platform_windows.cpp for Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
using FileHandle = void*;
#else
using FileHandle = int;
#endif

// Outcome of one read: bytes read (0 at end of input), or an OS error.
struct ReadResult {
    std::size_t bytes = 0;
    int error = 0;  // 0 when the read succeeded or input ended
};

struct EngineProcess {
    std::intptr_t id = 0;
    FileHandle input = {};   // write end of the engine's standard input
    FileHandle output = {};  // read end of the engine's standard output
    FileHandle errors = {};  // read end of the engine's standard error
};

// Outcome of waiting for the engine: its exit code, or the OS error of the wait.
struct EngineExit {
    std::int64_t code = 0;  // a death by signal is reported as -1
    int signal = 0;         // the signal that ended it (POSIX), else 0
    int error = 0;
};

// Process-wide set-up before anything else runs (a closed pipe must not kill the adapter).
void prepare_process();

// Full path of the running executable; empty with `error` set when unknown.
std::string executable_path(int& error);

// "<system text> (os error N)": the detail text for an OS error code.
std::string os_error_detail(int code);

// The code of the OS error reported by the last failed call on this thread.
int last_os_error();

FileHandle standard_input();
FileHandle standard_output();
FileHandle standard_error();

// Opens an existing file for reading; returns false with `error` set on failure.
bool open_for_reading(const std::string& path, FileHandle& handle, int& error);

// Opens a file for appending, creating it when missing and never truncating it;
// others may open, write or delete it meanwhile.
bool open_for_appending(const std::string& path, FileHandle& handle, int& error);

ReadResult read_some(FileHandle handle, char* buffer, std::size_t capacity);

// Writes all of `bytes`; returns 0 or the OS error.
int write_all(FileHandle handle, std::string_view bytes);

void close_handle(FileHandle handle);

// Starts `command` through the command interpreter with pipes on its standard
// input, output and error. Calls fatal_error("Error creating the engine.", ...)
// when that fails.
EngineProcess start_engine(const std::string& command);

EngineExit wait_for_engine(const EngineProcess& engine);

// Broken-down local time by the system's time-zone rules, daylight saving included.
std::tm local_time(std::time_t time);

// Shows an error to the user: a message box on a desktop, standard error here.
void show_error_box(std::string_view caption, std::string_view text);

// Ends the process at once, without running destructors or waiting for threads.
[[noreturn]] void exit_now(int status);

}  // namespace platform
