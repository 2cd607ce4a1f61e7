// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's module state, in one place: the test-position tally, the
// interpreter's line buffer and prompt, the pondering state of the game loop
// and the resign count. ResetFrontEndState puts it back to the values the
// program starts with, together with the engine's settings (tests use it).
#pragma once
#include "board/move.h"

// Test positions tried and solved in this run.
extern int TestsTried;
extern int TestsSolved;

// The one line buffer of the interpreter: empty, or one pending line ending in
// its newline. One read takes at most 254 characters, newline included.
constexpr int INPUT_LINE_SIZE = 256;
constexpr int INPUT_LINE_READ = 254;
extern char InputLine[INPUT_LINE_SIZE];

// The next prompt is left out once (after a comment or a test position).
extern bool SuppressPrompt;

// Pondering: the opponent reply the engine thinks on, and the opponent's legal
// moves in the position after the engine's move (a ponder hit is parsed there).
extern Move PonderMove;
extern Move PonderReplies[MAX_MOVES];
extern int PonderReplyCount;

// Consecutive engine moves with a losing score, for the resign rule.
extern int ResignCount;

// Back to the start-up values: default settings, no data files (open ones are
// closed), clocks 60000, tallies 0, empty input line, nothing read ahead.
void ResetFrontEndState();
