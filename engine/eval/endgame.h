// SPDX-License-Identifier: GPL-3.0-or-later
// Specialist evaluators for a few material configurations. Each returns the
// positional part for the side to move, like EvaluatePosition.
#pragma once
#include "board/piece.h"

// King and pawn against king in the strong side's frame; tm = 1 when the strong
// side is to move. Value for the strong side.
int KingPawnKing(Square K, Square P, Square k, int tm);

// Kings and pawns only.
int PawnEnding();

// One knight or bishop and one pawn on the board; 0 when not recognised.
int MinorPawn();

// Bishop and knight (or one knight) of colour c against the bare king.
int MinorMate(Side c);

// King, rook and pawn against king and rook.
int RookPawnRook();
