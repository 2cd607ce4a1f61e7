// SPDX-License-Identifier: GPL-3.0-or-later
#include "move_ordering.h"

#include <cstdlib>
#include <cstring>

#include "board/attack_map.h"
#include "board/distance.h"
#include "board/position.h"
#include "board/static_exchange.h"
#include "core/settings.h"
#include "eval/evaluate.h"
#include "node_prefetch.h"
#include "search.h"
#include "search_state.h"


// Scores a node's moves so that the search tries the likeliest first, and thins move lists for
// easy levels. UpdateHistory feeds two tables, a count per from-to pair and a reply to each
// previous move, and OrderingScore reads both back when OrderMoves runs at later nodes. The scores
// are only written into the list, whose order stays as it was. HistoryMax is a divisor there, so
// it restarts at 1, not 0.
void ResetHistory() {
  memset(Searcher.HistoryTable, 0, sizeof Searcher.HistoryTable);
  memset(Searcher.CounterMoveTable, 0, sizeof Searcher.CounterMoveTable);
  Searcher.HistoryMax = 1;
}

namespace {

bool SameMove(const Move& a, const Move& b) { return a.from == b.from && a.to == b.to && a.newPiece == b.newPiece; }

// Halving the maximum along with the entries keeps it at or above each of them, so their ratios
// barely change.
void HalveHistory() {
  Searcher.HistoryMax /= 2;
  for (int from = 21; from <= 98; from++)
    for (int to = 21; to <= 98; to++) Searcher.HistoryTable[from][to] /= 2;
}

}  // namespace

// The move must be off the board already: the target square then shows what it would capture, and
// PreviousMove() is the move it answers. A cut-off at depth 300 adds 31.
void UpdateHistory(int from, int to) {
  if (Pos.Board[to] != EMPTY) return;  // captures are ordered by their gain
  if (Pos.GamePly > 0) Searcher.CounterMoveTable[PreviousMove().from][PreviousMove().to] = {from, to};
  uint32_t& h = Searcher.HistoryTable[from][to];
  h += static_cast<uint32_t>(Pos.RemainingDepth / 10 + 1);
  if (h > Searcher.HistoryMax) Searcher.HistoryMax = h;
  if (Searcher.HistoryMax > 16000) HalveHistory();
}

namespace {

// What the ordering terms of a node's moves share.
struct OrderingContext {
  Side enemy;
  int previousTo;                // destination of the move that led here, or -1
  const CounterMove* counter;    // the counter move of the previous move, or null
};

// The ordering score of one move whose score is not already 30000.
int OrderingScore(const Move& m, int score, const OrderingContext& node) {
  if (m.captured != EMPTY) {
    score += ValueOf(m.captured);
    if (!AttackedBy(m.to, node.enemy)) score += 100;
    else score -= ValueOf(m.piece) / 4;
    // A defended target costs a quarter of the capturer's value, but the capture still enters the
    // later terms with at least 30.
    if (score < 30) score = 30;
  }
  if (AttackedBy(m.from, node.enemy)) score += 50;
  if (Pos.RemainingDepth <= 200) {
    if (m.to == node.previousTo) score += 150;
  } else {
    score += StaticExchange(Pos.Board, m.from, m.to);
  }
  if (Pos.RemainingDepth > 0) {
    if (node.counter && node.counter->from == m.from && node.counter->to == m.to)
      score += Pos.RemainingDepth > 50 ? Pos.RemainingDepth : 50;
    // Without a branch: a move with no history adds 0 / HistoryMax + 0.
    const uint32_t h = Searcher.HistoryTable[m.from][m.to];
    // Scales history to at most 501: h = 40 with a maximum of 16000 gives 1 + 1 = 2.
    score += static_cast<int>(h * 500 / Searcher.HistoryMax + (h != 0));
  }
  return score;
}

// Whether m is the table's move: the origin square (the code's high byte) first.
bool IsHashMove(const Move& m, uint16_t hashMove) { return m.from == hashMove >> 8 && MoveCode(m) == hashMove; }

}  // namespace

void OrderMoves(Move* list, int count, const TableEntry* entry) {
  const Move& best = Searcher.PVTable[Pos.SearchPly][0];
  const bool afterMove = Pos.GamePly > 0;
  const OrderingContext node{Opponent(Pos.SideToMove), afterMove ? PreviousMove().to : -1,
                             Pos.RemainingDepth > 0 && afterMove ? &Searcher.CounterMoveTable[PreviousMove().from][PreviousMove().to] : nullptr};
  const uint16_t hashMove = entry ? entry->move : 0;
  bool firstPrefetched = false;
  for (int i = 0; i < count; i++) {
    Move& m = list[i];
    int score = m.score;
    // On the principal variation its move takes the top score and the table's move is ignored;
    // elsewhere the table's move takes it.
    if (Searcher.FollowingPV) {
      if (SameMove(m, best)) score = 30000;
    } else {
      if (SameMove(m, best)) score += 350;
      if (hashMove != 0 && IsHashMove(m, hashMove)) score = 30000;
    }
    if (score != 30000) {
      score = OrderingScore(m, score, node);
    } else if (!firstPrefetched) {
      PrefetchNode(m);  // the move searched first, most likely
      firstPrefetched = true;
    }
    m.score = static_cast<int16_t>(score);
  }
}

int Random128() { return rand() & 127; }

int WeakenMoveList(Move* list, int count) {
  if (Pos.GamePly <= 1 || count <= 4) return count;
  const int base = Settings.easyLevel - Pos.RemainingDepth / 10 + 2 * Pos.SearchPly + Eval.TotalMaterial / 200;
  const Square previousTo = PreviousMove().to;
  // Running backwards, the entry moved in from the tail has already been tested. At least four
  // moves stay.
  for (int i = count - 1; i >= 0 && count > 4; i--) {
    const Move& m = list[i];
    int h = base;
    if (m.to == previousTo) h -= 30;
    switch (Distance.kingDistance[m.from][m.to]) {
      case 1: h -= 80; break;
      case 2: h -= 50; break;
      case 3: h -= 10; break;
      default: break;
    }
    const bool underPromotion = m.newPiece != m.piece && TypeOf(m.newPiece) != QUEEN;
    h += underPromotion ? 10 : -10;
    h += 2 * Distance.taxicab[m.from][m.to];
    if (TypeOf(m.piece) == KNIGHT) h += 10;
    h += 3 * (Row(m.to) - Row(m.from)) * (Pos.SideToMove == WHITE ? 1 : -1);
    // h of 0 or less always keeps the move. From a base of 62, a white knight move with king
    // distance 2, taxicab 3 and two rows up gives 62 - 50 - 10 + 6 + 10 + 6 = 24, so 24 of 128
    // draws remove it.
    if (Random128() < h) list[i] = list[--count];
  }
  return count;
}
