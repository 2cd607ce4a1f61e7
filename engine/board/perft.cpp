// SPDX-License-Identifier: GPL-3.0-or-later
#include "perft.h"

#include "attack.h"
#include "generate.h"
#include "make_move.h"
#include "position.h"

// Counts the tree by recursion on the shared position, so each move is taken back before the next
// one is made.
int SideToMoveInCheck() { return IsAttacked(KingSquare(Pos.SideToMove), Opponent(Pos.SideToMove)) != 0; }

uint64_t Perft(int depth) {
  Move list[MAX_MOVES];
  const int count = GenerateMoves(list, SideToMoveInCheck());
  // At depth 0 the position itself is the one leaf.
  if (depth <= 1) return depth == 1 ? static_cast<uint64_t>(count) : 1;
  uint64_t nodes = 0;
  for (int i = 0; i < count; i++) {
    MakeMove(list[i]);
    nodes += Perft(depth - 1);
    TakeBack(list[i]);
  }
  return nodes;
}
