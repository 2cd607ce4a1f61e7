// SPDX-License-Identifier: GPL-3.0-or-later
// The static evaluation: entry with cache, incremental estimate, draw by material.
#pragma once
#include <cstdint>

#include "board/position.h"
#include "eval_state.h"

inline int* const PositionalScore = Eval.PositionalScoreSlots + 1;
inline int* const PositionalMargin = Eval.PositionalMarginSlots + 1;

// Full score for the side to move: material difference plus positional part.
int Evaluate();

// Starts loading the cache entry of a key that Evaluate will soon read (always
// inlined, like PrefetchTable, so that the compiler keeps the prefetch).
[[gnu::always_inline]] inline void PrefetchEvalCache(uint32_t key) {
#if defined(__GNUC__)
  if (Eval.EvalCache) __builtin_prefetch(&Eval.EvalCache[key & 0xFFFF]);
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

