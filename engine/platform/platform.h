// SPDX-License-Identifier: GPL-3.0-or-later
// The operating-system services the engine needs, behind one small interface:
// platform_posix.cpp and platform_windows.cpp implement it (CMake builds one),
// and nothing else in the engine includes a system header of one platform.
// Paths are UTF-8 text; times are centiseconds, as everywhere in the engine.
#pragma once
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

// --- Standard input ---
// The engine reads standard input only through these two, into buffers of its
// own (the interpreter's line reader and the book builder's game reader).

// Reads at most size bytes, waiting until some arrive: their number, 0 at the
// end of input, -1 after a read error. A read interrupted by a signal is retried.
long ReadStandardInput(char* buffer, long size);

// True when ReadStandardInput would not wait: bytes are waiting, or the input
// has ended. Never waits itself (the search's poll asks it).
bool StandardInputWaiting();

// --- Standard output ---

// Makes standard output unbuffered, so a GUI sees every line at once, and it
// and standard error binary wherever the C runtime would otherwise translate
// line ends: lines end in "\n" alone on every platform, which every GUI and
// every console takes.
void PrepareStandardOutput();

// --- The interrupt: SIGINT, or Ctrl-C and Ctrl-Break in a Windows console ---

// Set when an interrupt arrives while the handler is armed. The handler only
// records it and disarms itself (the interrupt is ignored until armed again);
// the search takes it at its next node, where reading input, printing and
// running the interpreter are safe. Written from a signal handler or another
// thread, hence a lock-free atomic.
extern std::atomic<bool> InterruptPending;

// Routes the interrupt to the recorder, or makes it ignored.
void ArmInterruptHandler();
void IgnoreInterrupts();

// --- A periodic tick (the book builder's progress line) ---

// Sets *flag every seconds seconds until stopped; the reader of the flag clears
// it. One tick runs at a time: starting another stops the first. Stopping when
// none runs does nothing.
void StartPeriodicTick(unsigned seconds, std::atomic<bool>* flag);
void StopPeriodicTick();

// --- Clocks and the process ---

long long ProcessorTime();  // processor time the program has used
long long WallClockTime();  // wall-clock centiseconds from a fixed point of this run or earlier
long long WallClockMilliseconds();  // the same clock in milliseconds
int ProcessId();
// Ends the program with the status, as std::exit does, with the input reader
// (on Windows a thread of its own) parked: under Wine a reader still at work
// as the process ended now and then made the process hang until Wine's server
// killed it (about one exit in a hundred on a busy machine), so a GUI saw a
// signal where the status should be.
[[noreturn]] void EndProgram(int status);

// --- Files beyond standard C ---

enum class FileAccess { Exists, Read, ReadWrite };

// Whether the file exists and the program may open it for the access given.
bool CanAccess(const char* path, FileAccess access);

// Size in bytes, or -1 when the file cannot be examined.
long long FileSize(const char* path);

// fopen for a UTF-8 path; the mode may hold 'x' (create a new file only). The
// file is binary: what is read and written is the file's bytes, unchanged.
FILE* OpenFileUtf8(const char* path, const char* mode);

// Renames from to to, replacing an existing to; false when it fails, with
// errno set to the reason.
bool RenameReplacing(const char* from, const char* to);

// Makes the written and flushed data of an open file reach the disk.
bool FlushToDisk(FILE* file);

// What became of a file the program holds open: its size now, and whether its
// name is gone (removed, or another file renamed over it). False when the file
// cannot be examined.
bool OpenFileState(FILE* file, long long& size, bool& removed);

// --- Where the program is and where its data lives ---

// The absolute path of the running executable, or "" when it cannot be found.
std::string ExecutablePath();

// Directories to look in, in order, for the opening books and the ECO file, and
// for the learning file, when no option, environment variable or file in the
// current directory names one. The first holding the file (with the access the
// file needs) is used, else the first of the list.
std::vector<std::string> DefaultDataDirectories();
std::vector<std::string> DefaultLearnDirectories();

// Where a new learning file is made when none of DefaultLearnDirectories holds
// one: the user's own folder for the program's state (on Windows the program's
// own folder when it can be written there), created when missing. "" when
// there is none or it cannot be made (the file then goes to the current
// directory).
std::string NewLearnDirectory();
