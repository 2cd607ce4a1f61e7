// SPDX-License-Identifier: GPL-3.0-or-later
// State of the running search, in one place; the root search resets it when it
// starts. The ply and depth counters, which MakeMove keeps, live with the
// position (board/position.h).
#pragma once
#include <cstdint>

#include "board/move.h"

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
