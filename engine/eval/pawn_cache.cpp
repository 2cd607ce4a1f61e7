// SPDX-License-Identifier: GPL-3.0-or-later
#include "pawn_cache.h"

#include "board/position.h"

PawnCacheCounters PawnCacheStats;

namespace {

// No position has a pawn of each colour on every square: the key of a free slot.
constexpr PieceSet NO_PLACEMENT = ~PieceSet{0};

struct PawnCacheTable {
  PawnStructure entry[PAWN_CACHE_SIZE];

  PawnCacheTable() { Clear(); }
  void Clear() {
    for (PawnStructure& e : entry) e.whitePawns = e.blackPawns = NO_PLACEMENT;
  }
};

PawnCacheTable Table;

}  // namespace

const PawnStructure& ProbePawnCache() {
  const PieceSet white = PiecesOf(PAWN | WHITE), black = PiecesOf(PAWN | BLACK);
  PawnStructure& e = Table.entry[PawnCacheSlot(white, black)];
  PawnCacheStats.probes++;
  if (e.whitePawns != white || e.blackPawns != black) {
    PawnCacheStats.misses++;
    ComputePawnStructure(white, black, e);
  }
  return e;
}

void ResetPawnCache() {
  Table.Clear();
  PawnCacheStats = PawnCacheCounters{};
}
