// SPDX-License-Identifier: GPL-3.0-or-later
// Pawn structure and passed pawns of a side pass, and the endgame pawn-span
// majority.
#pragma once
#include "side_frame.h"

// Majority bonus by span index 0..16.
constexpr int PawnSpan[17] = {0, 0, 40, 50, 58, 64, 68, 68, 68, 68, 68, 68, 68, 68, 68, 68, 68};

// Centre weight by own-frame square, rank 8 first; shared with the piece terms.
constexpr int CentreSquare[64] = {
    0, 0, 0, 0, 0, 0, 0, 0,  // 8
    0, 0, 0, 1, 1, 0, 0, 0,  // 7
    0, 1, 2, 3, 3, 2, 1, 0,  // 6
    0, 0, 1, 2, 2, 1, 0, 0,  // 5
    0, 0, 0, 1, 1, 0, 0, 0,  // 4
    0, 0, 0, 0, 0, 0, 0, 0,  // 3
    0, 0, 0, 0, 0, 0, 0, 0,  // 2
    0, 0, 0, 0, 0, 0, 0, 0,  // 1
};
constexpr int CentreOf(Square s) { return CentreSquare[TableIndex(s)]; }

// No enemy pawn ahead on the pawn's file or a neighbouring file.
bool Passed(const SideFrame& side, Square s);
// The value v of the passed pawn on s.
int PassedValue(SideFrame& side, Square s);
// A pawn on its second or third rank that cannot advance safely and has no support.
bool Backward(const SideFrame& side, Square s);

// Doubled and isolated pawns, file by file.
void PawnFileTerms(SideFrame& side);

// Passed, backward, blocked and supported pawn terms of the own pawn on s.
void PawnTerms(SideFrame& side, Square s);

// The span indices iw and ib of white's and black's pawn majorities.
void PawnSpanIndices(int& iw, int& ib);

// The majority term of the endgame, for the white-view eg sum.
int PawnSpanMajority();
