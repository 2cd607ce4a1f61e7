// Attack test and pin detection for the move generators.
#pragma once
#include <cstdint>

#include "piece.h"

// 0: no piece of colour attacks square; 2: a pawn, knight or slider does;
// 1: only the colour's king does.
int IsAttacked(Square square, int colour);

// Non-zero marks a square whose piece's moves must be made and tested for legality.
extern uint8_t PinTable[BOARD_SIZE];

void ComputePins(int inCheck);
