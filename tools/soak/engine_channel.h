// SPDX-License-Identifier: GPL-3.0-or-later
// One engine program run over pipes as a GUI runs it: lines in, lines out, the
// interrupt signal, and how it ended. A thin use of the tests' child-process
// harness (test_support/child_process.h); POSIX only, like the rest of the soak tool.
#pragma once

#include <string>
#include <vector>

#include "child_process.h"

class EngineChannel {
 public:
  // Starts the command (its first word found through PATH) in directory; its
  // standard error goes to a file there. A launcher's words may come before
  // the program ("wine velmora.exe").
  EngineChannel(const std::vector<std::string>& command, const std::string& directory);

  // Writes the line and its newline; a program that has gone is noticed on reading.
  void Send(const std::string& line);
  void Interrupt();

  // Takes the next whole line read so far (without its newline); at the end
  // of the output, an unfinished last line too.
  bool NextLine(std::string& line);
  // True once the program's output has ended and every line was taken.
  bool Ended() const;

  // Closes the input and waits up to seconds for the program to end (then kills
  // it). Returns the exit status, or -1 for a signal or a kill; the output lines
  // not yet taken stay available.
  int Finish(double seconds);
  // What the program wrote on standard error (sanitizer reports land there).
  std::string Errors() const;
  // "exited with status N", "killed by signal N", or "running".
  const std::string& EndDescription() const { return ended_; }

  // Waits up to seconds until one of the channels has a whole line or has ended.
  static void WaitForOutput(const std::vector<EngineChannel*>& channels, double seconds);

 private:
  std::string errorFile_;
  test_support::ChildProcess process_;
  std::string ended_ = "running";
};

// Seconds on a monotonic clock.
double SoakClock();
