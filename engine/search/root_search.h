// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's move choice: book, root ordering and iterative deepening.
#pragma once
#include "board/move.h"
#include "search.h"

// The root move list; index 0 always holds the current best move.
extern Move RootMoves[MAX_MOVES];
extern int RootMoveCount;
extern int CurrentRootMove;
extern int ForcingCount;    // moves at the front exempt from reordering by node count
extern int EasyMove;        // 0 none; 1 and 2 clear leads; 3 a single legal move
extern int BestChanges;     // new best root moves in this iteration
extern int IterationNumber; // 3 for the first iteration
extern int BestChangeTime;  // clock reading when the best move last changed

// The chosen move, already made on the board, with its search score in score.
// Callers detect mate and stalemate first; with no legal move nothing is made.
Move RootSearch();

// The one-ply ordering pass over the root moves; returns the best score.
int RootOrder(Move* list, int count);
