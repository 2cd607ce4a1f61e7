// SPDX-License-Identifier: GPL-3.0-or-later
// The platform interface on Windows. Paths cross the interface as UTF-8 and
// reach the system through its wide-character calls.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform.h"

namespace {

std::wstring Widen(const char* text) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (n <= 0) return L"";
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

std::string Narrow(const wchar_t* text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return "";
  std::string narrow(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), n, nullptr, nullptr);
  narrow.resize(static_cast<size_t>(n - 1));
  return narrow;
}

}  // namespace

// --- Standard input ---
// A reader thread, started at the first use, reads standard input whatever it
// is (pipe, console or file) into a buffer guarded by a lock. The engine takes
// its bytes from there, so "are bytes waiting" needs no test of the handle's
// kind: a pipe whose other end is not a Windows process cannot be peeked at,
// but it can be read. A console is read as UTF-16 and handed on as UTF-8.

namespace {

constexpr size_t READ_CHUNK = 4096;
constexpr size_t MOST_BUFFERED = 1 << 20;  // the reader waits while this much is unread
constexpr wchar_t CTRL_Z = 0x1a;           // at the start of a console line: the end of input

struct InputBuffer {
  SRWLOCK lock = SRWLOCK_INIT;
  CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
  std::string bytes;  // read from the handle; those before start are taken
  size_t start = 0;
  bool ended = false;   // end of input, or a read error
  bool failed = false;  // a read error
} Input;

INIT_ONCE InputReaderStarted = INIT_ONCE_STATIC_INIT;

size_t Unread() { return Input.bytes.size() - Input.start; }

void RecordConsoleInterrupt();  // below, with the console's Ctrl-C

// Whether an empty read from a pipe was a zero-length write of a Windows
// process that is still there. A pipe from a process of the host system under
// an emulation cannot be peeked at: there an empty read is the end.
bool PipeStillOpen(HANDLE handle) {
  DWORD waiting = 0;
  return PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr) != 0;
}

// One ReadFile from a pipe or a file: the bytes read, 0 at the end of input,
// -1 after an error.
long ReadHandle(HANDLE handle, char* chunk) {
  for (;;) {
    DWORD got = 0;
    if (ReadFile(handle, chunk, static_cast<DWORD>(READ_CHUNK), &got, nullptr)) {
      if (got > 0 || GetFileType(handle) != FILE_TYPE_PIPE || !PipeStillOpen(handle)) return static_cast<long>(got);
      Sleep(1);
      continue;
    }
    const DWORD error = GetLastError();
    return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : -1;
  }
}

// One line a person typed at a console, as UTF-8 (at most READ_CHUNK bytes):
// its length, 0 for Ctrl-Z at the start of the line (the end of input), -1
// after an error. Ctrl-C ends a waiting read without a character; that read
// is tried again, and counts as the interrupt where the console sends none (a
// console of an emulation on a terminal). A short pause before that retry
// keeps a console that keeps answering with nothing from costing a processor.
long ReadConsoleLine(HANDLE handle, char* chunk) {
  wchar_t typed[READ_CHUNK / 3];  // a UTF-16 unit takes at most 3 bytes of UTF-8
  for (;;) {
    DWORD got = 0;
    if (!ReadConsoleW(handle, typed, static_cast<DWORD>(std::size(typed)), &got, nullptr) &&
        GetLastError() != ERROR_OPERATION_ABORTED)
      return -1;
    if (got == 0) {
      RecordConsoleInterrupt();
      Sleep(1);
      continue;
    }
    if (typed[0] == CTRL_Z) return 0;
    return WideCharToMultiByte(CP_UTF8, 0, typed, static_cast<int>(got), chunk, static_cast<int>(READ_CHUNK), nullptr,
                               nullptr);
  }
}

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

unsigned __stdcall ReadInput(void*) {
  const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
  const bool present = handle && handle != INVALID_HANDLE_VALUE, console = present && IsConsole(handle);
  char chunk[READ_CHUNK];
  for (bool more = true; more;) {
    const long got = !present ? 0 : console ? ReadConsoleLine(handle, chunk) : ReadHandle(handle, chunk);
    AcquireSRWLockExclusive(&Input.lock);
    if (got > 0) {
      Input.bytes.append(chunk, static_cast<size_t>(got));
      while (Unread() >= MOST_BUFFERED) SleepConditionVariableSRW(&Input.changed, &Input.lock, INFINITE, 0);
    } else {
      Input.ended = true;
      Input.failed = got < 0;
      more = false;
    }
    ReleaseSRWLockExclusive(&Input.lock);
    WakeAllConditionVariable(&Input.changed);
  }
  // The reader never ends by itself: under Wine a thread ending while the
  // process ended now and then left the process hanging until Wine's server
  // killed it. A parked thread ends cleanly with the process (EndProgram).
  for (;;) Sleep(INFINITE);
}

BOOL CALLBACK StartInputReader(INIT_ONCE*, void*, void**) {
  const uintptr_t thread = _beginthreadex(nullptr, 0, ReadInput, nullptr, 0, nullptr);
  if (thread == 0) {
    Input.ended = Input.failed = true;  // no reader: reads report an error
    return TRUE;
  }
  CloseHandle(reinterpret_cast<HANDLE>(thread));  // it runs until the process ends
  return TRUE;
}

void EnsureInputReader() { InitOnceExecuteOnce(&InputReaderStarted, StartInputReader, nullptr, nullptr); }

}  // namespace

long ReadStandardInput(char* buffer, long size) {
  EnsureInputReader();
  AcquireSRWLockExclusive(&Input.lock);
  while (Unread() == 0 && !Input.ended) SleepConditionVariableSRW(&Input.changed, &Input.lock, INFINITE, 0);
  const size_t n = std::min(Unread(), static_cast<size_t>(size > 0 ? size : 0));
  memcpy(buffer, Input.bytes.data() + Input.start, n);
  Input.start += n;
  if (Input.start == Input.bytes.size() || Input.start >= MOST_BUFFERED) {
    Input.bytes.erase(0, Input.start);
    Input.start = 0;
  }
  const long result = n > 0 ? static_cast<long>(n) : Input.failed ? -1 : 0;
  ReleaseSRWLockExclusive(&Input.lock);
  WakeAllConditionVariable(&Input.changed);
  return result;
}

bool StandardInputWaiting() {
  EnsureInputReader();
  AcquireSRWLockShared(&Input.lock);
  const bool waiting = Unread() > 0 || Input.ended;
  ReleaseSRWLockShared(&Input.lock);
  return waiting;
}

// --- Standard output ---
// Binary, so "\n" reaches a GUI as it is: the C runtime's text mode would make
// every line end in CR LF.

void PrepareStandardOutput() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  setvbuf(stdout, nullptr, _IONBF, 0);
}

// --- The interrupt: Ctrl-C and Ctrl-Break in a console ---
// The console's control handler runs on a thread of its own. It always claims
// the event, so the program is never ended by it; armed, it records one
// interrupt and disarms itself, as the POSIX signal handler does.

std::atomic<bool> InterruptPending{false};

namespace {

std::atomic<bool> InterruptArmed{false};
INIT_ONCE ControlHandlerInstalled = INIT_ONCE_STATIC_INIT;

// From the control handler or the console reader: one Ctrl-C may reach both.
void RecordConsoleInterrupt() {
  if (InterruptArmed.exchange(false)) InterruptPending = true;
}

BOOL WINAPI OnConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  RecordConsoleInterrupt();
  return TRUE;
}

BOOL CALLBACK InstallControlHandler(INIT_ONCE*, void*, void**) {
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
  return TRUE;
}

void EnsureControlHandler() { InitOnceExecuteOnce(&ControlHandlerInstalled, InstallControlHandler, nullptr, nullptr); }

}  // namespace

void ArmInterruptHandler() {
  EnsureControlHandler();
  InterruptArmed = true;
}

void IgnoreInterrupts() {
  EnsureControlHandler();
  InterruptArmed = false;
}

// --- The periodic tick: a timer thread that waits on a stop event ---

namespace {

HANDLE TickThread = nullptr;
HANDLE TickStop = nullptr;
std::atomic<bool>* TickFlag = nullptr;
DWORD TickMilliseconds = 0;

unsigned __stdcall RunTick(void*) {
  while (WaitForSingleObject(TickStop, TickMilliseconds) == WAIT_TIMEOUT) *TickFlag = true;
  return 0;
}

}  // namespace

void StartPeriodicTick(unsigned seconds, std::atomic<bool>* flag) {
  StopPeriodicTick();
  TickFlag = flag;
  TickMilliseconds = seconds * 1000;
  TickStop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!TickStop) return;
  const uintptr_t thread = _beginthreadex(nullptr, 0, RunTick, nullptr, 0, nullptr);
  if (thread == 0) {
    CloseHandle(TickStop);
    TickStop = nullptr;
    return;
  }
  TickThread = reinterpret_cast<HANDLE>(thread);
}

void StopPeriodicTick() {
  if (!TickThread) return;
  SetEvent(TickStop);
  WaitForSingleObject(TickThread, INFINITE);
  CloseHandle(TickThread);
  CloseHandle(TickStop);
  TickThread = TickStop = nullptr;
}

// --- Clocks and the process ---

long long ProcessorTime() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME& t) { return (static_cast<long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return (ticks(kernel) + ticks(user)) / 100000;  // 100-nanosecond units
}

namespace {
// The performance counter in the given number of units a second.
long long PerformanceCounterIn(long long unitsPerSecond) {
  static const long long frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<long long>(f.QuadPart);
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  const long long c = counter.QuadPart;
  return c / frequency * unitsPerSecond + c % frequency * unitsPerSecond / frequency;
}
}  // namespace

long long WallClockTime() { return PerformanceCounterIn(100); }

long long WallClockMilliseconds() { return PerformanceCounterIn(1000); }

int ProcessId() { return static_cast<int>(GetCurrentProcessId()); }

void EndProgram(int status) {
  // With the input's lock held the reader stays parked, in its read, at the
  // lock or after the end of input, until the process has ended.
  AcquireSRWLockExclusive(&Input.lock);
  std::exit(status);
}

// --- Files ---

bool CanAccess(const char* path, FileAccess wanted) {
  const std::wstring name = Widen(path);
  if (wanted == FileAccess::Exists) return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
  const DWORD rights = wanted == FileAccess::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const HANDLE file = CreateFileW(name.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

long long FileSize(const char* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

FILE* OpenFileUtf8(const char* path, const char* mode) {
  const std::wstring name = Widen(path);
  // The C runtime may not know 'x': the file is created here, or the open fails.
  // Its text mode would turn LF into CR LF and stop reading at a byte 26: every
  // file is opened binary.
  std::string plainMode;
  for (const char* m = mode; *m; m++)
    if (*m != 'x' && *m != 'b' && *m != 't') plainMode += *m;
  const bool createOnly = strchr(mode, 'x') != nullptr;
  plainMode += 'b';
  if (createOnly) {
    const HANDLE created = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) return nullptr;
    CloseHandle(created);
  }
  return _wfopen(name.c_str(), Widen(plainMode.c_str()).c_str());
}

namespace {

// The C runtime's errno for the commonest reasons a rename fails.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

}  // namespace

bool RenameReplacing(const char* from, const char* to) {
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), flags)) return true;
  errno = ErrnoOf(GetLastError());
  return false;
}

bool FlushToDisk(FILE* file) { return _commit(_fileno(file)) == 0; }

// A file deleted while open lingers, pending deletion, until its last handle closes.
bool OpenFileState(FILE* file, long long& size, bool& removed) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  FILE_STANDARD_INFO info;
  if (handle == INVALID_HANDLE_VALUE || !GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info))
    return false;
  size = info.EndOfFile.QuadPart;
  removed = info.DeletePending || info.NumberOfLinks == 0;
  return true;
}

// --- Where the program is and where its data lives ---
// Everything the engine reads lives beside the executable, so that an unpacked
// folder works from any current directory; the learning file, which it writes,
// goes there too when it can, else into the user's local application data.

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "";
    if (n < path.size()) {
      path.resize(n);
      return Narrow(path.c_str());
    }
    path.resize(path.size() * 2);  // cut off: try a larger buffer
  }
}

namespace {

std::string ExecutableDirectory() {
  const std::string path = ExecutablePath();
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string LocalApplicationData() {
  const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  if (n == 0) return "";
  std::wstring value(n, L'\0');
  if (GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), n) != n - 1) return "";
  value.resize(n - 1);
  return Narrow(value.c_str());
}

}  // namespace

std::vector<std::string> DefaultDataDirectories() {
  const std::string directory = ExecutableDirectory();
  return {directory.empty() ? "." : directory};
}

std::vector<std::string> DefaultLearnDirectories() {
  std::vector<std::string> directories;
  const std::string directory = ExecutableDirectory();
  if (!directory.empty()) directories.push_back(directory);
  const std::string local = LocalApplicationData();
  if (!local.empty()) directories.push_back(local + "\\velmora");
  if (directories.empty()) directories.push_back(".");
  return directories;
}

namespace {

// Whether a file can be made in directory: a probe made there and removed.
bool TakesFiles(const std::string& directory) {
  const std::wstring probe = Widen((directory + "\\velmora-" + std::to_string(GetCurrentProcessId()) + ".tmp").c_str());
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace

// A new learning file goes beside the program when its folder takes it, so an
// unpacked folder keeps what it learnt; else into the user's own folder.
std::string NewLearnDirectory() {
  const std::string beside = ExecutableDirectory();
  if (!beside.empty() && TakesFiles(beside)) return beside;
  const std::string local = LocalApplicationData();
  if (local.empty()) return "";
  const std::string directory = local + "\\velmora";
  const bool made = CreateDirectoryW(Widen(directory.c_str()).c_str(), nullptr) != 0;
  return made || GetLastError() == ERROR_ALREADY_EXISTS ? directory : "";
}
