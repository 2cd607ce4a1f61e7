// SPDX-License-Identifier: GPL-3.0-or-later
// One engine program run over pipes as a GUI runs it: lines in, lines out, the
// interrupt signal, and how it ended. POSIX only, like the rest of the soak tool.
#pragma once
#include <sys/types.h>

#include <deque>
#include <string>
#include <vector>

class EngineChannel {
 public:
  // Starts the command (its first word found through PATH) in directory; its
  // standard error goes to a file there. A launcher's words may come before
  // the program ("wine velmora.exe").
  EngineChannel(const std::vector<std::string>& command, const std::string& directory);
  ~EngineChannel();  // kills a program still running
  EngineChannel(const EngineChannel&) = delete;
  EngineChannel& operator=(const EngineChannel&) = delete;

  // Writes the line and its newline; a program that has gone is noticed on reading.
  void Send(const std::string& line);
  void Interrupt();

  // Takes the next whole line read so far (without its newline).
  bool NextLine(std::string& line);
  // True once the program's output has ended and every line was taken.
  bool Ended() const { return output_ < 0 && lines_.empty(); }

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
  void ReadAvailable();
  void Reap(bool wait);

  pid_t pid_ = -1;
  int input_ = -1, output_ = -1;
  std::string errorFile_;
  std::string partial_;
  std::deque<std::string> lines_;
  std::string ended_ = "running";
};

// Seconds on a monotonic clock.
double SoakClock();
