// SPDX-License-Identifier: GPL-3.0-or-later
// Thinking output: lines for new best moves, fail highs and lows, iterations,
// the final summary, and the console status line.
#pragma once
#include "board/move.h"

// Line kinds, named after the root search event that prints them.
enum ThinkingKind {
  THINK_SUMMARY = 0,
  THINK_NEW_BEST = 1,
  THINK_BETTER_MOVE = 2,
  THINK_ITERATION_END = 3,
  THINK_FAIL_LOW = 4,
  THINK_FAIL_HIGH = 5,
};

constexpr int THINKING_LINE_SIZE = 1024;

// Prints one line, or writes it to destination instead.
void PrintThinking(int kind, char* destination = nullptr);

// The parts of PrintThinking that the lines of every protocol share: the time
// the search has run, whether a line of the kind is shown now (the first half
// second of a search stays silent, a stopped search too), and the copy in the
// console's form that the log file receives.
int ThinkingElapsed();
bool ThinkingLineDue(int kind, int elapsed);
void LogThinking(int kind, int elapsed);

// Writes the best line the root search reports, perLine moves a line.
void FormatPV(int perLine, int indent, char* destination = nullptr);

// The console status line for the move at index, drawn over by the next output.
void PrintStatusLine(const Move* list, int index, int count);
