// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's module state, in one place: the test-position tally, the
// interpreter's line buffer and prompt, the pondering state of the game loop
// and the resign count. ResetFrontEndState puts it back to the values the
// program starts with, together with the engine's settings (tests use it).
#pragma once
#include <cstdint>
#include <functional>

#include "board/move.h"

// Test positions tried and solved in this run.
extern int TestsTried;
extern int TestsSolved;

// The one line buffer of the interpreter: empty, or one pending line ending in
// its newline. One read takes at most 254 characters, newline included; a UCI
// client's "position" command may hold a whole game's moves, and the longest
// game at six characters a move and its set-up fit a long read.
constexpr int INPUT_LINE_READ = 254;
constexpr int LONG_INPUT_LINE_READ = 131072;
constexpr int INPUT_LINE_SIZE = LONG_INPUT_LINE_READ + 2;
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

// A search of the game loop or of a test position is running (from its start
// to the end of the engine's turn, pondering set-up included), and whether a
// line that came during it abandoned it: its move is then taken back unsaid.
extern bool SearchUnderWay;
extern bool SearchAbandoned;

// The engine searches its own move: not a ponder search, not an analysis.
bool OwnSearchUnderWay();

// A ponder search is running (the interpreter runs inside it).
bool Pondering();

// Work that has to wait for the end of the running search: the answer to a
// "ping" that came during the engine's own search (it follows the move), a new
// table size. Carried out in the order held, by CarryOutHeldWork.
void HoldUntilSearchEnds(std::function<void()> work);
void CarryOutHeldWork();

// The reply the engine expects to its last move, for "hint": valid while the
// position is the one its move left (same key and ply).
struct ExpectedReplyRecord {
  Move move{};
  uint32_t key = 0;
  int ply = -1;
};
extern ExpectedReplyRecord ExpectedReply;

// Back to the start-up values: default settings, no data files (open ones are
// closed), clocks 60000, tallies 0, empty input line, nothing read ahead, the
// console's protocol.
void ResetFrontEndState();
