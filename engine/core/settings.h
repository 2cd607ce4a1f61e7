// SPDX-License-Identifier: GPL-3.0-or-later
// The engine-wide settings every layer reads, in one place, with the clocks
// told by the GUI. The front end fills them from options and commands.
// ResetSettings puts them back to the values the program starts with (tests
// use it).
#pragma once
#include <cstdint>
#include <cstdio>

#include "side.h"

// How the time of a search is set: moves in minutes plus increment (clock),
// average seconds per move, fixed time per move, or a fixed depth.
enum class TimeMode { Clock, AveragePerMove, FixedPerMove, FixedDepth };

// Pondering: off; on and idle; a ponder search is running; that search has
// used up the move's time.
enum class PonderState { Off, Idle, Running, TimeUsedUp };

// The dialogue in force. The console's dialogue serves a person and xboard
// protocol 1, which is on by the option -x (the default) or announced by the
// command "xboard"; "protover 2" moves to xboard protocol 2, "uci" to UCI.
// Settings.xboardMode holds it.
enum class Protocol { Console, XboardByOption, XboardAnnounced, Xboard2, Uci };

// A person may be reading: prompts, remarks and the console's layout of the
// thinking output (the console, and xboard protocol 1 by option).
constexpr bool ForAPerson(Protocol p) { return p == Protocol::Console || p == Protocol::XboardByOption; }

struct EngineSettings {
  int timeBudget = 1000;       // centiseconds per move, or for the whole control in clock mode
  int movesPerControl = 0;     // 0: all moves
  int incrementSeconds = 0;
  int incrementHundredths = 0;  // of a second, beyond incrementSeconds ("level 0 0:10 0.1")
  int depthLimit = 0;          // hundredths of a ply, fixed-depth mode
  int depthCap = 0;            // hundredths of a ply, 0 none: no iteration goes deeper in any mode ("sd")
  int thinkingDelay = 50;      // centiseconds before thinking lines are shown
  int resignThreshold = 0;     // 0: never resign
  bool benchmark = false;
  Side engineSide = BLACK;     // the sides the engine plays: none, one or both
  bool showThinking = false;
  Protocol xboardMode = Protocol::XboardByOption;
  bool useBook = true;
  bool useLearning = true;
  bool cpuTime = false;
  PonderState ponder = PonderState::Off;
  bool analyzeMode = false;
  bool polling = true;
  TimeMode timeMode = TimeMode::AveragePerMove;
  uint8_t easyLevel = 0;       // 0..100, 0 = best play
  uint32_t nodesPerMove = 0;   // 0: no limit; else no search goes further ("-n")
  int rating = 0;              // the rating that chose easyLevel and nodesPerMove, 0: none
  int multiPV = 1;             // lines the root search finds and reports, the best first
  int mateLimit = 0;           // moves, 0 none: the search ends once it has proved a mate in as many or fewer
  // A client waits for the search's own end, its last iteration or "stop"
  // (UCI's go infinite, depth, mate, ponder): a mate found does not end it.
  bool searchToLimit = false;
  FILE* logFile = nullptr;
  // Remaining times in centiseconds as told by "time" and "otim".
  int EngineClock = 60000;
  int OpponentClock = 60000;
};

extern EngineSettings Settings;

// A ponder search is running, with time left or not.
inline bool PonderSearchRunning() {
  return Settings.ponder == PonderState::Running || Settings.ponder == PonderState::TimeUsedUp;
}

// Weakened play, at an easy level or at a rating, does without the
// transposition table, pondering and learning.
inline bool Weakened() { return Settings.easyLevel != 0 || Settings.rating != 0; }

// An easy level counts its time in nodes, and works its time a move out for
// that clock; given nodes a move, it plays on the real clock with them.
inline bool ClockCountsNodes() { return Settings.easyLevel != 0 && Settings.nodesPerMove == 0; }

// The increment per move in centiseconds.
inline long long IncrementCentiseconds() { return Settings.incrementSeconds * 100LL + Settings.incrementHundredths; }

// Back to the start-up values: default settings (the log file closed), clocks 60000.
void ResetSettings();
