// SPDX-License-Identifier: GPL-3.0-or-later
// Attack test and pin detection for the move generators.
#pragma once
#include <cstdint>

#include "board_scratch.h"
#include "piece.h"

// 0: no piece of colour attacks square; 2: a pawn, knight or slider does;
// 1: only the colour's king does.
int IsAttacked(Square square, Side colour);

// ComputePins fills Scratch.PinTable, Scratch.EveryMoveTested and
// Scratch.CheckResolvers (board_scratch.h).
void ComputePins(int inCheck);
