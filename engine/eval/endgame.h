// SPDX-License-Identifier: GPL-3.0-or-later
// Specialist evaluators for a few material configurations. Each returns the
// positional part for the side to move, like EvaluatePosition.
#pragma once
#include "board/piece.h"

// One knight or bishop and one pawn on the board; 0 when not recognised.
int MinorPawn();

// Bishop and knight (or one knight) of colour c against the bare king.
int MinorMate(Side c);

// King, rook and pawn against king and rook.
int RookPawnRook();
