// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's game and protocol state, in one object (FrontEnd): the
// test-position tally, the interpreter's line buffer and read-ahead, the
// prompt, the pondering state of the game loop, the resign count, the
// options' values and the input poll's pacing. FrontEnd.Reset() puts it back to the values the program
// starts with, together with the settings and the data files (tests use it).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/move.h"
#include "data_files.h"
#include "engine_options.h"

// The one line buffer of the interpreter: empty, or one pending line ending in
// its newline. One read takes at most 254 characters, newline included; a UCI
// client's "position" command may hold a whole game's moves, and the longest
// game at six characters a move and its set-up fit a long read.
constexpr int INPUT_LINE_READ = 254;
constexpr int LONG_INPUT_LINE_READ = 131072;
constexpr int INPUT_LINE_SIZE = LONG_INPUT_LINE_READ + 2;

constexpr uint64_t NO_NODE_LIMIT = UINT64_MAX;

// The reply the engine expects to its last move, for "hint": valid while the
// position is the one its move left (same key and ply).
struct ExpectedReplyRecord {
  Move move{};
  uint32_t key = 0;
  int ply = -1;
};

struct FrontEndState {
  // Test positions tried and solved in this run.
  int TestsTried = 0;
  int TestsSolved = 0;

  char InputLine[INPUT_LINE_SIZE];
  // Bytes read from standard input and not yet handed out (input_line.cpp).
  char Pending[4096];
  int PendingStart = 0, PendingEnd = 0;

  // The next prompt is left out once (after a comment or a test position).
  bool SuppressPrompt = false;

  // Pondering: the opponent reply the engine thinks on, and the opponent's legal
  // moves in the position after the engine's move (a ponder hit is parsed there).
  Move PonderMove{};
  Move PonderReplies[MAX_MOVES];
  int PonderReplyCount = 0;

  // Consecutive engine moves with a losing score, for the resign rule.
  int ResignCount = 0;

  // A search of the game loop or of a test position is running (from its start
  // to the end of the engine's turn, pondering set-up included), and whether a
  // line that came during it abandoned it: its move is then taken back unsaid.
  bool SearchUnderWay = false;
  bool SearchAbandoned = false;

  ExpectedReplyRecord ExpectedReply;

  // Work held until the running search ends (HoldUntilSearchEnds).
  std::vector<std::function<void()>> HeldWork;

  // The directories the command line named, for a client that changes them back.
  DataDirectories StartDirectories;

  // The options' values (engine_options.h), and the command line's, their defaults.
  OptionValues Options, CommandLineOptions;
  // The name of the log file of -g, for the message when it cannot be written.
  std::string LogFileName;

  // The input poll's pacing (input_polling.h).
  int PollInterval = 4000;       // nodes between two polls
  uint64_t LastPollNodes = 0;    // NodeCount at the last poll
  long long LastPollTime = 0;    // WallClockMilliseconds at the last poll
  long long LastStatusLine = 0;  // WallClockMilliseconds when the console's status line was last drawn
  uint64_t NodeLimit = NO_NODE_LIMIT;  // the search stops, as on time, once NodeCount reaches it
  int DeepestPly = 0;            // the deepest ply the running search has reached

  // Back to the start-up values: default settings, no data files (open ones
  // are closed), clocks 60000, tallies 0, empty input line, nothing read
  // ahead, the console's protocol. The poll's pacing stays as it is.
  void Reset();
};

extern FrontEndState FrontEnd;

// The engine searches its own move: not a ponder search, not an analysis.
bool OwnSearchUnderWay();

// A ponder search is running (the interpreter runs inside it).
bool Pondering();

// Work that has to wait for the end of the running search: the answer to a
// "ping" that came during the engine's own search (it follows the move), a new
// table size. Carried out in the order held, by CarryOutHeldWork.
void HoldUntilSearchEnds(std::function<void()> work);
void CarryOutHeldWork();
