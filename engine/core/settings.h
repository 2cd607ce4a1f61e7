// SPDX-License-Identifier: GPL-3.0-or-later
// The engine-wide settings every layer reads, in one place, with the clocks
// told by the GUI. The front end fills them from options and commands.
// ResetSettings puts them back to the values the program starts with (tests
// use it).
#pragma once
#include <cstdint>
#include <cstdio>

struct EngineSettings {
  int timeBudget = 1000;       // centiseconds per move, or for the whole control in clock mode
  int movesPerControl = 0;     // 0: all moves
  int incrementSeconds = 0;
  int incrementHundredths = 0;  // of a second, beyond incrementSeconds ("level 0 0:10 0.1")
  int depthLimit = 0;          // hundredths of a ply, fixed-depth mode
  int depthCap = 0;            // hundredths of a ply, 0 none: no iteration goes deeper in any mode ("sd")
  int thinkingDelay = 50;      // centiseconds before thinking lines are shown
  int resignThreshold = 0;     // 0: never resign
  int benchmark = 0;
  int engineSide = 2;          // 0 none, 1 white, 2 black, 3 both
  int showThinking = 0;
  int xboardMode = 1;          // 0 console, 1 by option, 2 announced by "xboard"
  int useBook = 1;
  int useLearning = 1;
  int cpuTime = 0;
  int ponder = 0;              // 0 off, 1 idle, 2 pondering, 3 ponder time used up
  int analyzeMode = 0;
  int polling = 1;
  int timeMode = 1;            // 0 clock, 1 average per move, 2 fixed per move, 3 fixed depth
  uint8_t easyLevel = 0;       // 0..100, 0 = best play
  FILE* logFile = nullptr;
  // Remaining times in centiseconds as told by "time" and "otim".
  int EngineClock = 60000;
  int OpponentClock = 60000;
};

extern EngineSettings Settings;

// The increment per move in centiseconds.
inline long long IncrementCentiseconds() { return Settings.incrementSeconds * 100LL + Settings.incrementHundredths; }

// Back to the start-up values: default settings (the log file closed), clocks 60000.
void ResetSettings();
