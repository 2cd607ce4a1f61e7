// SPDX-License-Identifier: GPL-3.0-or-later
#include "move_costs.h"

#include <algorithm>

#include "board/position.h"
#include "board/static_exchange.h"
#include "eval/evaluate.h"
#include "search_state.h"

namespace {

// Cost of every reply to check: cheaper for few replies and for a first check.
int CheckReplyCost(int count, int depth) {
  // At depth 290 with one reply and no earlier check, k is 40 - 80 = -40; with six replies it is
  // 40 + 6 = 46.
  int k = depth > 200 ? 40 : depth > 100 ? 20 : 10;
  int checksInARow = 0;
  // Steps of two plies visit the same side's earlier turns. The check being answered now is not
  // counted, so 1 means this side was also in check on its previous turn.
  for (int i = Pos.GamePly - 2; i > 0 && Pos.GameRecord[i].InCheck; i -= 2) checksInARow++;
  if (checksInARow == 1) k -= 10;
  else if (checksInARow >= 2) k -= 30;
  if (count > 4) k += 6 * count - 30;
  else k -= 20 * (5 - count);
  return std::clamp(k, -40, 60);
}

// A row is ten squares apart, so s - 1, s and s + 1 cover the pawn's own file and both neighbours:
// for white on 65 the loop reads 74-76 and 84-86. Pieces other than pawns do not matter here;
// PathSafety weighs them.
bool IsPassedAfter(Square to, Side side) {
  const PieceCode enemyPawn = PAWN | Opponent(side);
  if (side == WHITE) {
    for (Square s = to + 10; s <= 88; s += 10)
      if (Pos.Board[s - 1] == enemyPawn || Pos.Board[s] == enemyPawn || Pos.Board[s + 1] == enemyPawn) return false;
  } else {
    for (Square s = to - 10; s > 30; s -= 10)
      if (Pos.Board[s - 1] == enemyPawn || Pos.Board[s] == enemyPawn || Pos.Board[s + 1] == enemyPawn) return false;
  }
  return true;
}

// Safety of the pawn's path to promotion: +1 per safe square, -1 per lost or occupied one.
int PathSafety(const Move& m, Side side) {
  const int step = side == WHITE ? 10 : -10;
  int p = 0;
  // The walk runs from the target through the promotion square on the board before the move. A
  // piece about to be captured therefore counts as occupying the target: that square nets 0 if the
  // exchange holds and -2 if it loses.
  for (Square s = m.to; side == WHITE ? s <= 98 : s > 20; s += step) {
    if (Pos.Board[s] != EMPTY) p--;
    p += StaticExchange(Pos.Board, m.from, s) < 0 ? -1 : 1;
  }
  return p;
}

void AssignPassedPawnCosts(Move* list, int count, int depth) {
  const Side side = Pos.SideToMove;
  for (int i = 0; i < count; i++) {
    Move& m = list[i];
    if (TypeOf(m.newPiece) != PAWN || m.special != 0) continue;
    // Lets through targets on the pawn's sixth or seventh rank only.
    if (side == WHITE ? m.to <= 70 : m.to > 48) continue;
    if (!IsPassedAfter(m.to, side)) continue;
    const int p = PathSafety(m, side);
    // At depth 300 with material 2000 and p = 3, q is 15 + 20 - 90 = -55 and r is 5.
    const int q = depth / 20 + Eval.TotalMaterial / 100 - 30 * p;
    int r = q + 60;
    const bool seventhRank = Row(m.to) == (side == WHITE ? 8 : 3);
    if (seventhRank && p > 0) r = q + 50 - 20 * p;
    m.cost = static_cast<int16_t>(std::min<int>(m.cost, r));
  }
}

}  // namespace

void AssignCheckAndPawnCosts(Move* list, int count, int inCheck, int staticScore, int expectedScore) {
  const int depth = Pos.RemainingDepth;
  if (inCheck) {
    const int cost = staticScore > expectedScore - 50 && staticScore > -250 ? CheckReplyCost(count, depth) : 60;
    for (int i = 0; i < count; i++) list[i].cost = static_cast<int16_t>(cost);
  }
  // Must follow the check costs: those overwrite the whole list, while the pawn step only lowers
  // single entries.
  if (Eval.TotalMaterial <= 3999 && staticScore < expectedScore + 50 && staticScore <= 249)
    AssignPassedPawnCosts(list, count, depth);
}

namespace {

void AssignPawnEndingCosts(Move* list, int count, int depth, const Move& previous) {
  for (Square s = Pos.PieceLinks[KingSquare(Pos.SideToMove)].next; s != 0; s = Pos.PieceLinks[s].next)
    if (Pos.Board[s] > 31) return;  // the side to move still has a piece
  Square piece = 0;
  for (Square s = Pos.PieceLinks[KingSquare(Opponent(Pos.SideToMove))].next; s != 0; s = Pos.PieceLinks[s].next) {
    if (Pos.Board[s] <= 31) continue;
    if (piece) return;  // more than one piece left
    piece = s;
  }
  if (!piece) return;
  const int w = previous.captured > 79 ? std::min(depth, 450) : std::min(2 * depth / 3, 350);
  // Subtracting stacks with the recapture discount set earlier: at depth 300 a cost of -30 drops
  // to -230, or to -330 with the larger w.
  for (int i = 0; i < count; i++)
    if (list[i].to == piece) list[i].cost = static_cast<int16_t>(list[i].cost - w);
}

}  // namespace

void AssignRecaptureCosts(Move* list, int count, int staticScore, int expectedScore) {
  if (Pos.GamePly == 0) return;
  const Move& previous = PreviousMove();
  const int depth = Pos.RemainingDepth;
  const HistoryEntry& now = Current();
  if (previous.captured != EMPTY && staticScore < expectedScore + 50 && staticScore <= 249) {
    int x = depth > 200 ? 40 : 30;
    // The smaller value measures the trade, so a cheap piece taken by a strong one earns only a
    // small discount.
    const int u = std::min(ValueOf(previous.piece), ValueOf(previous.captured));
    if (u > 400 || now.MaterialToMove <= 1049) x -= 70;
    else if (u > 200 || now.MaterialToMove <= 1399) x -= 45;
    for (int i = 0; i < count; i++)
      if (list[i].to == previous.to) list[i].cost = static_cast<int16_t>(std::min<int>(list[i].cost, x));
  }
  if (depth > 200 && now.MaterialToMove <= 800 && now.MaterialOther <= 1850 && previous.captured > 32)
    AssignPawnEndingCosts(list, count, depth, previous);
}
