// SPDX-License-Identifier: GPL-3.0-or-later
// The static evaluation: entry with cache, incremental estimate, draw by material.
#pragma once
#include <cstdint>

#include "board/position.h"

// What one full evaluation learnt about a side, read by the search and the "score" report.
struct Know {
  int16_t hung;        // threat tally: hanging and pinned pieces, enemy pawns near promotion
  int8_t khung;        // attack tally around the own king
  int8_t kshelter;     // king shelter tally
  uint8_t pawns;
  uint8_t knights;
  uint8_t bishops;
  uint8_t rooks;
  uint8_t queens;
  uint8_t ksquare;     // own king's square
  uint8_t seventh;
  uint8_t quiet;       // no serious threats: hung <= 9 and reduced khung <= 1
  uint8_t stormKingside;
  uint8_t stormQueenside;
  uint8_t undeveloped;
  uint8_t castling;    // 1 short unavailable, 2 long unavailable
  uint8_t bishopColours;
  uint8_t enemyBishopColours;
  int8_t minBishopMobility;
  uint8_t minPawnFile;
  uint8_t maxPawnFile;
};

extern Know Wknow;
extern Know Bknow;

// MaterialToMove + MaterialOther at the node; selects the game phase.
extern int TotalMaterial;

// Score cache: 65536 entries of {key tag:16, black quiet:1, white quiet:1, score:14}.
constexpr int EVAL_CACHE_SIZE = 65536;
extern uint32_t* EvalCache;

// Positional part (side-to-move view) believed for the node at each search ply,
// and how far that belief may be wrong. Valid indices run from -1 (the parent
// of the root, always 0) to MAX_SEARCH_PLY.
constexpr int POSITIONAL_SLOTS = MAX_SEARCH_PLY + 2;
extern int PositionalScoreSlots[POSITIONAL_SLOTS];
extern int PositionalMarginSlots[POSITIONAL_SLOTS];
inline int* const PositionalScore = PositionalScoreSlots + 1;
inline int* const PositionalMargin = PositionalMarginSlots + 1;

// Full score for the side to move: material difference plus positional part.
int Evaluate();

// Starts loading the cache entry of a key that Evaluate will soon read (always
// inlined, like PrefetchTable, so that the compiler keeps the prefetch).
[[gnu::always_inline]] inline void PrefetchEvalCache(uint32_t key) {
#if defined(__GNUC__)
  if (EvalCache) __builtin_prefetch(&EvalCache[key & 0xFFFF]);
#else
  (void)key;
#endif
}

// The estimate of the same score derived from the parent node.
int EstimateScore();

// Positional part only, side-to-move view; refills Wknow and Bknow.
int EvaluatePosition();

// 1 when neither side can force mate by material.
int IsInsufficientMaterial();

// Allocates the evaluation cache; on failure throws a FatalError: "cannot alloc
// static eval cache!" on standard output, status 0.
void AllocateEvalCache();

// For tests and the search signature: clears the cache, the attack map, both
// Know records, the positional slots and the pawn cache. The engine itself
// never clears the cache.
void ResetEvaluationState();
