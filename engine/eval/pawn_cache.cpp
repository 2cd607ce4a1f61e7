// SPDX-License-Identifier: GPL-3.0-or-later
#include "pawn_cache.h"

#include "board/position.h"

PawnCacheState PawnCache;

namespace {

// No position has a pawn of each colour on every square: the key of a free slot.
constexpr PieceSet NO_PLACEMENT = ~PieceSet{0};

}  // namespace

const PawnStructure& ProbePawnCache() {
  const PieceSet white = PiecesOf(PAWN | WHITE), black = PiecesOf(PAWN | BLACK);
  PawnStructure& e = PawnCache.entry[PawnCacheSlot(white, black)];
  PawnCache.Stats.probes++;
  if (e.whitePawns != white || e.blackPawns != black) {
    PawnCache.Stats.misses++;
    ComputePawnStructure(white, black, e);
  }
  return e;
}

void PawnCacheState::Reset() {
  for (PawnStructure& e : entry) e.whitePawns = e.blackPawns = NO_PLACEMENT;
  Stats = PawnCacheCounters{};
}
