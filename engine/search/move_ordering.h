// SPDX-License-Identifier: GPL-3.0-or-later
// Move ordering: history and counter-move tables, the ordering scores of a node's
// moves, and the random thinning of move lists for weakened play.
#pragma once
#include <cstdint>

#include "board/move.h"
#include "transposition.h"


// Clears the history and counter-move tables; done at the start of every root search.
void ResetHistory();

// Records a quiet move that caused a cut-off; called after it was taken back.
void UpdateHistory(int from, int to);

// Writes the ordering score of every move of a node's list.
void OrderMoves(Move* list, int count, const TableEntry* entry);

// Removes moves at random when the engine plays at an easy level.
int WeakenMoveList(Move* list, int count);

// Uniform random number 0..127 for the easy level's choices.
int Random128();
