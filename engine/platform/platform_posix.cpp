// SPDX-License-Identifier: GPL-3.0-or-later
// The platform interface on POSIX systems.
#include <signal.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform.h"

// Install directories, set by the build: the books and the ECO file are shared
// read-only data; the learning file is variable state.
#ifndef VELMORA_DATA_DIR
#error "the build defines VELMORA_DATA_DIR"
#endif
#ifndef VELMORA_LEARN_DIR
#error "the build defines VELMORA_LEARN_DIR"
#endif

// --- Standard input ---

long ReadStandardInput(char* buffer, long size) {
  ssize_t n;
  do n = read(STDIN_FILENO, buffer, static_cast<size_t>(size));
  while (n < 0 && errno == EINTR);
  return static_cast<long>(n);
}

bool StandardInputWaiting() {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(STDIN_FILENO, &readable);
  timeval zero{0, 0};
  return select(STDIN_FILENO + 1, &readable, nullptr, nullptr, &zero) > 0;
}

// --- Standard output ---

void PrepareStandardOutput() { setvbuf(stdout, nullptr, _IONBF, 0); }

// --- The interrupt ---

// The interrupt flag and the tick's state stay plain module variables, not
// fields of an object: a signal handler may only touch lock-free atomics and
// values set before the signal was armed, reached without any call.
std::atomic<bool> InterruptPending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets the flag");

namespace {

void RecordInterrupt(int) {
  signal(SIGINT, SIG_IGN);
  InterruptPending = true;
}

}  // namespace

void ArmInterruptHandler() { signal(SIGINT, RecordInterrupt); }

void IgnoreInterrupts() { signal(SIGINT, SIG_IGN); }

// --- The periodic tick: SIGALRM, re-armed by its handler ---

namespace {

std::atomic<bool>* TickFlag = nullptr;
unsigned TickSeconds = 0;

void OnTick(int) {
  *TickFlag = true;
  alarm(TickSeconds);
}

}  // namespace

void StartPeriodicTick(unsigned seconds, std::atomic<bool>* flag) {
  alarm(0);
  TickFlag = flag;
  TickSeconds = seconds;
  struct sigaction action = {};
  action.sa_handler = OnTick;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(seconds);
}

void StopPeriodicTick() { alarm(0); }

// --- Clocks and the process ---

long long ProcessorTime() { return static_cast<long long>(clock()) * 100 / CLOCKS_PER_SEC; }

long long WallClockTime() {
  timeval now;
  gettimeofday(&now, nullptr);
  return static_cast<long long>(now.tv_sec) * 100 + now.tv_usec / 10000;
}

long long WallClockMilliseconds() {
  timeval now;
  gettimeofday(&now, nullptr);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
}

int ProcessId() { return static_cast<int>(getpid()); }

void EndProgram(int status) { std::exit(status); }

// --- Files ---

bool CanAccess(const char* path, FileAccess wanted) {
  const int mode = wanted == FileAccess::Exists ? F_OK : wanted == FileAccess::Read ? R_OK : R_OK | W_OK;
  return access(path, mode) == 0;
}

long long FileSize(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

FILE* OpenFileUtf8(const char* path, const char* mode) { return fopen(path, mode); }

bool RenameReplacing(const char* from, const char* to) { return rename(from, to) == 0; }

bool FlushToDisk(FILE* file) { return fsync(fileno(file)) == 0; }

bool OpenFileState(FILE* file, long long& size, bool& removed) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0) return false;
  size = static_cast<long long>(info.st_size);
  removed = info.st_nlink == 0;
  return true;
}

// --- Where the program is and where its data lives ---

std::string ExecutablePath() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return "";
  path.resize(static_cast<size_t>(n));
  return path;
}

namespace {

// <prefix>/share/velmora for a program in <prefix>/bin (or <prefix>/games): an
// install finds its data wherever it is put, and after it has been moved.
std::string DataBesideExecutable() {
  const std::string path = ExecutablePath();
  if (path.empty()) return "";
  const std::string folder = path.substr(0, path.rfind('/'));
  const size_t slash = folder.rfind('/');
  return folder.substr(0, slash == std::string::npos ? 0 : slash) + "/share/velmora";
}

// The user's own folder for the program's state: $XDG_STATE_HOME/velmora, else
// $HOME/.local/state/velmora; "" when neither names an absolute path.
std::string UserStateDirectory() {
  const char* state = getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/velmora";
  const char* home = getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/velmora";
  return "";
}

// Makes directory and its missing parents, private to the user as the state
// folder's convention asks; true when it is a directory afterwards.
bool MakeDirectories(const std::string& directory) {
  for (size_t slash = directory.find('/', 1); slash != std::string::npos; slash = directory.find('/', slash + 1))
    mkdir(directory.substr(0, slash).c_str(), 0700);
  mkdir(directory.c_str(), 0700);
  struct stat info;
  return stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::vector<std::string> DefaultDataDirectories() {
  const std::string beside = DataBesideExecutable();
  if (beside.empty()) return {VELMORA_DATA_DIR};
  return {beside, VELMORA_DATA_DIR};
}

std::vector<std::string> DefaultLearnDirectories() {
  const std::string state = UserStateDirectory();
  if (state.empty()) return {VELMORA_LEARN_DIR};
  return {VELMORA_LEARN_DIR, state};
}

std::string NewLearnDirectory() {
  const std::string state = UserStateDirectory();
  return !state.empty() && MakeDirectories(state) ? state : "";
}
