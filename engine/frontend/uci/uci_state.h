// SPDX-License-Identifier: GPL-3.0-or-later
// The UCI dialogue's state, in one object (Uci): the command line's time
// control, the running "go", the position a refused "position" command
// restores, and what the info lines of the running search need.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "board/move.h"
#include "board/position.h"
#include "core/settings.h"
#include "uci_go.h"

// The time control of the command line.
struct TimeControl {
  TimeMode timeMode;
  int timeBudget, movesPerControl, incrementSeconds, incrementHundredths, depthLimit;
};

// What "bestmove" waits for once the search has ended: nothing, "stop" (an
// infinite search), or "ponderhit" or "stop" (a ponder search).
enum class Awaited { Nothing, Stop, PonderHit };

// The running "go": its words, what its answer waits for, whether its search
// still runs, and for a ponder search the limits it takes at "ponderhit",
// worked out at the root when it began.
struct RunningGo {
  GoCommand command;
  Awaited awaited = Awaited::Nothing;
  bool searching = false;
  TimeMode timeMode = TimeMode::Clock;
  int timeBudget = 0, depthLimit = 0, softLimit = 0;
  long long hardLimitMilliseconds = 0;
};

// The running "go", as its lines need it.
struct GoRecord {
  std::chrono::steady_clock::time_point start;
  long long lastLine = 0;     // milliseconds into the search of the last info line
  bool linesBegun = false;    // the search has reported an iteration or a best line
  bool summaryDue = false;    // the search ended with a summary: a final info line goes before "bestmove"
};

struct UciState {
  TimeControl CommandLineTime{TimeMode::AveragePerMove, 1000, 0, 0, 0, 0};
  RunningGo Running;
  Position Saved;
  GoRecord Go;
};

extern UciState Uci;
