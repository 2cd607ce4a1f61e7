// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_channel.h"

#include <signal.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using test_support::Clock;

// How long a line may wait for an engine that reads nothing; one that has
// stopped reading is then found silent by the game's own hang limit.
constexpr auto SendLimit = std::chrono::seconds(30);

// Builds the launch as one expression, which lets the constructor start process_ in its
// initializer list.
test_support::Launch LaunchOf(const std::vector<std::string>& command, const std::string& directory,
                              const std::string& errorFile) {
  test_support::Launch launch;
  launch.command = command;
  launch.directory = directory;
  launch.error_file = errorFile;
  return launch;
}

// Fractional seconds are cast to the clock's own ticks, so that After(0.5) still gives a plain
// Clock::time_point.
Clock::time_point After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

double SoakClock() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// errorFile_ must stay declared before process_: members are initialized in that order, and the
// launch reads it.
EngineChannel::EngineChannel(const std::vector<std::string>& command, const std::string& directory)
    : errorFile_(directory + "/stderr.txt"), process_(LaunchOf(command, directory, errorFile_)) {}

void EngineChannel::Send(const std::string& line) { process_.write(line + "\n", Clock::now() + SendLimit); }

void EngineChannel::Interrupt() { process_.send_signal(SIGINT); }

bool EngineChannel::NextLine(std::string& line) {
  if (std::optional<std::string> whole = process_.take_line()) {
    line = std::move(*whole);
    return true;
  }
  // Text without a newline is handed out only when the output has closed with bytes still untaken;
  // before that, the rest of the line may yet arrive.
  if (process_.output_open() || Ended()) return false;
  line = process_.take_rest();
  return true;
}

// Closed output alone is not the end: while bytes remain untaken this stays false, so a caller
// still gets the last lines.
bool EngineChannel::Ended() const {
  return !process_.output_open() && process_.taken() == process_.output().size();
}

void EngineChannel::WaitForOutput(const std::vector<EngineChannel*>& channels, double seconds) {
  std::vector<test_support::ChildProcess*> processes;
  for (EngineChannel* channel : channels) processes.push_back(&channel->process_);
  test_support::ChildProcess::wait_for_output(processes, After(seconds));
}

int EngineChannel::Finish(double seconds) {
  process_.close_input();
  // Reading and waiting share this one deadline, so together they get seconds, not twice that. The
  // output is drained first, because a program blocked on a full pipe could not exit.
  const Clock::time_point until = After(seconds);
  process_.read_to_end(until);
  const test_support::Exit exit = process_.wait_exit(until);
  if (exit.killed) {
    ended_ = "killed after " + std::to_string(static_cast<int>(seconds)) + " s without ending";
    return -1;
  }
  ended_ = exit.exited ? "exited with status " + std::to_string(exit.code)
                       : "killed by signal " + std::to_string(exit.signal);
  return exit.exited ? exit.code : -1;
}

// Reads the file afresh on each call; one that cannot be opened gives an empty string.
std::string EngineChannel::Errors() const {
  std::ifstream file(errorFile_);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}
