// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's move choice: book, root ordering and iterative deepening.
#pragma once
#include "board/move.h"
#include "search.h"
#include "search_state.h"

// The chosen move, already made on the board, with its search score in score.
// Callers detect mate and stalemate first; with no legal move nothing is made.
Move RootSearch();

// The one-ply ordering pass over the root moves; returns the best score.
int RootOrder(Move* list, int count);

// The root moves a client chose to search (UCI's searchmoves, protocol 2's
// exclude and include) until a new position: the search considers those of
// them legal where it starts, all legal moves when none is.
void ChooseRootMoves(const Move* moves, int count);
const RootMoveChoice& ChosenRootMoves();

// All legal moves again, as after a new position.
void SearchAllRootMoves();
