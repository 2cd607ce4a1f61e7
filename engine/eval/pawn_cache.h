// SPDX-License-Identifier: GPL-3.0-or-later
// The pawn cache: the pawn structure of recent pawn placements, found by a hash
// of the two pawn sets and confirmed by the sets themselves, so an entry is
// only ever used for the very placement it was computed for.
#pragma once
#include <cstdint>

#include "board/piece_sets.h"
#include "pawn_structure.h"

constexpr int PAWN_CACHE_BITS = 12;
constexpr int PAWN_CACHE_SIZE = 1 << PAWN_CACHE_BITS;

// Probes and misses since the last reset, for measuring the table's size.
struct PawnCacheCounters {
  uint64_t probes;
  uint64_t misses;
};

// The table and its counters, in one object.
struct PawnCacheState {
  PawnStructure entry[PAWN_CACHE_SIZE];
  PawnCacheCounters Stats{};

  PawnCacheState() { Reset(); }
  // Empties the table and clears the counters.
  void Reset();
};
extern PawnCacheState PawnCache;

// The slot of a placement: a multiplicative hash of the two sets, whose top
// bits are the best mixed.
inline unsigned PawnCacheSlot(PieceSet white, PieceSet black) {
  const PieceSet h = white * 0x9E3779B97F4A7C15ull ^ black * 0xC2B2AE3D27D4EB4Full;
  return static_cast<unsigned>(h >> (64 - PAWN_CACHE_BITS));
}

// The structure of the current position's pawns, computed on a miss.
const PawnStructure& ProbePawnCache();
