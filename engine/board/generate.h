// SPDX-License-Identifier: GPL-3.0-or-later
// The move generator: all legal moves (the quiescence search's generators are
// in generate_quiescence.h).
#pragma once
#include <cstdint>

#include "board_scratch.h"
#include "move.h"

// All legal moves of the side to move; inCheck must say whether it is in check.
int GenerateMoves(Move* list, int inCheck);
