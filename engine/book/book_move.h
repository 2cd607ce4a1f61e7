// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's book move: the primary book first, the secondary book when the
// primary offers no legal move, then a random choice weighted by the candidates.
#pragma once
#include "board/move.h"

// Index into moves (the legal moves of the current position) of the chosen book
// move, or -1. The caller plays it. With showThinking on, prints the candidates.
int BookMove(Move* moves, int count);
