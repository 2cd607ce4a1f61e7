// Attack test and pin detection for the move generators.
#pragma once
#include <cstdint>

#include "piece.h"

// 0: no piece of colour attacks square; 2: a pawn, knight or slider does;
// 1: only the colour's king does.
int IsAttacked(Square square, int colour);

// Non-zero marks a square whose piece's moves must be made and tested for legality.
extern uint8_t PinTable[BOARD_SIZE];
// Set by ComputePins when the side to move is in check: then every move is
// made, tested and taken back; otherwise PinTable marks the king (1) and each
// pinned piece (the step of its pin line, 1, 10, 11 or 9).
extern bool EveryMoveTested;

void ComputePins(int inCheck);
