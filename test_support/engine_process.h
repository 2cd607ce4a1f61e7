// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the real engine program as a GUI or a person would: writes input lines,
// collects what it prints, and kills it when it takes too long, so that no test
// can hang. The programs are those under test (program_under_test.h): this
// build's, or the Windows build's under Wine. The end-to-end tests of the front
// end, the search, the manual pages and the install share it; it keeps the
// names those tests have always used.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "child_process.h"
#include "program_under_test.h"

// The two programs built from the engine's sources, by their names as programs under test.
inline const std::string Velmora = "velmora";
inline const std::string Velmoraf = "velmoraf";

struct EngineRun {
  // A program under test by name, or any program by its absolute path (such as
  // a copy of one); either is started through the launcher of the programs under test.
  std::string program = Velmora;
  std::vector<std::string> arguments;
  // Extra environment; the test's own VELMORA*, HOME and XDG_STATE_HOME are dropped.
  std::vector<std::pair<std::string, std::string>> environment;
  std::string directory;  // working directory; the test's own when empty
  // Standard input and output on a new terminal (a console under Wine), the
  // engine's controlling terminal, instead of pipes.
  bool terminal = false;
  double timeoutSeconds = 60;  // the whole run's limit
};

struct EngineResult {
  std::string output;  // standard output; from a terminal, the text it shows
  std::string errors;  // standard error
  int status = -1;     // exit status, -1 when killed or ended by a signal
  int signal = 0;      // the signal that ended it, 0 when it exited
  bool timedOut = false;
};

class EngineProcess {
 public:
  explicit EngineProcess(const EngineRun& run);

  // Writes text to the engine's input, reading its output meanwhile.
  void Send(const std::string& text);
  // Reads output until it contains needle at or after offset from; false on
  // timeout or end of output.
  bool WaitFor(const std::string& needle, double seconds = 20, size_t from = 0);
  // Reads output until text comes after what was awaited before, and returns
  // everything from there up to and including it; when it does not come,
  // "<missing TEXT>" and what came instead, and nothing counts as awaited.
  std::string Await(const std::string& text, double seconds = 120);
  // Counts all output read so far as awaited: the next Await reads on from here.
  void SkipOutputSoFar() { process_.take_rest(); }
  // How much of the output has been awaited.
  size_t Awaited() const { return process_.taken(); }
  // Sends the interrupt signal, as a GUI does to an engine that does not poll.
  void Interrupt();
  // Closes the input, reads everything and waits for the end (kills on timeout).
  EngineResult Finish();
  const std::string& Output() const { return process_.output(); }

 private:
  test_support::Clock::time_point deadline_;
  test_support::ChildProcess process_;
};

// Starts the engine, sends input, closes it and returns everything.
EngineResult RunEngine(const std::string& input, const EngineRun& run = {});
