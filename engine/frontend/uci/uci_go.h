// SPDX-License-Identifier: GPL-3.0-or-later
// A UCI client's "go": its limits turned into the engine's own time control,
// the search, and exactly one "bestmove" for it; "ponderhit", which makes a
// ponder search the real one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/interpreter_actions.h"

// The words of a "go" line. Times are milliseconds, colours WHITE and BLACK.
// A limit given is never below the least the engine can play by: a clock or
// a fixed time of 0 (a clock that ran over counts as 0), one ply, one node.
struct GoCommand {
  long long clock[3] = {-1, -1, -1};  // time left; -1 not given
  long long increment[3] = {0, 0, 0};
  int movesToGo = 0;                  // moves to the next time control; 0 not given
  long long moveTime = -1;            // a fixed time for this move; -1 not given
  int depth = 0;                      // plies; 0 not given
  int mate = 0;                       // moves of a mate to find; 0 not given
  uint64_t nodes = 0;                 // 0 not given
  bool infinite = false;
  bool ponder = false;
  std::vector<std::string> searchMoves;  // the words after "searchmoves": the root moves to search
};

// Reads the words after "go"; a word it cannot use is reported and skipped.
GoCommand ReadGoCommand(const char* text);

// Sets the engine's time control for a search with the limits of go in the
// current position: a fixed time, the clock of the side to move (with the
// Move Overhead taken off), a depth, a number of nodes, or, without any, the
// time control of the command line.
void SetSearchLimits(const GoCommand& go);

// The time control of the command line, the one a "go" without limits uses:
// taken when the client chooses UCI.
void KeepCommandLineTimeControl();

// "go": searches and answers "bestmove" (after "stop" for an infinite search,
// after "ponderhit" or "stop" for a ponder search). A "go" during a search
// is refused.
Outcome Go(const char* words);

// "ponderhit": the ponder search goes on as the real search, with the clock
// of its "go" counted from now.
Outcome PonderHit(const char* words);
