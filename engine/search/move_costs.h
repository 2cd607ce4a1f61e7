// SPDX-License-Identifier: GPL-3.0-or-later
// Search extensions: moves that deserve a deeper look get a cost below 100
// hundredths of a ply, so MakeMove takes less depth for them.
#pragma once
#include "board/move.h"

// Step A, full-width nodes only: replies to check and passed-pawn pushes.
void AssignCheckAndPawnCosts(Move* list, int count, int inCheck, int staticScore, int expectedScore);

// Step B, every node with a move list: recaptures and the capture into a pawn ending.
void AssignRecaptureCosts(Move* list, int count, int staticScore, int expectedScore);
