// SPDX-License-Identifier: GPL-3.0-or-later
// The engine-wide state every layer reads, in one place: the engine's settings
// with the clocks told by the GUI, and the open data files. The front end fills it
// from options and commands. ResetSettings puts it back to the values the
// program starts with (tests use it).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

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

// Data files, located and opened at start-up and kept open for the whole run.
// The book, ECO and learning code read them; a missing file is a null handle.
extern FILE* PrimaryBook;
extern FILE* SecondaryBook;
extern FILE* EcoFile;
extern FILE* LearnFile;
extern long PrimaryBookSize;
extern long SecondaryBookSize;
extern long LearnFileSize;
// Key range of the secondary book: its first record's key and its last one's.
extern uint32_t SecondaryFirstKey;
extern uint32_t SecondaryLastKey;
extern std::string PrimaryBookPath;
extern std::string SecondaryBookPath;
extern std::string EcoFilePath;
extern std::string LearnFilePath;

// Back to the start-up values: default settings, no data files (open ones are
// closed), clocks 60000.
void ResetSettings();
