// SPDX-License-Identifier: GPL-3.0-or-later
// Command tables: the lines a protocol knows, what each does, and what a line
// that arrives while the engine searches does to that search. A protocol's
// reader is its tables, tried in order, and its handling of every other line.
// header-only: records and constants; the interpreter reads the tables.
#pragma once
#include <span>

#include "interpreter_actions.h"

// What a line that waits while the engine searches its own move (or analyses)
// does to the search. A ponder search has its own rule: the ponder guard.
enum class DuringSearch {
  MovesNow,  // the search stops, the engine moves, then the line is carried out
  Answers,   // the line only needs an answer: carried out at once, the search goes on
  Abandons,  // the search stops and its move is taken back unannounced (the game changed)
};

// One entry. A line matches when it begins with text; a text ending in a
// newline thus matches the whole line only. A ponder-guarded command cannot run
// during a ponder search: the search is stopped and the line kept, to be
// carried out once the game loop has taken the ponder search back.
struct Command {
  const char* text;
  bool ponderGuard;
  Outcome (*action)(const char* line);
  DuringSearch duringSearch = DuringSearch::MovesNow;
};

constexpr bool P = true;   // ponder guard
constexpr bool N = false;  // no guard: runs at once, also during a ponder search

struct CommandReader {
  std::span<const std::span<const Command>> tables;  // tried in order, entries in order
  Outcome (*otherLine)(const char* line);            // a line no entry takes
  DuringSearch (*otherLineDuringSearch)(const char* line);
  int longestLine;                                   // characters a line may hold, newline included
};
