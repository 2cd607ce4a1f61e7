// SPDX-License-Identifier: GPL-3.0-or-later
// Leaf-node count of the move tree, the reference check of the generators.
#pragma once
#include <cstdint>

// Counts the leaves at depth plies, counting the last ply's moves without making them.
uint64_t Perft(int depth);

// Whether the side to move is in check, as callers of GenerateMoves must tell it.
int SideToMoveInCheck();
