// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine_process.h"

#include <signal.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

extern char** environ;

namespace {

using test_support::Clock;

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

test_support::Launch LaunchOf(const EngineRun& run) {
  test_support::Launch launch;
  launch.command = Command(run);
  launch.environment = Environment(WithPrivateLearning(run));
  launch.directory = run.directory;
  if (run.terminal) {
    // A Linux program gets the terminal in its usual line mode (Enter, CR,
    // ends a line; Ctrl-C is the interrupt signal). Wine's console takes the
    // terminal raw and reads the keys itself; it starts raw, so that a key
    // typed before Wine takes over is not changed on the way.
    launch.input = test_support::Input::session_terminal;
    launch.raw_terminal = program_under_test::windows();
    launch.shown_text = true;
  }
  return launch;
}

Clock::time_point After(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

EngineProcess::EngineProcess(const EngineRun& run)
    : deadline_(After(run.timeoutSeconds)), process_(LaunchOf(run)) {}

void EngineProcess::Send(const std::string& text) { process_.write(text, deadline_); }

void EngineProcess::Interrupt() { process_.send_signal(SIGINT); }

bool EngineProcess::WaitFor(const std::string& needle, double seconds, size_t from) {
  return process_.wait_for(needle, from, std::min(deadline_, After(seconds)));
}

std::string EngineProcess::Await(const std::string& text, double seconds) {
  const size_t from = process_.taken();
  if (std::optional<std::string> part = process_.take_through(text, std::min(deadline_, After(seconds)))) return *part;
  return "<missing " + text + ">" + process_.output().substr(from);
}

EngineResult EngineProcess::Finish() {
  process_.close_input();
  EngineResult result;
  const bool ended = process_.read_to_end(deadline_);
  const test_support::Exit exit = ended ? process_.wait_exit(deadline_) : process_.kill();
  result.output = process_.output();
  result.errors = process_.errors();
  result.timedOut = exit.killed;
  result.status = exit.exited ? exit.code : -1;
  result.signal = exit.exited ? 0 : exit.signal;
  return result;
}

EngineResult RunEngine(const std::string& input, const EngineRun& run) {
  EngineProcess engine(run);
  engine.Send(input);
  return engine.Finish();
}
