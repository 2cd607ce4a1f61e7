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
