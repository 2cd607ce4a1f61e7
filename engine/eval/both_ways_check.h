// SPDX-License-Identifier: GPL-3.0-or-later
// The debug check of builds with VELMORA_EVAL_CHECK: what the evaluation takes
// from the pawn cache or from state kept by MakeMove and TakeBack is computed
// again the long way, and the first difference stops the program with the
// position and both values on standard error.
#pragma once
#include "side_frame.h"

// The state MakeMove and TakeBack keep beside the board (piece lists and sets,
// the mirrored board, key, material) against a recomputation.
void CheckPositionState();

// Pawn counts, files and extreme files of both sides against a count on the board.
void CheckPawnFacts();

// The pawn terms of a side pass, mg and eg as the cache gave them, against
// the pawn-by-pawn computation.
void CheckPawnTerms(const SideFrame& side, int mg, int eg);
