// SPDX-License-Identifier: GPL-3.0-or-later
#include "eval_state.h"

#include <cstring>

#include "board/position.h"
#include "pawn_cache.h"

// Holds the one evaluation state and clears it on request. Reset can run before the score cache is
// allocated, which the null test allows for.
EvaluationState Eval;

void EvaluationState::Reset() {
  if (EvalCache != nullptr) std::memset(EvalCache, 0, EVAL_CACHE_SIZE * sizeof(uint32_t));
  std::memset(Scratch.AttackMap, 0, sizeof Scratch.AttackMap);
  Wknow = Know{};
  Bknow = Know{};
  std::memset(PositionalScoreSlots, 0, sizeof PositionalScoreSlots);
  std::memset(PositionalMarginSlots, 0, sizeof PositionalMarginSlots);
  PawnCache.Reset();
}

bool ArrivedByCapture() {
  if (Pos.GamePly == 0) return false;  // a set-up position: no move led here
  const Move& m = PreviousMove();
  // En passant is tested separately, so it counts even if captured is EMPTY.
  return m.captured != EMPTY || IsEnPassant(m);
}
