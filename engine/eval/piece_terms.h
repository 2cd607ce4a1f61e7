// SPDX-License-Identifier: GPL-3.0-or-later
// Terms of the knights, bishops, rooks, queens and the king in a side pass:
// square tables, outposts, trapped pieces, distance to the enemy king and the
// king's pawn shelter.
#pragma once
#include "side_frame.h"

// Outposts: whether the knight or bishop on s stands on one, and its terms.
bool Outpost(const SideFrame& side, Square s);
void KnightOutpost(SideFrame& side, Square s);
void BishopOutpost(SideFrame& side, Square s);

// Piece terms of the side pass, one per piece kind.
void KnightTerms(SideFrame& side, Square s);
void BishopTerms(SideFrame& side, Square s);
void RookTerms(SideFrame& side, Square s);
void QueenTerms(SideFrame& side, Square s);
void KingTerms(SideFrame& side, Square s);
