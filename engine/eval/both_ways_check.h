// SPDX-License-Identifier: GPL-3.0-or-later
// What the evaluation takes from the pawn cache or from state kept by MakeMove
// and TakeBack, or finds from the piece sets, computed again the long way. Each
// comparison returns null when both ways agree, else a description of the
// first difference. Builds with VELMORA_EVAL_CHECK run them at every
// evaluation and stop at the first difference (StopOnDifference); the tests
// run them over whole suites of positions.
#pragma once
#include "side_frame.h"

// The state MakeMove and TakeBack keep beside the board (piece lists and sets,
// the mirrored board, key, material) against a recomputation.
const char* PositionStateDifference();

// Pawn counts, files and extreme files of both sides against a count on the board.
const char* PawnFactsDifference();

// The pawn terms of a side pass, mg and eg as the cache gave them, against
// the pawn-by-pawn computation.
const char* PawnTermsDifference(const SideFrame& side, int mg, int eg);

// What the piece scan found from the piece sets (the attack map's real squares,
// the piece counters, mobility and the pins; score is the mobility it added)
// against a walk along every ray square by square.
const char* PieceScanDifference(int score);

// Throws a FatalError that names the difference and the position, for standard
// error and an abort; nothing when there is none.
void StopOnDifference(const char* difference);
