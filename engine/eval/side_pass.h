// SPDX-License-Identifier: GPL-3.0-or-later
// The side pass: bishop pair, heavy pieces on the seventh rank, opening
// structure, development, castling, then the pawn and piece terms.
#pragma once
#include "side_frame.h"

// Builds the frame of colour, after the piece scan.
SideFrame MakeSideFrame(Side colour);

// The side pass: returns with the pass's mg and eg in the frame. The terms of
// the pieces add up, so their order does not matter.
void SidePass(SideFrame& side);

// Development debt of the back rank, and the king's castling term y.
int Undeveloped(const SideFrame& side);
int KingAndCastling(const SideFrame& side);
