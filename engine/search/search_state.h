// State of the running search, in one place. MakeMove and TakeBack keep the two
// counters; the root search resets the rest when it starts.
#pragma once
#include <cstdint>

#include "board/move.h"
#include "board/position.h"

extern int SearchPly;       // plies from the root of the search
extern int RemainingDepth;  // hundredths of a ply left before the horizon

// 0 run; 1 stop at once (input, interrupt, ponder miss); 2 the move's time is up.
extern volatile int StopSearch;
extern int IgnoreStop;      // set while the root orders its moves: loops ignore StopSearch
extern uint64_t NodeCount;  // Search calls since the root search started

// Triangular principal-variation table: row p holds the best line from ply p,
// terminated by a move whose from is 0; row 0 is the root's line.
constexpr int PV_ROWS = 42;  // the deepest node that makes moves is at ply 38
constexpr int PV_LENGTH = 42;
extern Move PVTable[PV_ROWS][PV_LENGTH];

// Counters kept across root searches, reported at exit.
extern int SearchCount;  // root searches with a legal move; also the table's age
extern int BookMisses;
extern long long DepthSum;
extern long long NpsSum;

// The value of a drawn position for the side to move at the current ply.
inline int DrawValue() { return SearchPly % 2 == 0 ? DrawScore : -DrawScore; }
