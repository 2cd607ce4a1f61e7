// SPDX-License-Identifier: GPL-3.0-or-later
// The entry of the evaluation: cached full score, the incremental estimate and
// the draw test by material.
#include "evaluate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "board/attack_map.h"
#include "core/fatal_error.h"
#include "eval_state.h"
#include "pawn_cache.h"

namespace {

constexpr uint32_t TAG_MASK = 0xFFFF0000;
constexpr uint32_t WHITE_QUIET_BIT = 1u << 14;
constexpr uint32_t BLACK_QUIET_BIT = 1u << 15;
constexpr uint32_t SCORE_MASK = 0x3FFF;
constexpr int FIFTY_MOVE_SCALE = 24;  // scaling starts when fewer plies than this remain

// The search never goes deeper than MAX_SEARCH_PLY; keep the slot index inside
// the arrays even if it did.
int PlySlot() { return Pos.SearchPly < 0 ? 0 : (Pos.SearchPly > MAX_SEARCH_PLY ? MAX_SEARCH_PLY : Pos.SearchPly); }

}  // namespace

void AllocateEvalCache() {
  if (Eval.EvalCache != nullptr) return;
  Eval.EvalCache = static_cast<uint32_t*>(std::calloc(EVAL_CACHE_SIZE, sizeof(uint32_t)));
  if (Eval.EvalCache == nullptr) {
    throw FatalError("cannot alloc static eval cache!\n", FatalStream::StandardOutput, 0);
  }
}

int Evaluate() {
  const HistoryEntry& now = Current();
  const uint32_t key = now.HashKey;
  int material = now.MaterialToMove - now.MaterialOther;

  uint32_t* slot = Eval.EvalCache != nullptr ? &Eval.EvalCache[key & 0xFFFF] : nullptr;
  if (slot != nullptr && (*slot & TAG_MASK) == (key & TAG_MASK)) {
    Eval.Wknow.quiet = (*slot & WHITE_QUIET_BIT) != 0;
    Eval.Bknow.quiet = (*slot & BLACK_QUIET_BIT) != 0;
    return static_cast<int>(*slot & SCORE_MASK);
  }

  int positional = EvaluatePosition();

  // Fifty-move rule: fade the score towards zero over the last 24 plies. Past
  // the limit the factor stays 0 rather than turning the score round.
  const int left = 100 - now.HalfmoveClock;
  if (left < FIFTY_MOVE_SCALE) {
    const int factor = left > 0 ? left : 0;
    positional = positional * factor / FIFTY_MOVE_SCALE;
    material = material * factor / FIFTY_MOVE_SCALE;
  }

  const int value = positional + material;
  if (slot != nullptr && value >= 0 && value <= static_cast<int>(SCORE_MASK)) {
    *slot = (key & TAG_MASK) | static_cast<uint32_t>(value) | (Eval.Wknow.quiet ? WHITE_QUIET_BIT : 0) |
            (Eval.Bknow.quiet ? BLACK_QUIET_BIT : 0);
  }
  const int p = PlySlot();
  PositionalScore[p] = positional;
  PositionalMargin[p] = 0;
  return value;
}

int EstimateScore() {
  const int p = PlySlot();
  const int parent = PositionalScore[p - 1];
  PositionalScore[p] = -parent;
  PositionalMargin[p] = (2 * PositionalMargin[p - 1]) / 3 + std::abs(parent) / 8 + (ArrivedByCapture() ? 60 : 40);
  return Current().MaterialToMove - Current().MaterialOther + PositionalScore[p];
}

int IsInsufficientMaterial() {
  int budget = 2;
  for (Side colour : {WHITE, BLACK}) {
    for (Square s = Pos.PieceLinks[KingSquare(colour)].next; s != 0; s = Pos.PieceLinks[s].next) {
      const PieceCode type = TypeOf(Pos.Board[s]);
      if (type != KNIGHT && type != BISHOP) return 0;
      if (--budget == 0) return 0;
    }
  }
  return 1;
}
