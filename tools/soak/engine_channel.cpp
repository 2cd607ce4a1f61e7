// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>

double SoakClock() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

EngineChannel::EngineChannel(const std::vector<std::string>& command, const std::string& directory)
    : errorFile_(directory + "/stderr.txt") {
  signal(SIGPIPE, SIG_IGN);  // an engine that has gone shows up on reading, not as a signal here
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv = command;
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    const int err = open(errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(directory.c_str()) != 0 || err < 0) _exit(126);
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err, 2);
    signal(SIGPIPE, SIG_DFL);
    execvp(pointers[0], pointers.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
}

EngineChannel::~EngineChannel() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
}

void EngineChannel::Send(const std::string& line) {
  if (input_ < 0) return;
  const std::string text = line + "\n";
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(input_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the program has gone
    done += static_cast<size_t>(n);
  }
}

void EngineChannel::Interrupt() {
  if (pid_ > 0) kill(pid_, SIGINT);
}

void EngineChannel::ReadAvailable() {
  char buffer[65536];
  const ssize_t n = read(output_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) {
    if (!partial_.empty()) lines_.push_back(partial_);
    partial_.clear();
    close(output_);
    output_ = -1;
    return;
  }
  partial_.append(buffer, static_cast<size_t>(n));
  size_t start = 0, newline;
  while ((newline = partial_.find('\n', start)) != std::string::npos) {
    lines_.push_back(partial_.substr(start, newline - start));
    start = newline + 1;
  }
  partial_.erase(0, start);
}

bool EngineChannel::NextLine(std::string& line) {
  if (lines_.empty()) return false;
  line = std::move(lines_.front());
  lines_.pop_front();
  return true;
}

void EngineChannel::WaitForOutput(const std::vector<EngineChannel*>& channels, double seconds) {
  for (EngineChannel* c : channels)
    if (!c->lines_.empty() || c->output_ < 0) return;
  std::vector<pollfd> fds;
  for (EngineChannel* c : channels) fds.push_back({c->output_, POLLIN, 0});
  const int milliseconds = seconds <= 0 ? 0 : static_cast<int>(seconds * 1000) + 1;
  if (poll(fds.data(), fds.size(), milliseconds) <= 0) return;
  for (size_t i = 0; i < fds.size(); i++)
    if (fds[i].revents) channels[i]->ReadAvailable();
}

void EngineChannel::Reap(bool wait) {
  if (pid_ <= 0) return;
  int status = 0;
  if (waitpid(pid_, &status, wait ? 0 : WNOHANG) != pid_) return;
  pid_ = -1;
  ended_ = WIFEXITED(status) ? "exited with status " + std::to_string(WEXITSTATUS(status))
                             : "killed by signal " + std::to_string(WTERMSIG(status));
}

int EngineChannel::Finish(double seconds) {
  if (input_ >= 0) close(input_);
  input_ = -1;
  const double until = SoakClock() + seconds;
  while (output_ >= 0 && SoakClock() < until) {
    pollfd fd = {output_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>((until - SoakClock()) * 1000) + 1) > 0) ReadAvailable();
  }
  while (pid_ > 0 && SoakClock() < until) {
    Reap(false);
    if (pid_ > 0) usleep(2000);
  }
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Reap(true);
    ended_ = "killed after " + std::to_string(static_cast<int>(seconds)) + " s without ending";
    return -1;
  }
  const std::string prefix = "exited with status ";
  return ended_.rfind(prefix, 0) == 0 ? std::stoi(ended_.substr(prefix.size())) : -1;
}

std::string EngineChannel::Errors() const {
  std::ifstream file(errorFile_);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
