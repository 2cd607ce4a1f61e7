// SPDX-License-Identifier: GPL-3.0-or-later
// King and pawn endings: the rule of the square and key squares for a single
// pawn, king activity, pawn weaknesses and runners when there are more. Like
// the other specialist evaluators (endgame.h), the value is the positional part
// for the side to move.
#pragma once
#include "board/piece.h"

// King and pawn against king in the strong side's frame; tm = 1 when the strong
// side is to move. Value for the strong side.
int KingPawnKing(Square K, Square P, Square k, int tm);

// Kings and pawns only.
int PawnEnding();
