// SPDX-License-Identifier: GPL-3.0-or-later
// Attack test and pin detection for the move generators.
#pragma once
#include <cstdint>

#include "piece.h"

// 0: no piece of colour attacks square; 2: a pawn, knight or slider does;
// 1: only the colour's king does.
int IsAttacked(Square square, Side colour);

// Non-zero marks a square whose piece's moves must be made and tested for legality.
extern uint8_t PinTable[BOARD_SIZE];
// PinTable marks the king (1) and each pinned piece (the step of its pin line,
// 1, 10, 11 or 9). Set by ComputePins when the side to move is in check: then
// every move is tested, and a move of a piece other than the king is legal
// only when the piece is not pinned and its destination is marked in
// CheckResolvers (the checker's square and the squares between it and the king).
extern bool EveryMoveTested;
extern uint8_t CheckResolvers[BOARD_SIZE];

void ComputePins(int inCheck);
