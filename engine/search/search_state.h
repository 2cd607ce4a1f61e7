// SPDX-License-Identifier: GPL-3.0-or-later
// The search's state, in one object (Searcher): the stop request, the node
// counter, the principal variation, the history and counter-move tables, the
// root move list and its bookkeeping, the time control's readings, the
// transposition table, the counters reported at exit, and the two hooks the
// front end installs (input poll and reporter). The root search resets what
// belongs to one search when it starts; Reset puts everything back to the
// start-up values for a test. The ply and depth counters, which MakeMove
// keeps, live with the position (board/position.h).
#pragma once
#include <cstdint>

#include "board/move.h"

// Triangular principal-variation table: row p holds the best line from ply p,
// terminated by a move whose from is 0; row 0 is the root's line.
constexpr int PV_ROWS = 42;  // the deepest node that makes moves is at ply 38
constexpr int PV_LENGTH = 42;

struct CounterMove {
  int from, to;
};

// One line the root search reports: its root move first (moves[0]), its score
// from the root side's view, the iteration that scored it (IterationNumber; 0
// for a book move) and its moves up to the first one not legal where it stands.
struct RootLine {
  Move moves[PV_LENGTH];
  int length = 0;
  int score = 0;
  int depth = 0;
};

// The root moves a client chose to search (root_search.h): all legal moves
// unless chosen is set.
struct RootMoveChoice {
  bool chosen = false;
  int count = 0;
  Move moves[MAX_MOVES];
};

// The most lines a search finds and reports.
constexpr int MAX_LINES = 64;

// Depth and score of the last iteration completed beyond three plies.
struct LearningPair {
  int depth, score;
};

struct TableEntry;
class SearchReporter;

// The poll of a search nobody feeds input to: it does nothing.
void NoInput();
// The console's speech (search_reporter.h), the reporter until another is installed.
SearchReporter& ConsoleSearchSpeech();

// The search's stop request: run on; stop at once (input, interrupt, ponder
// miss); stop because the move's time is up. The interrupt handler writes it.
enum class StopRequest : int { Run, AtOnce, TimeUp };

struct SearchState {
  volatile StopRequest StopSearch = StopRequest::Run;
  int IgnoreStop = 0;      // set while the root orders its moves: loops ignore StopSearch
  uint64_t NodeCount = 0;  // Search calls since the root search started
  // A new root search counts its nodes from 0, and its first node finds the
  // next time check (time_control.h).
  void RestartNodeCount() {
    NodeCount = 0;
    NextTimeCheck = 1;
  }
  Move PVTable[PV_ROWS][PV_LENGTH];

  // Move ordering (move_ordering.h); cleared at the start of every root search.
  uint32_t HistoryTable[99][99];
  uint32_t HistoryMax = 1;
  CounterMove CounterMoveTable[99][99];

  // The root move list (root_search.h); index 0 always holds the current best move.
  Move RootMoves[MAX_MOVES];
  RootMoveChoice RootChoice;  // the moves of the list a client chose
  int RootMoveCount = 0;
  int CurrentRootMove = 0;
  int ForcingCount = 0;     // moves at the front exempt from reordering by node count
  int EasyMove = 0;         // 0 none; 1 and 2 clear leads; 3 a single legal move
  int BestChanges = 0;      // new best root moves in this iteration
  int IterationNumber = 2;  // 3 for the first iteration
  int BestChangeTime = 0;   // clock reading when the best move last changed
  // Nodes each root move took in the current iteration, by list position.
  uint32_t RootNodeCounts[MAX_MOVES];
  LearningPair Learned{};

  // What the root search reports (root_lines.h): its lines, best first.
  RootLine Lines[MAX_LINES];
  int LineCount = 0;

  // Set along the first line searched in an iteration (the previous principal variation).
  int FollowingPV = 0;
  // The root's score of the last completed iteration, from the root side's view.
  int RootScore = 0;

  // The time control (time_control.h).
  int SearchStart = 0;           // ReadClock at the start of the root search
  // The hard limit is checked on the wall clock's milliseconds: on its
  // centiseconds a limit of one centisecond ends after one to two, and near
  // the end of the clock every move paid that.
  long long SearchStartMilliseconds = 0;
  // The hard limit as checked: timeBudget's centiseconds, or below one
  // centisecond a move the clock mode's share in milliseconds.
  long long HardLimitMilliseconds = 10000;
  int SoftLimit = 1;             // tested between iterations
  int TimeCheckInterval = 2000;  // nodes between two in-search checks
  uint64_t NextTimeCheck = 1;    // the next node at which TimeCheckStep runs

  // The transposition table (transposition.h). Number of entries, 0 meaning
  // no table, sized by the -t and -T options; and 2^64 / HashEntries rounded
  // up, set when the table is allocated, with which TableIndex finds
  // key % HashEntries by multiplications instead of a division.
  uint32_t HashEntries = 70000;
  TableEntry* TranspositionTable = nullptr;
  uint64_t TableIndexFactor = 0;

  // Counters kept across root searches, reported at exit.
  int SearchCount = 0;  // root searches with a legal move; also the table's age
  int BookMisses = 0;
  long long DepthSum = 0;
  long long NpsSum = 0;

  // Hooks the front end installs at start-up (poll_input.h, search_reporter.h).
  void (*PollInput)() = NoInput;
  SearchReporter* SearchReport = &ConsoleSearchSpeech();

  // Back to the start-up values for a test: every table and counter cleared,
  // no stop request, the transposition table's entries cleared (its size and
  // allocation stay), the hooks as installed.
  void Reset();
};

extern SearchState Searcher;

inline bool StopRequested() { return Searcher.StopSearch != StopRequest::Run; }
