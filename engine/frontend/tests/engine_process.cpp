// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Variables that choose where the engine finds or keeps its files: a test
// names them itself, so that no run reads or writes the user's own files.
bool ChoosesEngineFiles(const char* entry) {
  return strncmp(entry, "VELMORA", 7) == 0 || strncmp(entry, "HOME=", 5) == 0 ||
         strncmp(entry, "XDG_STATE_HOME=", 15) == 0;
}

std::vector<std::string> Environment(const EngineRun& run) {
  std::vector<std::string> entries;
  for (char** e = environ; *e; e++)
    if (!ChoosesEngineFiles(*e)) entries.emplace_back(*e);
  for (const auto& [name, value] : run.environment) entries.push_back(name + "=" + value);
  return entries;
}

// A Windows engine makes a learning file nobody named beside itself. The
// programs under test serve every test at once, so a test that names no
// learning folder runs them with one that does not exist: the file is then
// made in the test's own directory, as on Linux.
EngineRun WithPrivateLearning(EngineRun run) {
  if (!program_under_test::windows() || std::filesystem::path(run.program).is_absolute()) return run;
  for (const auto& variable : run.environment)
    if (variable.first == "VELMORALEARNDIR") return run;
  run.environment.emplace_back("VELMORALEARNDIR", "/nonexistent/velmora-learning");
  return run;
}

std::vector<std::string> Command(const EngineRun& run) {
  const bool named = !std::filesystem::path(run.program).is_absolute();
  std::vector<std::string> words =
      program_under_test::command(named ? program_under_test::require(run.program) : std::filesystem::path(run.program));
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  return words;
}

// The text a terminal shows for what it was sent, appended to text; an
// unfinished control sequence at the end stays in sent for the next call.
// Cursor moves to the right stand for blanks (Wine's console draws a blank so),
// other control sequences show nothing, and CR is left out.
void ScreenText(std::string& sent, std::string& text) {
  size_t i = 0;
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
      size_t end = i + 2;
      while (end < sent.size() && (sent[end] < 0x40 || sent[end] > 0x7e)) end++;
      if (end == sent.size()) break;
      if (sent[end] == 'C') text.append(static_cast<size_t>(std::max(1, atoi(sent.c_str() + i + 2))), ' ');
      i = end + 1;
    } else if (sent[i + 1] == ']') {  // OSC: up to BEL
      const size_t end = sent.find('\a', i);
      if (end == std::string::npos) break;
      i = end + 1;
    } else {
      i += 2;
    }
  }
  sent.erase(0, i);
}

// A new terminal for the engine's standard input and output: the test's side
// of it, and the engine's side, opened here so that the terminal never looks
// closed before the engine has it. A Linux program gets it in its usual line
// mode (Enter, CR, ends a line; Ctrl-C is the interrupt signal). Wine's console
// takes the terminal raw and reads the keys itself; it starts raw, so that a
// key typed before Wine takes over is not changed on the way.
int OpenTerminal(int& engineSide) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) throw std::runtime_error("no terminal");
  engineSide = open(ptsname(terminal), O_RDWR | O_NOCTTY);
  termios mode{};
  if (engineSide < 0 || tcgetattr(engineSide, &mode) != 0) throw std::runtime_error("no terminal");
  if (program_under_test::windows()) {
    cfmakeraw(&mode);
    tcsetattr(engineSide, TCSANOW, &mode);
  }
  return terminal;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

EngineProcess::EngineProcess(const EngineRun& run) : deadline_(Now() + run.timeoutSeconds) {
  signal(SIGPIPE, SIG_IGN);  // an engine that has ended must not end the test
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2];
  terminal_ = run.terminal;
  if (run.terminal) {
    in[1] = OpenTerminal(in[0]);
    out[0] = dup(in[1]);
    out[1] = dup(in[0]);
    if (pipe(err) != 0) throw std::runtime_error("pipe failed");
  } else if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<std::string> argv = Command(run);
  std::vector<std::string> envp = Environment(WithPrivateLearning(run));
  std::vector<char*> argvPointers = Pointers(argv), envPointers = Pointers(envp);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    if (run.terminal) {
      // A session of its own, whose controlling terminal is the new one.
      setsid();
      ioctl(in[0], TIOCSCTTY, 0);
    }
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      if (fd >= 0) close(fd);
    if (!run.directory.empty() && chdir(run.directory.c_str()) != 0) _exit(126);
    execve(argvPointers[0], argvPointers.data(), envPointers.data());
    _exit(127);
  }
  for (int fd : {in[0], out[1], err[1]})
    if (fd >= 0) close(fd);
  input_ = in[1];
  output_ = out[0];
  errors_ = err[0];
  fcntl(input_, F_SETFL, O_NONBLOCK);
}

EngineProcess::~EngineProcess() {
  Kill();
  for (int fd : {input_, output_, errors_})
    if (fd >= 0) close(fd);
}

void EngineProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

bool EngineProcess::Pump(double seconds) {
  pollfd fds[3];
  int n = 0;
  if (output_ >= 0) fds[n++] = {output_, POLLIN, 0};
  if (errors_ >= 0) fds[n++] = {errors_, POLLIN, 0};
  if (input_ >= 0 && !pending_.empty()) fds[n++] = {input_, POLLOUT, 0};
  if (n == 0) return true;
  const double limit = std::min(seconds, deadline_ - Now());
  if (limit <= 0) return false;
  if (poll(fds, n, static_cast<int>(limit * 1000) + 1) < 0 && errno != EINTR) return false;
  for (int i = 0; i < n; i++) {
    if (!fds[i].revents) continue;
    if (fds[i].fd == input_) {
      const ssize_t written = write(input_, pending_.data(), pending_.size());
      if (written > 0) pending_.erase(0, static_cast<size_t>(written));
      else if (written < 0 && errno != EAGAIN) pending_.clear();  // the engine has gone
      continue;
    }
    char buffer[65536];
    const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
    std::string& sink = fds[i].fd == output_ ? result_.output : result_.errors;
    if (got > 0 && terminal_ && fds[i].fd == output_) {
      screen_.append(buffer, static_cast<size_t>(got));
      ScreenText(screen_, sink);
    } else if (got > 0) {
      sink.append(buffer, static_cast<size_t>(got));
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
      close(fds[i].fd);
      (fds[i].fd == output_ ? output_ : errors_) = -1;
    }
  }
  return true;
}

void EngineProcess::Send(const std::string& text) {
  pending_ += text;
  while (!pending_.empty() && input_ >= 0)
    if (!Pump(deadline_ - Now())) return;
}

void EngineProcess::Interrupt() {
  if (pid_ > 0) kill(pid_, SIGINT);
}

bool EngineProcess::WaitFor(const std::string& needle, double seconds, size_t from) {
  const double until = std::min(deadline_, Now() + seconds);
  while (result_.output.find(needle, from) == std::string::npos) {
    if (output_ < 0 || Now() >= until) return false;
    Pump(until - Now());
  }
  return true;
}

EngineResult EngineProcess::Finish() {
  Send("");
  if (input_ >= 0) close(input_);
  input_ = -1;
  while (output_ >= 0 || errors_ >= 0) {
    if (!Pump(deadline_ - Now())) {
      result_.timedOut = true;
      Kill();
      return result_;
    }
  }
  while (pid_ > 0) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      result_.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    } else if (Now() >= deadline_) {
      result_.timedOut = true;
      Kill();
    } else {
      usleep(1000);
    }
  }
  return result_;
}

EngineResult RunEngine(const std::string& input, const EngineRun& run) {
  EngineProcess engine(run);
  engine.Send(input);
  return engine.Finish();
}

TempDirectory::TempDirectory() {
  char pattern[] = "/tmp/velmora-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::Write(const std::string& name, const std::string& content) const {
  std::ofstream(File(name), std::ios::binary) << content;
}

std::string TempDirectory::Read(const std::string& name) const {
  std::ifstream file(File(name), std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

bool TempDirectory::Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }
