// SPDX-License-Identifier: GPL-3.0-or-later
// Memory the search reads at the start of a node, loaded ahead: the first
// transposition-table slot and the evaluation-cache entry of the position a
// move leads to. A node waits on these loads more than on anything else, so
// the loops start them while other work is still to do.
// header-only: inline loads in every search node.
#pragma once
#include "board/make_move.h"
#include "eval/evaluate.h"
#include "transposition.h"

[[gnu::always_inline]] inline void PrefetchNode(uint32_t key) {
  PrefetchTable(key);
  PrefetchEvalCache(key);
}

// Prefetches for the position m leads to; returns its key.
[[gnu::always_inline]] inline uint32_t PrefetchNode(const Move& m) {
  const uint32_t key = KeyAfterMove(m);
  PrefetchNode(key);
  return key;
}
